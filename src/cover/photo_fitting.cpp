/*
 * Fits pictures into cover frames in twips. sizeFor picks the drawn size: natural when the picture
 * is smaller than the room both ways, else shrunk by aspect ratio. Each public function then moves
 * that rect so the picture is centred, lowered by a title height when given. wholeDiv computes
 * every centring offset, so positions fall on whole twips. fillFrame alone may enlarge, covering
 * the frame instead of fitting inside it.
 */
#include "cover/photo_fitting.h"

#include <algorithm>

#include <cfenv>
#include <cmath>

namespace pochetto {

namespace {

// The size rule alone: natural size when smaller than the room in both directions, else shrunk.
FittedPhoto sizeFor(QSizeF picture, double roomW, double roomH)
{
    const double w = picture.width();
    const double h = picture.height();
    if (w < roomW && h < roomH) {
        return {QRectF(0, 0, w, h), false};
    }
    // Reached only for a picture not smaller than the room; a zero or negative side would divide
    // by zero below, so it gives an empty, stretched rect.
    if (w <= 0 || h <= 0) {
        return {QRectF(), true};
    }
    // A room ratio below the picture's means height limits: 2000 x 4000 in a 3000 x 3000 room
    // gives 1 < 2, so height becomes 2900 and width 2900 * 2000 / 4000 = 1450.
    if (roomH / roomW < h / w) {
        const double height = roomH - kFitMargin;
        return {QRectF(0, 0, height * w / h, height), true};
    }
    const double width = roomW - kFitMargin;
    return {QRectF(0, 0, width, width * h / w), true};
}

QPointF origin(const QRectF& frame, bool offset)
{
    return offset ? frame.topLeft() : QPointF();
}

}  // namespace

double wholeDiv(double dividend, int divisor)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even unless someone changed it.
    const auto rounded = static_cast<long long>(std::nearbyint(dividend));
    // C++ integer division truncates toward zero: wholeDiv(7.5, 2) rounds to 8 and gives 4,
    // wholeDiv(2.5, 2) rounds to 2 and gives 1, wholeDiv(-3, 2) gives -1.
    const long long quotient = rounded / divisor;  // the fraction is dropped on purpose
    return static_cast<double>(quotient);
}

FittedPhoto ajusterPhotoTitres(QSizeF picture, const QRectF& area, double titleHeight, bool offset)
{
    FittedPhoto fit = sizeFor(picture, area.width(), area.height());
    // A 2900-wide photo in a 3000-wide area starts wholeDiv(100, 2) = 50 in, splitting the margin
    // evenly.
    fit.rect.moveTopLeft(origin(area, offset) +
                         QPointF(wholeDiv(area.width() - fit.rect.width(), 2),
                                 wholeDiv(area.height() - fit.rect.height(), 2) + titleHeight));
    return fit;
}

FittedPhoto ajusterPhoto(QSizeF picture, const QRectF& frame, bool offset)
{
    return ajusterPhotoTitres(picture, frame, 0, offset);
}

std::pair<FittedPhoto, FittedPhoto> ajusterDeuxPhotosTitres(QSizeF first, QSizeF second, const QRectF& area,
                                                            double titleHeight, bool offset)
{
    // Each picture is fitted to the full width and this half height; the second region starts at
    // this same value, so both halves use one rounding.
    const double half = wholeDiv(area.height(), 2);
    auto place = [&](QSizeF picture, double regionTop) {
        FittedPhoto fit = sizeFor(picture, area.width(), half);
        fit.rect.moveTopLeft(origin(area, offset) +
                             QPointF(wholeDiv(area.width() - fit.rect.width(), 2),
                                     regionTop + wholeDiv(half - fit.rect.height(), 2) + titleHeight));
        return fit;
    };
    return {place(first, 0), place(second, half)};
}

std::pair<FittedPhoto, FittedPhoto> ajusterDeuxPhotos(QSizeF first, QSizeF second, const QRectF& frame,
                                                      bool offset)
{
    return ajusterDeuxPhotosTitres(first, second, frame, 0, offset);
}

FittedPhoto reafficherPhotoVCD(QSizeF picture, const QRectF& frame, double stripWidths, bool offset)
{
    // The room shrinks by the strips, but centring below uses the whole frame width, so the
    // picture sits midway between the two strips.
    FittedPhoto fit = sizeFor(picture, frame.width() - stripWidths, frame.height());
    fit.rect.moveTopLeft(origin(frame, offset) + QPointF(wholeDiv(frame.width() - fit.rect.width(), 2),
                                                         wholeDiv(frame.height() - fit.rect.height(), 2)));
    return fit;
}

FittedPhoto fillFrame(QSizeF picture, const QRectF& frame)
{
    // With an empty picture or frame there is nothing to scale by, so the frame's own rect is
    // returned.
    if (picture.isEmpty() || frame.isEmpty()) {
        return {QRectF(QPointF(), frame.size()), true};
    }
    // The larger of the two scales makes both sides at least reach the frame: 200 x 100 in 1000 x
    // 1000 takes 10, giving 2000 x 1000 at x = -500, the overrun split equally on both sides.
    const double scale = std::max(frame.width() / picture.width(), frame.height() / picture.height());
    const QSizeF size = picture * scale;
    return {QRectF(QPointF((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2), size),
            true};
}

}  // namespace pochetto
