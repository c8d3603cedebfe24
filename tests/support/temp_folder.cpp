/*
 * Gives each test a QTemporaryDir whose path seeds an AppFolders, so relative paths resolve inside
 * it; write and read both go through path.
 */
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pochetto::test {

// m_dir is declared before m_folders, so the directory exists when its path is read here.
TempFolder::TempFolder() : m_folders(m_dir.path()) {}

QString TempFolder::path(const QString& relative) const
{
    return m_folders.path(relative);
}

QString TempFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // Failing to open the file, or writing fewer bytes than given, ends the whole run through
    // qFatal.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write test file %s", qPrintable(full));
    }
    return full;
}

QByteArray TempFolder::read(const QString& relative) const
{
    QFile file(path(relative));
    // A missing or unreadable file reads as an empty array, not as an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace pochetto::test
