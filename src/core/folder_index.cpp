/*
 * Finds names in one folder whatever their case after a single listing. The constructor keeps
 * hashes of every listed name, both as is and case-folded, and find() answers from those hashes.
 * Only a name that matches by case alone makes it list the folder again, once, into a map of real
 * names. Files written later reach the index only through add().
 */
#include "core/folder_index.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <dirent.h>
#else
#include <QDirIterator>
#endif

namespace pochetto {

bool isEntry(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool visitFolder(const QString& folder, Entries entries, const std::function<void(QByteArrayView)>& visit,
                 QString* error)
{
#ifdef Q_OS_UNIX
    // readdir alone: QDir would look at every entry on its own, which in a folder of thousands of
    // films costs far more than the lookup it serves.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        // A missing folder is no failure: it lists as empty, as the non-Unix branch below also
        // does.
        if (errno == ENOENT) {
            return true;
        }
        if (error) {
            *error = qt_error_string(errno);
        }
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // Folders are skipped every time, and FIFOs, devices and sockets only for Entries::Files.
        // Links, and entries whose type the system does not report, go on to the visitor.
        switch (entry->d_type) {
        case DT_DIR:
            continue;
        case DT_FIFO:
        case DT_CHR:
        case DT_BLK:
        case DT_SOCK:
            if (entries == Entries::Files) {
                continue;
            }
            break;
        default:
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        visit(QByteArrayView(entry->d_name));
    }
    ::closedir(dir);
#else
    if (!QFileInfo(folder).isDir()) {
        if (QFileInfo::exists(folder) && error) {
            *error = QStringLiteral("not a folder");
        }
        // A missing path gives true with no entries. A path that exists but is no folder gives
        // false, with the reason.
        return !QFileInfo::exists(folder);
    }
    // QDir::System is what brings FIFOs, devices and sockets in for Entries::AllButFolders.
    QDirIterator it(folder, entries == Entries::Files ? QDir::Files | QDir::Hidden
                                                      : QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        visit(QFile::encodeName(it.fileName()));
    }
#endif
    return true;
}

std::optional<QStringList> listFolderFiles(const QString& folder, Entries entries, QString* error)
{
    QStringList names;
    if (!visitFolder(
            folder, entries,
            [&names](QByteArrayView name) { names << QFile::decodeName(name.toByteArray()); }, error)) {
        return std::nullopt;
    }
    return names;
}

FolderIndex::FolderIndex(QString folder) : m_folder(std::move(folder))
{
    const std::optional<QStringList> names = listFolderFiles(m_folder, Entries::AllButFolders);
    // An unreadable folder leaves both sets empty, so every find() then returns an empty string.
    if (!names) {
        return;
    }
    m_exact.reserve(names->size());
    m_keys.reserve(names->size());
    for (const QString& name : *names) {
        m_exact.insert(qHash(name));
        m_keys.insert(keyOf(name));
    }
}

size_t FolderIndex::keyOf(const QString& name)
{
    return qHash(name.toCaseFolded());
}

void FolderIndex::remember(QHash<QString, QString>& names, const QString& name) const
{
    QString& held = names[name.toCaseFolded()];
    // Keeps the least name, in QString order, among those that fold alike. For "Abc.film" and
    // "ABC.film", 'B' (0x42) sorts before 'b' (0x62), so "ABC.film" is held whichever comes first.
    if (held.isEmpty() || name < held) {
        held = name;
    }
}

QString FolderIndex::find(const QString& name) const
{
    if (name.isEmpty()) {
        return {};
    }
    if (m_exact.contains(qHash(name))) {
        return m_folder + name;
    }
    // No case-folded match means no entry by any case, answered without touching the disk.
    if (!m_keys.contains(keyOf(name))) {
        return {};
    }
    // Built on the first case-only match and then kept; add() keeps it current from then on.
    if (!m_names) {
        m_names.emplace();
        for (const QString& listed :
             listFolderFiles(m_folder, Entries::AllButFolders).value_or(QStringList())) {
            remember(*m_names, listed);
        }
    }
    const auto it = m_names->constFind(name.toCaseFolded());
    return it == m_names->cend() ? QString() : m_folder + it.value();
}

void FolderIndex::add(const QString& name)
{
    m_exact.insert(qHash(name));
    m_keys.insert(keyOf(name));
    if (m_names) {
        remember(*m_names, name);
    }
}

}  // namespace pochetto
