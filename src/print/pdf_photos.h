// JPEG photos carried into a PDF as the files' own bytes. Qt's PDF writer would decode each photo
// and encode it again (larger, and a little worse); instead, while covers are painted, each JPEG
// photo is stood in for by a small mask picture of its own, which rewrite() then replaces in the
// finished file by an image object holding the JPEG file as it is.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <map>
#include <optional>

namespace pochetto {

struct JpegFacts
{
    QSize size;
    int components = 0;  // 1 (grey) or 3 (colour)
};

// The size and colour components of a JPEG file that a PDF can carry as it is (8 bits, baseline
// or progressive, grey or colour); nothing for anything else.
std::optional<JpegFacts> pdfReadyJpeg(const QByteArray& bytes);

class PdfPhotos
{
public:
    // Photos past this many pixels a side are printed halved, so they are not carried as they are.
    explicit PdfPhotos(int maxSide);

    // The picture to draw in place of the photo at `path`: the same for every call; null when
    // the photo is not a JPEG file the PDF can carry as it is (nor one drawn upright as stored).
    QImage standIn(const QString& path);

    // `pdf`, as Qt wrote it, with each stand-in drawn replaced by its photo; empty, with
    // `error`, when the file is not laid out as expected.
    QByteArray rewrite(const QByteArray& pdf, QString* error) const;

private:
    struct Photo
    {
        QByteArray jpeg;
        JpegFacts facts;
        QImage standIn;
    };
    int m_maxSide;
    std::map<QString, Photo> m_photos;  // by path; a null stand-in for photos drawn as pictures
    std::map<int, const Photo*> m_byMark;
};

}  // namespace pochetto
