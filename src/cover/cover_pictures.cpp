#include "cover/cover_pictures.h"

#include "core/app_folders.h"
#include "cover/cover_geometry.h"

#include <QImageReader>

namespace pochetto {

QSizeF CoverPicture::twips() const
{
    if (isNull()) {
        return {};
    }
    return QSizeF(natural) * kTwipsPerPixel;
}

CoverPicture readCoverPicture(const QString& path, int maxSide)
{
    if (path.isEmpty()) {
        return {};
    }
    const QString found = findFileIgnoringCase(path);
    if (found.isEmpty()) {
        return {};
    }
    QImageReader reader(found);
    reader.setAutoTransform(true);
    QSize natural = reader.size();
    if (natural.isEmpty()) {
        return {};
    }
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) {
        natural.transpose();
    }
    // Halve until the picture is no larger than needed: JPEG decodes halves, quarters and
    // eighths directly, much faster than a full decode followed by a scale.
    QSize target = natural;
    while (std::max(target.width(), target.height()) > maxSide) {
        target = QSize((target.width() + 1) / 2, (target.height() + 1) / 2);
    }
    if (target != natural) {
        // The reader scales before any rotation it applies.
        reader.setScaledSize(reader.transformation() & QImageIOHandler::TransformationRotate90 ? target.transposed()
                                                                                               : target);
    }
    CoverPicture picture;
    if (!reader.read(&picture.image)) {
        return {};
    }
    picture.natural = natural;
    return picture;
}

void CoverPictures::load(std::initializer_list<QString> paths)
{
    std::map<QString, CoverPicture> pictures;
    for (const QString& path : paths) {
        if (path.isEmpty() || pictures.count(path)) {
            continue;
        }
        const auto held = m_pictures.find(path);
        pictures.emplace(path, held != m_pictures.end() ? std::move(held->second)
                                                        : readCoverPicture(path, kScreenMaxSide));
    }
    m_pictures = std::move(pictures);
}

const CoverPicture& CoverPictures::get(const QString& path) const
{
    static const CoverPicture none;
    const auto it = m_pictures.find(path);
    return it == m_pictures.end() ? none : it->second;
}

}  // namespace pochetto
