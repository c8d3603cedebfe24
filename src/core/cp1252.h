// Windows-1252, the single-byte code page of film files, both ways.
// Qt 6.4 has no converter for it, and film files must round-trip "€", "œ" and accented letters.
#pragma once

#include <QByteArray>
#include <QString>

namespace pochetto {

QString fromCp1252(QByteArrayView bytes);

// Characters Windows-1252 cannot hold become '?'. When `unencodable` is given, each such
// character is appended to it once, in order of first appearance.
QByteArray toCp1252(QStringView text, QString* unencodable = nullptr);

// The characters of `text` that toCp1252 would replace, each once.
QString unencodableCp1252(QStringView text);

}  // namespace pochetto
