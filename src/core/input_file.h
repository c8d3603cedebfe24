// Opening the files the program reads (film files, pictures, textures, archives): only regular
// files, so that a FIFO cannot block the program for ever and a device cannot feed it without end.
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace pochetto {

// Opens `path` for reading when it is a regular file (links followed) of at most `maxBytes`
// bytes (-1 = any size); false, with the reason, otherwise. Never blocks on a FIFO.
bool openRegularFile(QFile& file, const QString& path, qint64 maxBytes, QString* error);

// The whole of a regular file of at most `maxBytes` bytes.
bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error);

}  // namespace pochetto
