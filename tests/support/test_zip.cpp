/*
 * Builds ZIP archives for tests through libzip. makeZip opens a truncated archive and adds each
 * ZipMember, applying its link mode, encryption and compression. It then adds runs of zeros that a
 * callback source produces. libzip reads member data only when zip_close writes the archive, so
 * the member buffers and the Zeros states must live until that call. Any libzip failure ends the
 * run through qFatal with libzip's message.
 */
#include "support/test_zip.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>

namespace pochetto::test {

namespace {

// State of one run of zeros: bytes to produce in all, bytes produced so far, and the error handed
// back to libzip.
struct Zeros
{
    zip_uint64_t size = 0;
    zip_uint64_t position = 0;
    zip_error_t error{};
};

// libzip source callback that yields size zero bytes in chunks of libzip's choosing and reports
// that size through STAT, so the archive can record it.
zip_int64_t zerosSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* zeros = static_cast<Zeros*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        zeros->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Reads no more than what is left: with size 10, position 8 and length 4096 it gives 2;
        // once position reaches size every read returns 0, which ends the stream.
        const zip_uint64_t n = std::min(length, zeros->size - zeros->position);
        std::memset(data, 0, n);
        zeros->position += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_STAT: {
        // ZIP_SOURCE_GET_ARGS checks that data has room for a zip_stat_t, setting the error and
        // returning null when it does not.
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &zeros->error);
        if (!stat) {
            return -1;
        }
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE;
        stat->size = zeros->size;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&zeros->error, data, length);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    // Tells libzip which commands this source answers; any other command falls to default and
    // fails with ZIP_ER_OPNOTSUPP.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&zeros->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

void check(bool ok, zip_t* archive, const char* what)
{
    if (!ok) {
        qFatal("test archive: %s failed: %s", what, zip_strerror(archive));
    }
}

void addMember(zip_t* archive, const ZipMember& m)
{
    zip_int64_t index = -1;
    if (m.kind == ZipMember::Folder) {
        index = zip_dir_add(archive, m.name.constData(), ZIP_FL_ENC_GUESS);
    } else {
        // With freep 0 libzip neither copies nor frees the buffer, so m.data must stay alive until
        // zip_close in makeZip.
        zip_source_t* source = zip_source_buffer(archive, m.data.constData(), m.data.size(), 0);
        index = zip_file_add(archive, m.name.constData(), source, ZIP_FL_ENC_GUESS);
    }
    check(index >= 0, archive, "adding a member");
    const auto i = static_cast<zip_uint64_t>(index);
    if (m.kind == ZipMember::Link) {
        // The upper 16 bits of the external attributes hold the Unix mode; 0120777 is a symbolic
        // link with all permissions, so the member's data reads as its target.
        check(zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, 0120777u << 16) == 0, archive,
              "marking a link");
    }
    if (m.encryption != ZIP_EM_NONE) {
        check(zip_file_set_encryption(archive, i, m.encryption, m.password.constData()) == 0, archive,
              "encrypting");
    }
    if (m.stored) {
        check(zip_set_file_compression(archive, i, ZIP_CM_STORE, 0) == 0, archive, "storing");
    }
}

}  // namespace

ZipMember zipFile(const QByteArray& name, const QByteArray& data, bool stored)
{
    ZipMember m;
    m.name = name;
    m.data = data;
    m.stored = stored;
    return m;
}

ZipMember zipFolder(const QByteArray& name)
{
    ZipMember m;
    m.name = name;
    m.kind = ZipMember::Folder;
    return m;
}

ZipMember zipLink(const QByteArray& name, const QByteArray& target)
{
    ZipMember m = zipFile(name, target);
    m.kind = ZipMember::Link;
    return m;
}

ZipMember zipEncrypted(const QByteArray& name, const QByteArray& data, quint16 method,
                       const QByteArray& password, bool stored)
{
    ZipMember m = zipFile(name, data, stored);
    m.encryption = method;
    m.password = password;
    return m;
}

QString makeZip(const QString& path, const std::vector<ZipMember>& members,
                const std::vector<std::pair<QByteArray, zip_uint64_t>>& zeroRuns)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        qFatal("test archive: cannot create %s (libzip error %d)", qPrintable(path), error);
    }
    for (const ZipMember& m : members) {
        addMember(archive, m);
    }
    // Each Zeros sits on the heap, so its address holds while the vector grows, and it lives on
    // until zip_close reads it below.
    std::vector<std::unique_ptr<Zeros>> runs;  // read by zip_close
    for (const auto& [name, size] : zeroRuns) {
        runs.push_back(std::make_unique<Zeros>());
        runs.back()->size = size;
        zip_source_t* source = zip_source_function(archive, zerosSource, runs.back().get());
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, 0);
        check(index >= 0, archive, "adding a run of zeros");
        // The fastest level: these runs only have to be small on disk, and 2 GiB takes 3 s.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    // When zip_close fails the archive stays open, so check can still read its error text.
    check(zip_close(archive) == 0, archive, "writing");
    return path;
}

}  // namespace pochetto::test
