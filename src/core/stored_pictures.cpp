/*
 * Serves pictures stored in the program's resources as raw pixel dumps, and draws with the
 * caller's code when one is missing, noting its name. One process-wide State holds the DrawAll
 * count, its callback, the per-run cache and the missed names. find reads resources through
 * decode, which reads the layout that encode writes.
 */
#include "core/stored_pictures.h"

#include <QHash>
#include <QResource>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace pochetto::stored {

using namespace Qt::StringLiterals;

namespace {

struct State
{
    // The number of live DrawAll objects; while it is above zero, picture() always draws and skips
    // both the cache and the resources.
    int drawAll = 0;
    DrawAll::Drawn drawn;
    QHash<QString, QImage> kept;
    QStringList missed;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

QString sizedName(const QString& stem, QSize size)
{
    // E.g. stem "bar" at 32x24 gives "bar-32x24".
    return u"%1-%2x%3"_s.arg(stem).arg(size.width()).arg(size.height());
}

QImage find(const QString& name)
{
    // An unknown name makes the resource invalid, which gives a null image.
    const QResource resource(u":/pictures/"_s + name + u".pixels"_s);
    if (!resource.isValid()) {
        return {};
    }
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        // Stored as it is: the picture shows the program's own bytes, never copied.
        return decode(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size()));
    }
    // Compressed data is inflated into a new array, which decode keeps alive with the image.
    return decode(resource.uncompressedData());
}

QImage picture(const QString& name, const std::function<QImage()>& draw, Keep keep)
{
    State& s = state();
    if (s.drawAll > 0) {
        QImage image = draw();
        if (s.drawn) {
            s.drawn(name, image);
        }
        return image;
    }
    if (const auto kept = s.kept.constFind(name); kept != s.kept.cend()) {
        return *kept;
    }
    QImage image = find(name);
    // A missing or undecodable picture is noted once, however often it is asked for; the drawn one
    // is still cached under Keep::ForTheRun.
    if (image.isNull()) {
        if (!s.missed.contains(name)) {
            s.missed << name;
        }
        image = draw();
    }
    if (keep == Keep::ForTheRun) {
        s.kept.insert(name, image);
    }
    return image;
}

QStringList drawnAtRunTime()
{
    return state().missed;
}

void forget()
{
    state().kept.clear();
    state().missed.clear();
}

DrawAll::DrawAll(Drawn drawn)
{
    State& s = state();
    // An inner DrawAll without a callback keeps the outer one's; the callback is cleared only when
    // the last one goes.
    ++s.drawAll;
    if (drawn) {
        s.drawn = std::move(drawn);
    }
}

DrawAll::~DrawAll()
{
    State& s = state();
    if (--s.drawAll == 0) {
        s.drawn = {};
    }
}

namespace {

// What precedes the pixels: the picture as QImage holds it, in the byte order of the machine that
// built the program, which is the one that reads it.
struct Header
{
    char magic[4];
    qint32 width;
    qint32 height;
    qint32 format;
    qint32 bytesPerLine;
};
constexpr char kMagic[4] = {'P', 'X', 'L', '1'};

bool storable(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

QByteArray encode(const QImage& image)
{
    if (image.isNull() || !storable(image.format())) {
        return {};
    }
    Header header{};
    std::copy(std::begin(kMagic), std::end(kMagic), header.magic);
    header.width = image.width();
    header.height = image.height();
    header.format = image.format();
    // Row padding is written with the pixels, so decode can demand exactly height times
    // bytesPerLine bytes.
    header.bytesPerLine = static_cast<qint32>(image.bytesPerLine());
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return bytes;
}

QImage decode(const QByteArray& bytes)
{
    Header header{};
    if (bytes.size() < qsizetype(sizeof header)) {
        return {};
    }
    std::memcpy(&header, bytes.constData(), sizeof header);
    const auto format = static_cast<QImage::Format>(header.format);
    // E.g. a 10x2 picture with 40-byte rows must carry exactly 80 bytes after the header; any
    // other length is rejected.
    if (!std::equal(std::begin(kMagic), std::end(kMagic), header.magic) || !storable(format) ||
        header.width <= 0 || header.height <= 0 || header.bytesPerLine < qint64(header.width) * 4 ||
        header.bytesPerLine % 4 != 0 ||
        bytes.size() - qsizetype(sizeof header) != qsizetype(header.height) * header.bytesPerLine) {
        return {};
    }
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData() + sizeof header);
    // Pixels that are not on a 4-byte boundary are copied row by row into a new image, dropping
    // row padding; a failed allocation ends the loop with a null image.
    if (reinterpret_cast<quintptr>(pixels) % 4 != 0) {
        QImage copy(header.width, header.height, format);
        for (int y = 0; !copy.isNull() && y < header.height; ++y) {
            std::memcpy(copy.scanLine(y), pixels + qsizetype(y) * header.bytesPerLine,
                        static_cast<std::size_t>(header.width) * 4);
        }
        return copy;
    }
    // The picture's pixels stay where they were read, kept as long as the picture (or a copy of it)
    // lives: a backdrop costs no second copy.
    auto kept = std::make_unique<QByteArray>(bytes);
    return QImage(
        pixels, header.width, header.height, header.bytesPerLine, format,
        [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, kept.release());
}

}  // namespace pochetto::stored
