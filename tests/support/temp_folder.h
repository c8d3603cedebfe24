// A program folder in a fresh temporary directory, with helpers to put files into it.
#pragma once

#include "core/app_folders.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace pochetto::test {

class TempFolder
{
public:
    TempFolder();

    QString path(const QString& relative) const;
    const AppFolders& folders() const { return m_folders; }

    // Writes bytes to a relative path, creating folders on the way; returns the full path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    AppFolders m_folders;
};

}  // namespace pochetto::test
