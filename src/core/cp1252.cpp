/*
 * Converts between Windows-1252 bytes and QString. Decoding maps bytes 0x80 to 0x9F through the
 * table and takes every other byte as the code point of the same value. Encoding reverses this,
 * searching the table for characters outside those direct ranges. The function that lists
 * unencodable characters runs the encoder only to collect them.
 */
#include "core/cp1252.h"

#include <array>

namespace pochetto {

namespace {

// Bytes 0x80..0x9F. The five bytes Windows leaves undefined map to the C1 control of the same
// value, as Windows' own conversion does, so that no byte is lost on a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int encodeOne(char32_t c)
{
    // These ranges keep the byte's own value, for example U+00E9 becomes byte 0xE9; 0x80 to 0x9F
    // are excluded because those bytes stand for the table's characters.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    // -1 means no byte holds the character, which toCp1252 writes as '?'.
    return -1;
}

}  // namespace

QString fromCp1252(QByteArrayView bytes)
{
    // One UTF-16 unit per byte fits, since every table entry and every byte below 0x100 is a
    // single unit.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *to++ = QChar(u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : char16_t(u));
    }
    return out;
}

QByteArray toCp1252(QStringView text, QString* unencodable)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        // A valid surrogate pair is joined so that a character outside the BMP yields one '?' and
        // is listed once; a lone surrogate is looked up alone and also becomes '?'.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        const int byte = encodeOne(c);
        if (byte >= 0) {
            out.append(static_cast<char>(byte));
        } else {
            out.append('?');
            if (unencodable) {
                const QStringView ch = text.mid(i, width);
                if (!unencodable->contains(ch)) {
                    unencodable->append(ch);
                }
            }
        }
        // Together with the loop's increment, this skips the low surrogate of a joined pair.
        i += width - 1;
    }
    return out;
}

QString unencodableCp1252(QStringView text)
{
    QString found;
    toCp1252(text, &found);
    return found;
}

}  // namespace pochetto
