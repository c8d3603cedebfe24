// Fitting a picture into a frame: never enlarged, shrunk by aspect ratio with a 50-twip margin
// on its limiting sides, and centred. All sizes in twips.
#pragma once

#include <QRectF>
#include <QSizeF>

#include <utility>

namespace pochetto {

struct FittedPhoto
{
    QRectF rect;             // where the photo is drawn, relative to the frame's parent or origin
    bool stretched = false;  // scaled to rect; otherwise drawn at its natural size
};

// The margin taken off the limiting dimension of a shrunk picture.
inline constexpr double kFitMargin = 100;

// Integer division as the covers always computed it: the dividend is rounded to a whole number
// (halves to even), then divided with the fraction dropped.
double wholeDiv(double dividend, int divisor);

// With `offset` the photo is a sibling of the frame, so the frame's left and top are added;
// without it, positions are relative to the frame's own origin.
FittedPhoto ajusterPhoto(QSizeF picture, const QRectF& frame, bool offset = false);
std::pair<FittedPhoto, FittedPhoto> ajusterDeuxPhotos(QSizeF first, QSizeF second, const QRectF& frame,
                                                      bool offset = false);
// As above, every photo lowered by `titleHeight` (the top title strip's height, or 0).
FittedPhoto ajusterPhotoTitres(QSizeF picture, const QRectF& area, double titleHeight, bool offset = false);
std::pair<FittedPhoto, FittedPhoto> ajusterDeuxPhotosTitres(QSizeF first, QSizeF second, const QRectF& area,
                                                            double titleHeight, bool offset = false);
// The VCD back with its two spine strips kept: the picture fits the width between them and is
// centred on the whole frame.
FittedPhoto reafficherPhotoVCD(QSizeF picture, const QRectF& frame, double stripWidths, bool offset = false);
// A disc label is printed on to its edge: the picture covers the whole frame, enlarged if need be,
// centred, what runs over cut off by the disc's outline. Relative to the frame's origin.
FittedPhoto fillFrame(QSizeF picture, const QRectF& frame);

}  // namespace pochetto
