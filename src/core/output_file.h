// The one way the program writes a file: into a new file beside the target, renamed over it only
// once everything was written and checked. A failure leaves the previous file whole and no part
// of the new one behind, and says why.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QImage;
class QIODevice;

namespace pochetto {

class OutputFile
{
public:
    explicit OutputFile(QString target);
    ~OutputFile();  // what was not committed is discarded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Flushing to the disk before the rename is what makes a replaced file survive a crash; an
    // archive of thousands of small members can do without.
    void setSyncToDisk(bool sync) { m_sync = sync; }

    bool open();
    // Valid between open() and commit(). Every write through it is checked, including those of
    // writers that ignore their own errors (images, PDF).
    QIODevice* device() const;
    // A failure the caller found itself: commit() then discards.
    void fail(const QString& reason);
    // Puts the file in place; false, with nothing changed, when anything failed.
    bool commit();
    void discard();

    const QString& target() const { return m_target; }
    const QString& error() const { return m_error; }

private:
    class CheckedFile;
    QString m_target;
    std::unique_ptr<CheckedFile> m_file;
    QString m_error;
    bool m_sync = true;
};

bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error);
// A file the program derives and rewrites at will (a picture left for the user's eyes): replaced
// whole like any other, but only when its bytes change, and not waited for onto the disk.
bool refreshDerivedFile(const QString& path, const QByteArray& bytes, QString* error);
// Copies `from` onto `to` through the one writer: `to` is replaced whole or left as it was. `from`
// must be a regular file of at most `maxBytes` bytes.
bool copyOutputFile(const QString& from, const QString& to, qint64 maxBytes, QString* error);
// `format` as QImageWriter names it ("BMP", "PNG", "JPG"); `quality` -1 = the writer's default.
bool saveImageFile(const QImage& image, const QString& path, const char* format, QString* error,
                   int quality = -1);

// Why no file could be written into `folder` (or into the nearest folder above it that exists,
// for one still to be created), in the system's words; "" when files can be. Nothing is created
// to find out.
QString whyFolderNotWritable(const QString& folder);

}  // namespace pochetto
