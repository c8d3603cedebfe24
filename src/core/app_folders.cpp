#include "core/app_folders.h"

#include "core/folder_index.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pochetto {

using namespace Qt::StringLiterals;

AppFolders::AppFolders(QString programFolder) : m_root(QDir::cleanPath(std::move(programFolder))) {}

AppFolders AppFolders::choose(const QString& dataDirOption, const QString& executableFolder)
{
    auto created = [](const QString& dir) {
        QDir().mkpath(dir);
        return AppFolders(QDir(dir).absolutePath());
    };
    if (!dataDirOption.isEmpty()) {
        return created(dataDirOption);
    }
    const QString home = qEnvironmentVariable("POCHETTO_HOME");
    if (!home.isEmpty()) {
        return created(home);
    }
    if (!executableFolder.isEmpty()) {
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
    while (rel.startsWith(u'/')) {
        rel.remove(0, 1);
    }
    return m_root.endsWith(u'/') ? m_root + rel : m_root + u'/' + rel;
}

QString AppFolders::findFilmFile(const QString& name) const
{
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
    if (isEntry(path)) {
        return path;
    }
    const QString wanted = info.fileName();
    if (wanted.isEmpty()) {
        return {};
    }
    // One pass, no index: a single lookup needs no more than the names that match.
    const QString folder = info.path() + u'/';
    QString first;
    for (const QString& candidate : listFolderFiles(folder, Entries::AllButFolders).value_or(QStringList())) {
        if (candidate.compare(wanted, Qt::CaseInsensitive) == 0 && (first.isEmpty() || candidate < first) &&
            isEntry(folder + candidate)) {
            first = candidate;
        }
    }
    return first.isEmpty() ? QString() : folder + first;
}

bool isSafeFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..") {
        return false;
    }
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
            c.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

}  // namespace pochetto
