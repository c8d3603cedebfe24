// The palette and painting helpers shared by every picture the program draws itself: the
// button pictures and top bar here, the window's backdrop, logo and flags, and the animations
// of the about box and the options dialog.
#pragma once

#include "core/stored_pictures.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QSizeF>

#include <functional>
#include <numbers>
#include <vector>

class QPainter;

namespace pochetto::artwork {

inline constexpr double kPi = std::numbers::pi;

// The colours of a cinema hall before the film starts: night blues and warm gold.
inline const QColor kInk{5, 8, 18};
inline const QColor kNight{12, 20, 44};
inline const QColor kNavy{26, 42, 86};
inline const QColor kGold{226, 172, 66};
inline const QColor kAmber{255, 206, 112};
inline const QColor kCream{252, 244, 226};
// The red of lit and current texts on the night-blue backdrop: pure red reads there at hardly
// more than 4.5:1, and less where the light falls; this one at 7:1.
inline const QColor kLitRed{255, 112, 112};

QColor withAlpha(QColor colour, int alpha);
QColor blend(const QColor& a, const QColor& b, double t);
QImage transparentImage(QSize size);
// Antialiasing for shapes, pictures and text.
void prepare(QPainter& p);
// Draws at `factor` times the size and reduces: thin lines and tiny shapes stay clean at 16 or
// 22 pixels, where direct antialiasing smears them.
QImage supersampled(QSize size, const std::function<void(QPainter&, QSizeF)>& draw, int factor = 4);
QFont artFont(double pixelSize, bool bold);

// A row of film perforations between x0 and x1, shifted by `offset` along the row.
void drawPerforations(QPainter& p, double x0, double x1, double top, QSizeF hole, double pitch, double offset,
                      const QColor& colour);
// The same, standing: perforations down a column.
void drawPerforationColumn(QPainter& p, double left, double y0, double y1, QSizeF hole, double pitch,
                           const QColor& colour);
// A film reel seen face on, turned by `angle` degrees: a gold rim, five windows and a hub.
void drawReel(QPainter& p, QPointF c, double r, double angle);

QPainterPath roundedPath(QRectF r, double radius);
// `text` as a path centred in `box` on its baseline.
QPainterPath centredText(const QString& text, const QFont& font, QRectF box);
// The largest art font from `startPixels` down whose rendering of `text` fits `width`.
QFont fittingFont(const QString& text, double width, double startPixels, bool bold);
// Text in `colour` ringed by a one-pixel `outline`, in the painter's font: keeps a bright caption
// readable on the night-blue backdrop.
void drawOutlinedText(QPainter& p, const QRectF& box, int flags, const QString& text, const QColor& colour,
                      const QColor& outline = kInk);

// The frames of an animation: `draw(phase)` for `count` phases evenly spread over [0, 1), stored
// as "stem-0", "stem-1", ...
template <typename Draw> std::vector<QImage> frames(const QString& stem, int count, Draw draw)
{
    std::vector<QImage> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(
            stored::picture(stem + u'-' + QString::number(i), [&] { return draw(double(i) / count); }));
    }
    return out;
}

}  // namespace pochetto::artwork
