// The covers' screen: 15 twips a logical pixel, 96 dots per inch. Text is measured on it, so that
// labels and titles take the same room whatever screen the program runs on.
#pragma once

#include "cover/cover_geometry.h"

#include <QImage>
#include <QRectF>

namespace pochetto {

inline QRectF twipsToPixels(const QRectF& twips)
{
    return QRectF(twips.topLeft() / kTwipsPerPixel, twips.size() / kTwipsPerPixel);
}

// A 96-dpi paint device to measure text on.
inline const QPaintDevice& designScreen()
{
    static const QImage device(1, 1, QImage::Format_RGB32);
    return device;
}

}  // namespace pochetto
