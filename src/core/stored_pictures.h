// The pictures the program draws itself (backdrop, bars, buttons, logo, flags, animations, the
// bundled textures and sample photos) are drawn once, when the program is built, and stored in it:
// a start or a command draws none of them. Each has a name that says what it is, and its size
// where it is made at several.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace pochetto::stored {

// "stem-WxH": the name of a picture made at several sizes.
QString sizedName(const QString& stem, QSize size);

// The picture stored under `name`, with the pixels and the format the code drew; null when the
// program holds none by that name.
QImage find(const QString& name);

enum class Keep {
    No,
    ForTheRun,  // asked for again and again (the backdrop of every cover capture): read once
};

// The stored picture, else `draw()`: a picture the build did not foresee still shows, drawn as
// before, and its name is noted.
QImage picture(const QString& name, const std::function<QImage()>& draw, Keep keep = Keep::No);

// The names drawn at run time for want of a stored picture, each once, in the order first asked.
QStringList drawnAtRunTime();
// Drops the pictures kept and the names noted, as at the start of a run.
void forget();

// While one exists, picture() draws with the code whatever is stored, and hands each picture it
// draws to `drawn`: how the build makes the pictures and how a test compares them with the stored
// ones.
class DrawAll
{
public:
    using Drawn = std::function<void(const QString& name, const QImage& image)>;
    explicit DrawAll(Drawn drawn = {});
    ~DrawAll();
    DrawAll(const DrawAll&) = delete;
    DrawAll& operator=(const DrawAll&) = delete;
};

// A picture as the build stores it and back: its pixels as they are, every bit and the format kept,
// which the build's resource compiler compresses. Reading one costs that decompression, no decoding
// and no copy. Only 32-bit pictures are stored (what the drawing code makes); encode gives nothing
// for others, decode a null image for bytes that are not a stored picture.
QByteArray encode(const QImage& image);
QImage decode(const QByteArray& bytes);

}  // namespace pochetto::stored
