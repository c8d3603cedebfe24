// The program folder and every fixed file and folder below it, plus the one case-insensitive
// file lookup that film files and the program's own picture names go through.
#pragma once

#include <QString>

#include <optional>

namespace pochetto {

// Where an installed program keeps its own files, beside its executable's folder: the layout
// that `cmake --install` and the Debian package lay out (bin/, share/pochetto/, lib/.../pochetto/).
struct InstalledLayout
{
    QString dataFolder;    // share/pochetto: the help page
    QString moduleFolder;  // lib/ARCH/pochetto: the web browser module
};

// The layout around `executableFolder` when the program is an installed one, recognised by its
// data folder; nothing for a build folder or a portable copy.
std::optional<InstalledLayout> installedLayout(const QString& executableFolder);

class AppFolders
{
public:
    explicit AppFolders(QString programFolder);

    // The program folder, in order of preference: the --data-dir option, POCHETTO_HOME, the
    // executable's folder when it is writable and not an installed one (portable use), else the
    // per-user data folder. An installed program never writes beside itself, even where it could
    // (as root, or installed into a folder of the user's).
    // Folders named by the user or the per-user folder are created when missing, unless `create`
    // is false (a run that writes nothing).
    static AppFolders choose(const QString& dataDirOption, const QString& executableFolder,
                             bool create = true);

    const QString& programFolder() const { return m_root; }

    // Program folder + a relative name such as "\movies\" or "movies/x.film"; backslashes
    // become slashes, and exactly one separator joins the two.
    QString path(QStringView relative) const;

    QString moviesFolder() const { return path(u"movies/"); }
    QString coversFolder() const { return path(u"covers/"); }
    QString texturesFolder() const { return path(u"textures/"); }
    QString zipFolder() const { return path(u"ZIP/"); }
    QString helpPage() const { return path(u"help/index.htm"); }
    // The help in the interface language `languageCode` ("GB": help/index_en.htm), or the French
    // one when that language has none here.
    QString helpPage(const QString& languageCode) const;
    QString partnerStartPage() const { return path(u"facile/facile.htm"); }
    // The start page in the interface language `languageCode` ("GB": facile/facile_en.htm), or
    // the French one when that language has none here.
    QString partnerStartPage(const QString& languageCode) const;
    QString spineStrip() const { return path(u"fond.bmp"); }
    QString spineScratch() const { return path(u"~~1.tmp"); }
    QString coverCapture() const { return path(u"jaquette.bmp"); }
    QString partnerPhoto() const { return path(u"photo.bmp"); }
    QString partnerPageText() const { return path(u"temp.txt"); }
    QString catalogueArchive() const { return path(u"movies.zip"); }
    QString catalogueScratch() const { return path(u"movies.tmp"); }
    QString catalogueList() const { return path(u"movies.txt"); }

    // The film file of `name` (a file name, not a displayed title) in movies/, whatever the
    // case of its name and extension; "" when there is none or the name is not a safe file name.
    QString findFilmFile(const QString& name) const;

    // The cover picture covers/NAME.jpg as the program names it by default.
    QString defaultCoverPhoto(const QString& name) const;

private:
    QString m_root;
};

// `path` itself when it exists, else the file in the same folder whose name matches
// without regard to case (an exact match first, then the first in name order); "" when none.
// FIFOs and devices are found too, so that opening one can be refused by name; folders never.
// One listing of the folder: for many lookups in one folder, FolderIndex lists it once.
QString findFileIgnoringCase(const QString& path);

// A name that can be used as a file name below one of our folders without leaving it:
// not empty, not "." or "..", no "/" or "\", no control character.
bool isSafeFileName(QStringView name);

}  // namespace pochetto
