// The spine pictures: the background strip tiled from the texture, and the film title written
// bottom to top over it on each spine.
#pragma once

#include "core/text_style.h"
#include "cover/cover_geometry.h"

#include <QColor>
#include <QImage>

class QPainter;

#include <array>

namespace pochetto {

// Picture pixels per twip of a spine: 44/615, so the 615-twip VHS spine gives 44 pixels.
inline constexpr double kSpinePixelsPerTwip = 44.0 / 615.0;

// What a spine shows where its strip does not reach.
inline constexpr QColor kEmptySpine(240, 240, 240);

// The strip: as wide as the widest spine and as tall as the tallest one, times 1.5.
QSize spineStripSize(const CoverGeometry& geometry);
QSize spinePictureSize(const QRectF& spineTitleTwips);

// Tiles the texture over a picture of `size` from its top-left corner, each copy at the
// texture's own size, clipped at the edge: the same tiling as the cover panels.
QImage tileTexture(const QImage& texture, QSize size);

// One spine: the top-left part of the strip with the title drawn bottom to top, its middle
// 20 pixels below the picture's middle. A title too long for the spine at the style's size is
// drawn at the largest size that keeps it whole.
QImage drawSpineTitle(const QImage& strip, QSize size, const QString& title, const TextStyle& style);
// The title alone, as drawSpineTitle writes it on a picture of `size` at the painter's origin.
void paintSpineTitle(QPainter& painter, QSize size, const QString& title, const TextStyle& style);

// The pictures of the VHS, DVD, first VCD, Blu-ray and CD spines (the second VCD and CD spines
// show the first one), and what they were drawn from, for devices that draw the title as text.
struct SpinePictures
{
    QImage vhs, dvd, vcd, bluray, cd;
    QImage strip;
    QString title;
    TextStyle style;
};
SpinePictures dessinerTitre(const QImage& strip, const CoverGeometry& geometry, const QString& title,
                            const TextStyle& style);

// The font a spine title is drawn with: a cell `size + 5` pixels high and characters `size`
// pixels wide on average, bold and italic as the style says.
QFont spineTitleFont(const TextStyle& style);

}  // namespace pochetto
