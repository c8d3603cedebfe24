#include "core/output_file.h"

#include "core/input_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace pochetto {

using namespace Qt::StringLiterals;

// Image and PDF writers drop the result of their writes; this file remembers the first one that
// fell short, so that a full disk can never pass for a written file.
class OutputFile::CheckedFile : public QFile
{
public:
    using QFile::QFile;
    const QString& failure() const { return m_failure; }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 written = QFile::writeData(data, len);
        if (written != len && m_failure.isEmpty()) {
            m_failure = error() == QFileDevice::NoError ? u"disk full or file too large"_s : errorString();
        }
        return written;
    }

private:
    QString m_failure;
};

namespace {

// The bytes the file system holds the name as, the way QFile names it: a conversion from UTF-16
// would throw on a name that is no valid UTF-16, and could differ from the name QFile created.
std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

OutputFile::OutputFile(QString target) : m_target(std::move(target)) {}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::open()
{
    discard();
    m_error.clear();
    const QFileInfo info(m_target);
    const QString folder = info.absolutePath() + u'/';
    if (info.fileName().isEmpty()) {
        m_error = u"no file name"_s;
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        m_error = u"no such folder"_s;
        return false;
    }
    // A pipe, a device or a folder named as the target is no file to replace: the rename would put
    // a plain file in its place. (A link is replaced, never written through.)
    if (!info.isSymLink() && info.exists() && !info.isFile()) {
        m_error = u"not a regular file (a folder, a pipe, a device or a socket)"_s;
        return false;
    }
    // A fresh name, opened exclusively: nothing that already exists (a link above all) is ever
    // written through.
    for (int attempt = 0; attempt < 16; ++attempt) {
        auto file = std::make_unique<CheckedFile>(
            folder +
            u".pochetto-%1.part"_s.arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0')));
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            m_file = std::move(file);
            return true;
        }
        m_error = file->errorString();
        if (!QFileInfo::exists(file->fileName())) {
            break;
        }
    }
    return false;
}

QIODevice* OutputFile::device() const
{
    return m_file.get();
}

void OutputFile::fail(const QString& reason)
{
    if (m_error.isEmpty()) {
        m_error = reason;
    }
}

bool OutputFile::commit()
{
    if (!m_file) {
        if (m_error.isEmpty()) {
            m_error = u"not open"_s;
        }
        return false;
    }
    if (m_error.isEmpty() && !m_file->failure().isEmpty()) {
        m_error = m_file->failure();
    }
#if defined(Q_OS_LINUX)
    if (m_error.isEmpty() && m_sync && ::fdatasync(m_file->handle()) != 0) {
        m_error = qt_error_string(errno);
    }
#elif defined(Q_OS_UNIX)
    if (m_error.isEmpty() && m_sync && ::fsync(m_file->handle()) != 0) {
        m_error = qt_error_string(errno);
    }
#endif
    m_file->close();
    if (m_error.isEmpty() && m_file->error() != QFileDevice::NoError) {
        m_error = m_file->errorString();
    }
    if (!m_error.isEmpty()) {
        discard();
        return false;
    }
    // The new file takes the rights of the one it replaces, as an edit in place would keep them.
    const QFileInfo previous(m_target);
    if (previous.exists() && !previous.isSymLink()) {
        m_file->setPermissions(previous.permissions());
    }
    std::error_code failed;
    std::filesystem::rename(fsPath(m_file->fileName()), fsPath(m_target), failed);
    if (failed) {
        m_error = QString::fromStdString(failed.message());
        discard();
        return false;
    }
    m_file.reset();
    return true;
}

void OutputFile::discard()
{
    if (m_file) {
        m_file->close();
        m_file->remove();
        m_file.reset();
    }
}

bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error)
{
    OutputFile file(path);
    if (file.open()) {
        file.device()->write(bytes);
        if (file.commit()) {
            return true;
        }
    }
    *error = file.error();
    return false;
}

bool refreshDerivedFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QByteArray held;
    QString ignored;
    if (QFileInfo(path).size() == bytes.size() && readRegularFile(path, bytes.size(), &held, &ignored) &&
        held == bytes) {
        return true;
    }
    OutputFile file(path);
    file.setSyncToDisk(false);
    if (file.open()) {
        file.device()->write(bytes);
        if (file.commit()) {
            return true;
        }
    }
    *error = file.error();
    return false;
}

bool copyOutputFile(const QString& from, const QString& to, qint64 maxBytes, QString* error)
{
    QByteArray bytes;
    return readRegularFile(from, maxBytes, &bytes, error) && writeOutputFile(to, bytes, error);
}

bool saveImageFile(const QImage& image, const QString& path, const char* format, QString* error, int quality)
{
    // Encoded in memory first: an encoder that meets a full disk complains on the console in its
    // own words, and a cover is a few megabytes at most.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    writer.setQuality(quality);
    if (!writer.write(image)) {
        *error = writer.errorString();
        return false;
    }
    return writeOutputFile(path, encoded.data(), error);
}

QString whyFolderNotWritable(const QString& folder)
{
    QFileInfo info(folder);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath()) {
            return u"no such folder"_s;
        }
        info = QFileInfo(parent);
    }
    if (!info.isDir()) {
        return u"%1 is not a folder"_s.arg(info.absoluteFilePath());
    }
#ifdef Q_OS_UNIX
    // The system's own answer tells a read-only disk from a folder closed to this user.
    if (::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK | X_OK) != 0) {
        return qt_error_string(errno);
    }
    return {};
#else
    return info.isWritable() ? QString() : u"access denied"_s;
#endif
}

}  // namespace pochetto
