// ZIP archives made with libzip for tests: plain members, folders, links, encrypted members, and
// runs of zeros of any size made on the fly (gigabytes that take a few megabytes on disk).
#pragma once

#include <QByteArray>
#include <QString>

#include <zip.h>

#include <utility>
#include <vector>

namespace pochetto::test {

struct ZipMember
{
    enum Kind { File, Folder, Link };
    QByteArray name;  // stored exactly as given
    QByteArray data;  // for a link, its target
    Kind kind = File;
    quint16 encryption = ZIP_EM_NONE;
    QByteArray password;
    bool stored = false;  // no compression, so that a test can find the bytes in the archive
};

ZipMember zipFile(const QByteArray& name, const QByteArray& data, bool stored = false);
ZipMember zipFolder(const QByteArray& name);
ZipMember zipLink(const QByteArray& name, const QByteArray& target);
ZipMember zipEncrypted(const QByteArray& name, const QByteArray& data, quint16 method,
                       const QByteArray& password, bool stored = false);

// Writes an archive of `members`, then of `zeroRuns` (name, size), and returns `path`.
QString makeZip(const QString& path, const std::vector<ZipMember>& members,
                const std::vector<std::pair<QByteArray, zip_uint64_t>>& zeroRuns = {});

}  // namespace pochetto::test
