/*
 * Works out the program folder and the fixed files below it, and finds a file in a folder whatever
 * the case of its name. choose takes the root from the option, then POCHETTO_HOME, then a writable
 * executable folder that installedLayout does not recognise as installed, and last the per-user
 * data folder. path joins the root to a relative name, and the language pages are built on it,
 * falling back to the French page. findFileIgnoringCase lists the folder once, comparing plain
 * ASCII names as bytes before decoding any name.
 */
#include "core/app_folders.h"

#include "core/folder_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace pochetto {

using namespace Qt::StringLiterals;

std::optional<InstalledLayout> installedLayout(const QString& executableFolder)
{
    // Both paths are relative to the executable's folder, as the build's install rules place them,
    // so that an installed tree still works when moved to another prefix.
    const QDir exe(executableFolder);
    const QString data = QDir::cleanPath(exe.absoluteFilePath(QStringLiteral(POCHETTO_INSTALLED_DATA_DIR)));
    // An empty QDir path means the current folder, so the emptiness check is what keeps a blank
    // executableFolder from being judged by whatever lies there.
    if (executableFolder.isEmpty() || !QFileInfo(data).isDir()) {
        return std::nullopt;
    }
    return InstalledLayout{
        data, QDir::cleanPath(exe.absoluteFilePath(QStringLiteral(POCHETTO_INSTALLED_MODULE_DIR)))};
}

AppFolders::AppFolders(QString programFolder) : m_root(QDir::cleanPath(std::move(programFolder))) {}

AppFolders AppFolders::choose(const QString& dataDirOption, const QString& executableFolder, bool create)
{
    // mkpath runs only when `create` is set, and absolutePath resolves a relative option against
    // the current folder.
    auto created = [create](const QString& dir) {
        if (create) {
            QDir().mkpath(dir);
        }
        return AppFolders(QDir(dir).absolutePath());
    };
    if (!dataDirOption.isEmpty()) {
        return created(dataDirOption);
    }
    const QString home = qEnvironmentVariable("POCHETTO_HOME");
    if (!home.isEmpty()) {
        return created(home);
    }
    // An executable folder is used as it stands and never created; an installed one is passed over
    // even when it is writable.
    if (!executableFolder.isEmpty() && !installedLayout(executableFolder)) {
        const QFileInfo exe(executableFolder);
        if (exe.isDir() && exe.isWritable()) {
            return AppFolders(exe.absoluteFilePath());
        }
    }
    return created(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString AppFolders::path(QStringView relative) const
{
    QString rel = relative.toString();
    rel.replace(u'\\', u'/');
    // Leading separators are stripped so the join adds exactly one: root "/opt/p" with "\movies\"
    // becomes "/opt/p/movies/".
    while (rel.startsWith(u'/')) {
        rel.remove(0, 1);
    }
    return m_root.endsWith(u'/') ? m_root + rel : m_root + u'/' + rel;
}

namespace {

// The program's pages other than French carry their language in their names: facile_en.htm.
QString languageSuffix(const QString& languageCode)
{
    if (languageCode == u"GB") {
        return u"_en"_s;
    }
    if (languageCode == u"ES") {
        return u"_es"_s;
    }
    if (languageCode == u"BE") {
        return u"_nl"_s;
    }
    // Any other code, French included, gives no suffix, which sends the callers to the French
    // page.
    return {};
}

}  // namespace

QString AppFolders::partnerStartPage(const QString& languageCode) const
{
    const QString suffix = languageSuffix(languageCode);
    const QString page = path(u"facile/facile"_s + suffix + u".htm"_s);
    // With no suffix the French page is returned without checking that it exists.
    return !suffix.isEmpty() && QFileInfo::exists(page) ? page : partnerStartPage();
}

QString AppFolders::helpPage(const QString& languageCode) const
{
    const QString suffix = languageSuffix(languageCode);
    const QString page = path(u"help/index"_s + suffix + u".htm"_s);
    return !suffix.isEmpty() && QFileInfo::exists(page) ? page : helpPage();
}

QString AppFolders::findFilmFile(const QString& name) const
{
    // Refusing separators and ".." keeps the lookup inside movies/.
    if (!isSafeFileName(name)) {
        return {};
    }
    return findFileIgnoringCase(moviesFolder() + name + u".film"_s);
}

QString AppFolders::defaultCoverPhoto(const QString& name) const
{
    return coversFolder() + name + u".jpg"_s;
}

QString findFileIgnoringCase(const QString& path)
{
    const QFileInfo info(path);
    // When isEntry accepts the path as given, it is returned without listing the folder.
    if (isEntry(path)) {
        return path;
    }
    const QString wanted = info.fileName();
    // A path ending in a separator has no file name to match.
    if (wanted.isEmpty()) {
        return {};
    }
    // One pass, no index: a single lookup needs no more than the names that match. Two names in
    // plain ASCII compare as bytes; only the others are decoded to be compared.
    const QString folder = info.path() + u'/';
    const QByteArray wantedBytes = QFile::encodeName(wanted);
    const auto ascii = [](QByteArrayView bytes) {
        return std::all_of(bytes.begin(), bytes.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    const bool asciiWanted = ascii(wantedBytes);
    QString first;
    visitFolder(folder, Entries::AllButFolders, [&](QByteArrayView name) {
        // Skips a name only when both are ASCII and they differ in length or in case-blind bytes:
        // "ALIEN.FILM" against "Alien.film" passes on to decoding. Any non-ASCII name is always
        // decoded.
        if (asciiWanted && ascii(name) &&
            (name.size() != wantedBytes.size() ||
             qstrnicmp(name.data(), name.size(), wantedBytes.constData(), wantedBytes.size()) != 0)) {
            return;
        }
        const QString candidate = QFile::decodeName(name.toByteArray());
        // Keeping the smallest matching name makes the answer independent of listing order.
        if (candidate.compare(wanted, Qt::CaseInsensitive) == 0 && (first.isEmpty() || candidate < first) &&
            isEntry(folder + candidate)) {
            first = candidate;
        }
    });
    return first.isEmpty() ? QString() : folder + first;
}

bool isSafeFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..") {
        return false;
    }
    for (QChar c : name) {
        // Refuses the C0 controls, DEL, and any other character Unicode classes as a control.
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
            c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

}  // namespace pochetto
