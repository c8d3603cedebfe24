#include "core/input_file.h"

#include "i18n/traduction.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <new>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

QString tooLarge(qint64 maxBytes, const i18n::Traduction* texts)
{
    if (maxBytes < 1 << 20) {
        return u"larger than %1 bytes"_s.arg(maxBytes);
    }
    return texts ? texts->extra(i18n::Extra::LargerThanMiB).arg(maxBytes >> 20)
                 : u"larger than %1 MiB"_s.arg(maxBytes >> 20);
}

QString notRegular(bool folder, const i18n::Traduction* texts)
{
    if (texts) {
        return texts->extra(i18n::Extra::NotRegularFile);
    }
    return folder ? u"a folder, not a file"_s : u"not a regular file"_s;
}

}  // namespace

bool openRegularFile(QFile& file, const QString& path, qint64 maxBytes, QString* error,
                     const i18n::Traduction* texts)
{
#ifdef Q_OS_UNIX
    // Opened without waiting, then looked at: checking the name first would leave a gap in which
    // a FIFO could take the file's place.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        // A socket cannot be opened at all; it is refused as what it is, not by the system's word.
        struct stat st
        {};
        *error = ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)
                     ? notRegular(S_ISDIR(st.st_mode), texts)
                     : qt_error_string(why);
        return false;
    }
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = notRegular(S_ISDIR(st.st_mode), texts);
        return false;
    }
    if (maxBytes >= 0 && st.st_size > maxBytes) {
        ::close(fd);
        *error = tooLarge(maxBytes, texts);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = file.errorString();
        return false;
    }
    return true;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = u"no such file"_s;
        return false;
    }
    if (!info.isFile()) {
        *error = notRegular(info.isDir(), texts);
        return false;
    }
    if (maxBytes >= 0 && info.size() > maxBytes) {
        *error = tooLarge(maxBytes, texts);
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return true;
#endif
}

bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error,
                     const i18n::Traduction* texts)
{
    QFile file;
    if (!openRegularFile(file, path, maxBytes, error, texts)) {
        return false;
    }
    try {
        if (maxBytes < 0) {
            *bytes = file.readAll();
        } else {
            // What the file holds now, in one read sized to it (not to the limit: a film file of a
            // few hundred bytes must not cost a buffer of a megabyte); on past it only if the file
            // grew meanwhile, and never past the limit.
            bytes->clear();
            const qint64 limit = maxBytes + 1;
            qint64 chunk = std::min(limit, file.size() + 1);
            while (bytes->size() < limit) {
                const QByteArray part = file.read(std::min(chunk, limit - bytes->size()));
                if (part.isEmpty()) {
                    break;
                }
                bytes->append(part);
                chunk = qint64(64) << 10;
            }
        }
    } catch (const std::bad_alloc&) {
        *bytes = QByteArray();
        *error = qt_error_string(ENOMEM);
        return false;
    }
    if (maxBytes >= 0 && bytes->size() > maxBytes) {
        bytes->clear();
        *error = tooLarge(maxBytes, texts);
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        bytes->clear();
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace pochetto
