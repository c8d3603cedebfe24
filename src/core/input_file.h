// Opening the files the program reads (film files, pictures, textures, archives): only regular
// files, so that a FIFO cannot block the program for ever and a device cannot feed it without end.
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace pochetto {

namespace i18n {
class Traduction;
}

// Opens `path` for reading when it is a regular file (links followed) of at most `maxBytes`
// bytes (-1 = any size); false, with the reason, otherwise. Never blocks on a FIFO. With `texts`,
// the program's own reasons (not a regular file, too large) are in the interface language; the
// system's are its own.
bool openRegularFile(QFile& file, const QString& path, qint64 maxBytes, QString* error,
                     const i18n::Traduction* texts = nullptr);

// The whole of a regular file of at most `maxBytes` bytes. A file too large for the memory left
// is refused like any other: no exception leaves this.
bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error,
                     const i18n::Traduction* texts = nullptr);

}  // namespace pochetto
