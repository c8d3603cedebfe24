// The decoded pictures of the covers, one per file: a picture that appears in several frames
// (the front photo is on three fronts and four spines) is decoded once.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <map>

namespace pochetto {

struct CoverPicture
{
    QImage image;     // possibly decoded smaller than the file, for drawing on screen
    QSize natural;    // the file's own size in pixels; empty when it could not be read

    bool isNull() const { return image.isNull(); }
    // Natural size at screen resolution, in twips: what frames are fitted against.
    QSizeF twips() const;
};

// Reads a picture whatever the case of its file name, halving it while its longer side is
// over `maxSide` pixels. Missing, empty, truncated or foreign files give a null picture.
CoverPicture readCoverPicture(const QString& path, int maxSide);

class CoverPictures
{
public:
    static constexpr int kScreenMaxSide = 1200;

    // Keeps the pictures of these paths, decoding each path not yet held once; pictures of
    // other paths are dropped.
    void load(std::initializer_list<QString> paths);
    // Holds a picture just read for `path`, in place of any earlier read of it.
    void put(const QString& path, CoverPicture picture)
    {
        m_pictures.insert_or_assign(path, std::move(picture));
    }
    void clear() { m_pictures.clear(); }
    const CoverPicture& get(const QString& path) const;

private:
    std::map<QString, CoverPicture> m_pictures;
};

}  // namespace pochetto
