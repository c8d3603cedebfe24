#include "cover/cover_pictures.h"

#include "core/app_folders.h"
#include "core/input_file.h"
#include "cover/cover_geometry.h"

#include <QFile>
#include <QImageReader>

namespace pochetto {

QSizeF CoverPicture::twips() const
{
    if (isNull()) {
        return {};
    }
    return QSizeF(natural) * kTwipsPerPixel;
}

bool openPictureFile(QFile& file, const QString& path, QString* error)
{
    // A picture whose name differs from the path only in case is the same picture.
    const QString found = findFileIgnoringCase(path);
    if (found.isEmpty()) {
        error->clear();
        return false;
    }
    // A 600 dpi A4 scan saved as a 24-bit bitmap needs some 140 MB while it is decoded, past Qt's
    // own limit of 128 MB; formats that cannot decode at a smaller scale always pass through it.
    static const bool limitRaised = [] {
        QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
        return true;
    }();
    Q_UNUSED(limitRaised);
    return openRegularFile(file, found, -1, error);
}

QImage readPictureFile(const QString& path)
{
    QFile file;
    QString ignored;
    if (path.isEmpty() || !openPictureFile(file, path, &ignored)) {
        return {};
    }
    QImageReader reader(&file);
    QImage image;
    return reader.read(&image) ? image : QImage();
}

CoverPicture readCoverPicture(const QString& path, int maxSide)
{
    if (path.isEmpty()) {
        return {};
    }
    CoverPicture picture;
    QFile file;
    if (!openPictureFile(file, path, &picture.problem)) {
        return picture;
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    QSize natural = reader.size();
    if (natural.isEmpty()) {
        picture.problem = reader.errorString();
        return picture;
    }
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) {
        natural.transpose();
    }
    // Halve until the picture is no larger than needed: JPEG decodes halves, quarters and
    // eighths directly, much faster than a full decode followed by a scale.
    const QSize target = decodedSize(natural, maxSide);
    if (target != natural) {
        // The reader scales before any rotation it applies.
        reader.setScaledSize(
            reader.transformation() & QImageIOHandler::TransformationRotate90 ? target.transposed() : target);
    }
    if (!reader.read(&picture.image)) {
        picture.image = QImage();
        picture.problem = reader.errorString();
        return picture;
    }
    picture.natural = natural;
    return picture;
}

QSize decodedSize(QSize natural, int maxSide)
{
    QSize target = natural;
    while (std::max(target.width(), target.height()) > maxSide) {
        target = QSize((target.width() + 1) / 2, (target.height() + 1) / 2);
    }
    return target;
}

void CoverPictures::load(const QStringList& paths)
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
    if (const auto standIn = m_standIns.find(path); standIn != m_standIns.end()) {
        return standIn->second;
    }
    const auto it = m_pictures.find(path);
    return it == m_pictures.end() ? none : it->second;
}

QStringList CoverPictures::paths() const
{
    QStringList paths;
    for (const auto& held : m_pictures) {
        paths << held.first;
    }
    return paths;
}

void CoverPictures::setStandIn(const QString& path, const QImage& image)
{
    CoverPicture picture = get(path);
    picture.image = image;
    m_standIns.insert_or_assign(path, std::move(picture));
}

QStringList CoverPictures::problems() const
{
    QStringList lines;
    for (const auto& [path, picture] : m_pictures) {
        if (!picture.problem.isEmpty()) {
            lines << path + QStringLiteral(": ") + picture.problem;
        }
    }
    return lines;
}

}  // namespace pochetto
