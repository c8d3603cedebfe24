// The decoded pictures of the covers, one per file: a picture that appears in several frames
// (the front photo is on three fronts and four spines) is decoded once.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>

class QFile;

namespace pochetto {

struct CoverPicture
{
    QImage image;     // possibly decoded smaller than the file, for drawing on screen
    QSize natural;    // the file's own size in pixels; empty when it could not be read
    QString problem;  // why a file that is there could not be read; "" for a missing file

    bool isNull() const { return image.isNull(); }
    // Natural size at screen resolution, in twips: what frames are fitted against.
    QSizeF twips() const;
};

// Enough for the largest scans a user may choose, well short of what would exhaust the memory.
inline constexpr int kPictureAllocationLimitMb = 512;

// Reads a picture whatever the case of its file name, halving it while its longer side is
// over `maxSide` pixels. Missing, empty, truncated or foreign files give a null picture; all but
// a missing one say why.
CoverPicture readCoverPicture(const QString& path, int maxSide);
// The size a picture of `natural` size is decoded at: halved until no side is over `maxSide`.
QSize decodedSize(QSize natural, int maxSide);
// Opens a picture file whatever the case of its name, when it is a regular file; a missing file
// gives false with an empty `error`.
bool openPictureFile(QFile& file, const QString& path, QString* error);
// The whole picture of a file opened as above (a texture, the spine strip): null when it is
// missing, not a regular file or cannot be decoded.
QImage readPictureFile(const QString& path);

class CoverPictures
{
public:
    static constexpr int kScreenMaxSide = 1200;

    // Keeps the pictures of these paths, decoding each path not yet held once; pictures of
    // other paths are dropped.
    void load(const QStringList& paths);
    // Holds a picture just read for `path`, in place of any earlier read of it.
    void put(const QString& path, CoverPicture picture)
    {
        m_pictures.insert_or_assign(path, std::move(picture));
    }
    void clear() { m_pictures.clear(); }
    const CoverPicture& get(const QString& path) const;
    // The paths of the pictures held.
    QStringList paths() const;
    // While a PDF is painted: `image` is drawn in place of the picture held for `path`, at the same
    // place and size, until the stand-ins are cleared.
    void setStandIn(const QString& path, const QImage& image);
    void clearStandIns() { m_standIns.clear(); }
    // "PATH: why" for each picture held that is there but could not be read.
    QStringList problems() const;

private:
    std::map<QString, CoverPicture> m_pictures;
    std::map<QString, CoverPicture> m_standIns;
};

}  // namespace pochetto
