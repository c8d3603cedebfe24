/*
 * Shared drawing tools: colour arithmetic, transparent canvases, supersampled rendering, one fixed
 * art font, film perforations, a reel, and text laid out as paths. Each function stands alone.
 * drawPerforations, drawReel and drawOutlinedText save and restore the painter, but
 * drawPerforationColumn leaves its pen and brush set.
 */
#include "core/art_kit.h"

#include <algorithm>
#include <cmath>
#include <QConicalGradient>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace pochetto::artwork {

using namespace Qt::StringLiterals;

QColor withAlpha(QColor colour, int alpha)
{
    // Out-of-range alphas are clamped rather than rejected, so 300 gives 255.
    colour.setAlpha(std::clamp(alpha, 0, 255));
    return colour;
}

QColor blend(const QColor& a, const QColor& b, double t)
{
    // t is clamped to [0, 1]: blending black and white at 0.5 gives 0.5 in each channel, alpha
    // included.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QImage supersampled(QSize size, const std::function<void(QPainter&, QSizeF)>& draw, int factor)
{
    // A 16×16 picture with factor 4 is drawn on a 64×64 canvas. The scale lets `draw` work in
    // target units, and the painter ends with its block before the image is reduced.
    QImage big = transparentImage(size * factor);
    {
        QPainter p(&big);
        prepare(p);
        p.scale(factor, factor);
        draw(p, QSizeF(size));
    }
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QFont artFont(double pixelSize, bool bold)
{
    QFont font(u"DejaVu Sans"_s);
    // Rounded to whole pixels and never below 1, so 0.3 gives 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void drawPerforations(QPainter& p, double x0, double x1, double top, QSizeF hole, double pitch, double offset,
                      const QColor& colour)
{
    p.save();
    // The clip trims the partial holes at the row's ends to x0..x1. It reaches one pixel above and
    // below the holes so that their antialiased edges survive.
    p.setClipRect(QRectF(x0, top - 1, x1 - x0, hole.height() + 2));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // fmod keeps the row in step with `offset`: with pitch 10 and offset 23, start is x0 − 7. A
    // negative offset, −3, gives x0 − 13, still left of x0, so the first hole is never missing.
    const double start = x0 - pitch + std::fmod(offset, pitch);
    for (double x = start; x < x1 + pitch; x += pitch) {
        p.drawRoundedRect(QRectF(QPointF(x, top), hole), hole.width() * 0.25, hole.height() * 0.25);
    }
    p.restore();
}

void drawPerforationColumn(QPainter& p, double left, double y0, double y1, QSizeF hole, double pitch,
                           const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Only holes that end at or above y1 are drawn. Both corner radii come from the hole's width.
    for (double y = y0; y + hole.height() <= y1; y += pitch) {
        p.drawRoundedRect(QRectF(QPointF(left, y), hole), hole.width() * 0.25, hole.width() * 0.25);
    }
}

void drawReel(QPainter& p, QPointF c, double r, double angle)
{
    p.save();
    p.setPen(Qt::NoPen);
    // Drop shadow, so the reel stands off whatever lies behind it.
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(r * 0.04, r * 0.08), r * 1.02, r * 1.02);

    QLinearGradient metal(c - QPointF(r, r), c + QPointF(r, r));
    metal.setColorAt(0, QColor(255, 240, 196));
    metal.setColorAt(0.35, QColor(236, 184, 78));
    metal.setColorAt(0.7, QColor(150, 100, 30));
    metal.setColorAt(1, QColor(224, 170, 80));
    p.setBrush(metal);
    p.setPen(QPen(QColor(70, 42, 10, 220), r * 0.035));
    p.drawEllipse(c, r, r);

    QRadialGradient face(c - QPointF(r * 0.3, r * 0.35), r * 1.3);
    face.setColorAt(0, QColor(246, 204, 112));
    face.setColorAt(1, QColor(160, 106, 30));
    p.setBrush(face);
    p.setPen(QPen(QColor(110, 70, 20, 200), r * 0.025));
    p.drawEllipse(c, r * 0.87, r * 0.87);

    // Windows: the dark of the hall seen through the reel.
    for (int i = 0; i < 5; ++i) {
        // The −90° puts the first window straight up, since y grows downwards, and the five
        // windows lie 72° apart.
        const double a = (angle + i * 72.0 - 90.0) * kPi / 180.0;
        const QPointF h = c + QPointF(std::cos(a), std::sin(a)) * r * 0.5;
        QRadialGradient hole(h - QPointF(0, r * 0.08), r * 0.26);
        hole.setColorAt(0, QColor(28, 40, 78));
        hole.setColorAt(1, kInk);
        p.setBrush(hole);
        p.setPen(QPen(QColor(255, 236, 180, 150), r * 0.025));
        p.drawEllipse(h, r * 0.235, r * 0.235);
    }

    // Hub with three notches that turn with the reel.
    QRadialGradient hub(c - QPointF(r * 0.05, r * 0.06), r * 0.2);
    hub.setColorAt(0, QColor(255, 246, 220));
    hub.setColorAt(1, QColor(186, 132, 48));
    p.setBrush(hub);
    p.setPen(QPen(QColor(90, 56, 14), r * 0.02));
    p.drawEllipse(c, r * 0.17, r * 0.17);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r * 0.06, r * 0.06);
    for (int i = 0; i < 3; ++i) {
        // Three notches, 120° apart, at 0.115 r from the centre.
        const double a = (angle + i * 120.0) * kPi / 180.0;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.115, r * 0.025, r * 0.025);
    }

    // A fixed light catching the rim, top left.
    QPen shine(QColor(255, 255, 255, 150), r * 0.05, Qt::SolidLine, Qt::RoundCap);
    p.setPen(shine);
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so this spans 100° to 155° counter-clockwise,
    // the top left of the rim.
    p.drawArc(QRectF(c - QPointF(r * 0.93, r * 0.93), QSizeF(r * 1.86, r * 1.86)), 100 * 16, 55 * 16);
    p.restore();
}

QPainterPath roundedPath(QRectF r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath centredText(const QString& text, const QFont& font, QRectF box)
{
    QPainterPath path;
    // addText puts the baseline at y = 0. Horizontal centring uses the glyph bounds. The vertical
    // position uses the font's ascent and descent, so every text in one font shares a baseline
    // whatever its letters.
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const QFontMetricsF metrics(font);
    const double baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    return path.translated(box.center().x() - bounds.center().x(), baseline);
}

QFont fittingFont(const QString& text, double width, double startPixels, bool bold)
{
    QFont font = artFont(startPixels, bold);
    // Steps down by half a pixel, and artFont rounds, so sizes repeat. If nothing fits, the last
    // size tried is returned; a startPixels of 6 or less skips the loop.
    for (double px = startPixels; px > 6; px -= 0.5) {
        font = artFont(px, bold);
        QPainterPath path;
        path.addText(0, 0, font, text);
        if (path.boundingRect().width() <= width) {
            break;
        }
    }
    return font;
}

void drawOutlinedText(QPainter& p, const QRectF& box, int flags, const QString& text, const QColor& colour,
                      const QColor& outline)
{
    p.save();
    p.setPen(outline);
    // The eight one-pixel neighbours are drawn in the outline colour first, so the text painted
    // last sits on top of its ring.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) {
                p.drawText(box.translated(dx, dy), flags, text);
            }
        }
    }
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
}

}  // namespace pochetto::artwork
