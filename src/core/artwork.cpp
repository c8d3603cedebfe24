/*
 * Draws the interface's shared pictures: the window backdrop, the top bar and the button faces. It
 * uses per-pixel loops and QPainter layers. Each public function fills in a default size when
 * given an empty one and builds a name from the picture's kind, state and size. It then passes
 * that name, with a lambda that does the drawing, to stored::picture, so the drawing code in the
 * anonymous namespace runs only when stored::picture calls that lambda. All button helpers read
 * one Look, which chooses the normal, highlighted or red close-button colours.
 */
#include "core/artwork.h"

#include "core/art_kit.h"
#include "core/noise.h"
#include "core/stored_pictures.h"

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

namespace {

// ---- Backdrop -------------------------------------------------------------------------------

QImage drawBackdrop(QSize size, int columnWidth)
{
    const int w = size.width();
    const int h = size.height();
    // The design width is 797 pixels, where scale is 1, and every design measure below is
    // multiplied by scale. At 1594 pixels wide, scale is 2 and the default column becomes 218
    // pixels.
    const double scale = w / 797.0;
    // A positive columnWidth is used as given, in pixels, and is not scaled; zero or a negative
    // value falls back to the scaled design width.
    const double column = columnWidth > 0 ? columnWidth : 109 * scale;
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // u and v are pixel centres divided by the image size, so the vignette and tint keep their
        // place at any size.
        const double v = (y + 0.5) / h;
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w;
            // Night blue, lighter towards the top right where the beams fall; slow clouds and a
            // fine grain like film stock, both kept faint.
            const double clouds = fractalNoise(x / scale, y / scale, 256, 0xC1E);
            // Grain uses raw pixel coordinates, so it stays one pixel fine at every size.
            const double grain = hashNoise(x, y, 0x5EED) - 0.5;
            const double dx = u - 0.56;
            const double dy = v - 0.42;
            // Elliptical falloff centred at (0.56, 0.42), wider than it is tall because dx has the
            // smaller weight; the min keeps vignette at 0 rather than negative outside the
            // ellipse.
            const double vignette = 1 - std::min(1.0, (dx * dx * 1.6 + dy * dy * 2.2));
            // Worked value at the vignette centre with clouds at 0.5: 0.18 + 0.5 · 1 · (0.75 +
            // 0.14) · (1.05 − 0.189) ≈ 0.563, which is the blend factor handed to blend for kInk
            // and kNavy.
            double t = 0.18 + 0.5 * vignette * (0.75 + 0.25 * u) * (1.05 - 0.45 * v) + 0.22 * (clouds - 0.5);
            t = std::clamp(t, 0.0, 1.0);
            const QColor base = blend(kInk, kNavy, t);
            // The grain is multiplied by 5 and truncated toward zero, then added equally to all
            // three channels, so it lightens or darkens without tinting; each channel is clamped
            // to 0..255.
            const int g = static_cast<int>(grain * 5);
            row[x] = qRgb(std::clamp(base.red() + g, 0, 255), std::clamp(base.green() + g, 0, 255),
                          std::clamp(base.blue() + g, 0, 255));
        }
    }

    // Painting starts only after the pixel loop, so every painted layer sits over the noise.
    QPainter p(&image);
    prepare(p);

    // Projector beams from above the cover area, fanning down to the right. They are drawn
    // small and enlarged, which softens their edges like light in a smoky hall.
    const QPointF source(column + 40 * scale, -70 * scale);
    {
        // The beams are painted into an image an eighth of the size and stretched back, which
        // blurs their edges. At 797 × 598 the light image is 101 × 76, and the +1 covers the
        // partly used last cell.
        const double shrink = 8;
        QImage light = transparentImage(
            QSize(static_cast<int>(std::ceil(w / shrink)) + 1, static_cast<int>(std::ceil(h / shrink)) + 1));
        QPainter lp(&light);
        prepare(lp);
        // Scaling lp by 1/8 lets the cones below be given in full-size coordinates.
        lp.scale(1 / shrink, 1 / shrink);
        struct Beam
        {
            double from, to;  // where the beam leaves the bottom edge, in design pixels
            int alpha;
        };
        // Three beams, each further right and fainter, fanning from one source; the alpha at the
        // source is twice the listed value.
        for (const Beam& beam : {Beam{300, 520, 22}, Beam{540, 700, 16}, Beam{720, 980, 12}}) {
            QPainterPath cone;
            cone.moveTo(source);
            cone.lineTo(beam.from * scale, h);
            cone.lineTo(beam.to * scale, h);
            cone.closeSubpath();
            // The gradient runs from the source to the middle of the beam's base and fades to
            // transparent at the floor.
            QLinearGradient fade(source, QPointF((beam.from + beam.to) / 2 * scale, h));
            fade.setColorAt(0, withAlpha(kAmber, beam.alpha * 2));
            fade.setColorAt(0.45, withAlpha(kAmber, beam.alpha));
            fade.setColorAt(1, withAlpha(kAmber, 0));
            lp.setPen(Qt::NoPen);
            lp.setBrush(fade);
            lp.drawPath(cone);
        }
        lp.end();
        // The target rect is the light image times 8, e.g. 808 × 608 for a 797 × 598 window, so
        // the scale is exactly 8 and the overhang falls outside the image.
        p.drawImage(QRectF(0, 0, light.width() * shrink, light.height() * shrink), light);
    }
    p.setPen(Qt::NoPen);
    // Dust in the light.
    for (int i = 0; i < 70; ++i) {
        // Each mote is placed by hashNoise with its index i, so the motes land in the same places
        // on every draw. t picks a floor point at design x 300 + 600·t, and along says how far
        // down the line from the source the mote sits.
        const double t = hashNoise(i, 1, 0xD057);
        const double along = 0.1 + 0.8 * hashNoise(i, 2, 0xD057);
        const QPointF end(t * (900 - 300) * scale + 300 * scale, h);
        const QPointF at = source + (end - source) * along;
        // Motes over the column (or within 10 pixels of it) or past the right edge are skipped, so
        // fewer than 70 may appear.
        if (at.x() < column + 10 || at.x() > w) {
            continue;
        }
        const double r = (0.5 + hashNoise(i, 3, 0xD057)) * scale;
        // The (1 − along) factor makes motes fainter the further they are from the source.
        p.setBrush(withAlpha(kCream, static_cast<int>(25 + 50 * hashNoise(i, 4, 0xD057) * (1 - along))));
        p.drawEllipse(at, r, r);
    }

    // A large reel, barely there, in the corner of the empty work area.
    p.setOpacity(0.045);
    drawReel(p, QPointF(w - 95 * scale, h - 95 * scale), 150 * scale, 12);
    // The opacity is restored before the column, which must be drawn at full strength.
    p.setOpacity(1);

    // The navigation column: a film strip standing on the left edge.
    QLinearGradient strip(0, 0, column, 0);
    // Darker at both edges and flat between 12% and 88% of the width, so the strip looks rounded.
    strip.setColorAt(0, QColor(0, 0, 0, 150));
    strip.setColorAt(0.12, QColor(4, 7, 16, 120));
    strip.setColorAt(0.88, QColor(4, 7, 16, 120));
    strip.setColorAt(1, QColor(0, 0, 0, 160));
    p.fillRect(QRectF(0, 0, column, h), strip);
    const QSizeF hole(4.2 * scale, 6.5 * scale);
    const double pitch = 13 * scale;
    drawPerforationColumn(p, 1.6 * scale, 4 * scale, h, hole, pitch, QColor(120, 140, 190, 46));
    // The right-hand holes mirror the left ones: their right edge sits 1.6 design pixels inside
    // the column edge.
    drawPerforationColumn(p, column - 1.6 * scale - hole.width(), 4 * scale, h, hole, pitch,
                          QColor(120, 140, 190, 46));
    p.setPen(QPen(withAlpha(kGold, 110), std::max(1.0, scale)));
    // The −0.5 centres the line on the last pixel column of the strip, so a one-pixel pen is crisp
    // rather than split over two pixels.
    p.drawLine(QPointF(column - 0.5, 0), QPointF(column - 0.5, h));
    // A shadow ten design pixels wide, fading to the right from the column edge onto the work
    // area.
    QLinearGradient shadow(column, 0, column + 10 * scale, 0);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(column, 0, 10 * scale, h), shadow);
    return image;
}

// Fills the bar with a vertical gradient whose stops at 0.48 and 0.52 jump in brightness, giving a
// glassy split at mid-height. It then adds the warm glow, a light line on the top row, a dark line
// and a coloured rule along the bottom.
QImage drawTopBar(QSize size)
{
    const double w = size.width();
    const double h = size.height();
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    prepare(p);
    QLinearGradient body(0, 0, 0, h);
    body.setColorAt(0, QColor(40, 60, 112));
    body.setColorAt(0.48, QColor(22, 36, 76));
    body.setColorAt(0.52, QColor(16, 28, 62));
    body.setColorAt(1, QColor(9, 15, 36));
    p.fillRect(QRectF(0, 0, w, h), body);
    // A warm glow from the left end, where the bar meets the navigation column.
    QRadialGradient glow(QPointF(0, h * 0.5), h * 6);
    glow.setColorAt(0, withAlpha(kAmber, 40));
    glow.setColorAt(1, withAlpha(kAmber, 0));
    p.fillRect(QRectF(0, 0, w, h), glow);
    p.setPen(QPen(QColor(150, 176, 236, 90), 1));
    // Half-pixel offsets put the one-pixel pens on whole rows: the highlight on row 0 and the dark
    // line on row h − 3.
    p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.drawLine(QPointF(0, h - 2.5), QPointF(w, h - 2.5));
    QLinearGradient rule(0, 0, w, 0);
    rule.setColorAt(0, withAlpha(kAmber, 230));
    rule.setColorAt(0.6, withAlpha(kGold, 170));
    rule.setColorAt(1, withAlpha(kGold, 60));
    p.setPen(QPen(QBrush(rule), 1.5));
    // The rule is 1.5 wide and centred at h − 0.75, so it covers the bottom row fully and half of
    // the row above.
    p.drawLine(QPointF(0, h - 0.75), QPointF(w, h - 0.75));
    return image;
}

// ---- Buttons --------------------------------------------------------------------------------

struct Look
{
    // Selects the pointer-over colours in every helper that takes a Look.
    bool highlighted;
    bool danger = false;  // the close button turns red under the pointer
};

QColor iconColour(const Look& look)
{
    // Highlighted icons are near-white and opaque; normal ones are kCream at alpha 225.
    return look.highlighted ? QColor(255, 252, 240) : withAlpha(kCream, 225);
}

// Paints a button face in layers: optional glow, gradient fill, clipped glass sheen, optional
// under-light, then rim. The glow strokes come before the fill, so the fill covers their inner
// halves and only a halo shows outside the shape.
void drawBody(QPainter& p, const QPainterPath& body, const Look& look)
{
    const QRectF r = body.boundingRect();
    const QColor glowColour = look.danger ? QColor(255, 90, 70) : kAmber;
    if (look.highlighted) {
        p.setBrush(Qt::NoBrush);
        // Three strokes, widest and faintest first, build a soft halo.
        for (const auto& [width, alpha] : {std::pair{3.2, 45}, std::pair{2.0, 80}, std::pair{1.0, 120}}) {
            p.setPen(QPen(withAlpha(glowColour, alpha), width));
            p.drawPath(body);
        }
    }
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    // The red fill needs both danger and highlighted, so the close button matches the others until
    // the pointer is over it.
    if (look.highlighted && look.danger) {
        fill.setColorAt(0, QColor(236, 96, 80));
        fill.setColorAt(0.5, QColor(178, 34, 24));
        fill.setColorAt(1, QColor(104, 14, 8));
    } else if (look.highlighted) {
        fill.setColorAt(0, QColor(64, 96, 170));
        fill.setColorAt(0.5, QColor(22, 38, 84));
        fill.setColorAt(1, QColor(14, 24, 58));
    } else {
        fill.setColorAt(0, QColor(44, 64, 118));
        fill.setColorAt(0.5, QColor(20, 33, 70));
        fill.setColorAt(1, QColor(9, 15, 36));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(body);

    // Glass: a sheen over the upper half.
    p.save();
    p.setClipPath(body);
    QLinearGradient sheen(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.55));
    sheen.setColorAt(0, QColor(255, 255, 255, look.highlighted ? 90 : 55));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    // The sheen covers the top 55% of the bounding box; the clip trims it to the shape.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.55));
    if (look.highlighted) {
        // Warm light rising from the lower edge.
        QLinearGradient under(QPointF(r.left(), r.bottom()), QPointF(r.left(), r.top() + r.height() * 0.5));
        under.setColorAt(0, withAlpha(glowColour, 110));
        under.setColorAt(1, withAlpha(glowColour, 0));
        p.setBrush(under);
        p.drawRect(r);
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    // Highlighted rims are opaque and pale (reddish for the close button); normal rims are kGold
    // at alpha 170.
    const QColor rim = look.highlighted ? (look.danger ? QColor(255, 196, 180) : QColor(255, 220, 140))
                                        : withAlpha(kGold, 170);
    p.setPen(QPen(rim, look.highlighted ? 1.2 : 1.0));
    p.drawPath(body);
}

// Icons glow a little under the pointer.
void drawIconStroke(QPainter& p, const QPainterPath& path, double width, const Look& look)
{
    if (look.highlighted) {
        p.setPen(QPen(withAlpha(look.danger ? QColor(255, 230, 220) : kAmber, 110), width * 2.2,
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(QPen(iconColour(look), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Fills the path and also strokes it at 0.8 so small shapes get a slightly rounded outline; this
// halo is always amber, even for the close button's look.
void drawIconFill(QPainter& p, const QPainterPath& path, const Look& look)
{
    if (look.highlighted) {
        p.setPen(QPen(withAlpha(kAmber, 110), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(QPen(iconColour(look), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(iconColour(look));
    p.drawPath(path);
}

// The inset well on the left of the wide buttons, where the icon sits.
QRectF drawIconWell(QPainter& p, QRectF body, const Look& look)
{
    // A square well inset by 3 pixels at the top, left and bottom; in a body 30 pixels tall it is
    // 24 × 24.
    const double side = body.height() - 6;
    const QRectF well(body.left() + 3, body.top() + 3, side, side);
    // The gradient centre is raised by a fifth of the side, so the well looks lit from above.
    QRadialGradient inside(well.center() - QPointF(0, side * 0.2), side * 0.7);
    inside.setColorAt(0, look.highlighted ? QColor(40, 62, 120) : QColor(18, 28, 60));
    inside.setColorAt(1, look.highlighted ? QColor(14, 22, 52) : QColor(5, 9, 22));
    p.setBrush(inside);
    p.setPen(QPen(withAlpha(look.highlighted ? kAmber : kGold, look.highlighted ? 200 : 110), 0.8));
    p.drawRoundedRect(well, side * 0.3, side * 0.3);
    return well;
}

void drawPrinter(QPainter& p, QRectF a, const Look& look)
{
    // The printer is laid out on a 20 × 20 grid, with u one grid step; every coordinate below is
    // in grid units.
    const double u = a.width() / 20;
    const QColor light = look.highlighted ? QColor(255, 255, 255) : QColor(232, 236, 246);
    const QColor shade = look.highlighted ? QColor(196, 206, 232) : QColor(150, 162, 196);
    // Paper going in at the back.
    p.setPen(QPen(QColor(60, 70, 100), 0.5 * u));
    p.setBrush(light);
    // The paper is drawn before the body, which hides its lower part (the paper spans 2.5–8.5, the
    // body starts at 7).
    p.drawRect(QRectF(a.left() + 6 * u, a.top() + 2.5 * u, 8 * u, 6 * u));
    // Body.
    QLinearGradient body(a.topLeft() + QPointF(0, 7 * u), a.topLeft() + QPointF(0, 14 * u));
    body.setColorAt(0, light);
    body.setColorAt(1, shade);
    p.setBrush(body);
    p.setPen(QPen(QColor(30, 38, 66), 0.6 * u));
    p.drawRoundedRect(QRectF(a.left() + 2.5 * u, a.top() + 7 * u, 15 * u, 7 * u), 1.5 * u, 1.5 * u);
    // Printed page coming out.
    p.setBrush(light);
    p.setPen(QPen(QColor(60, 70, 100), 0.5 * u));
    // The page is drawn after the body, so it overlaps the body's lower edge (page 12–17.5, body
    // 7–14).
    p.drawRect(QRectF(a.left() + 5.5 * u, a.top() + 12 * u, 9 * u, 5.5 * u));
    p.setPen(QPen(QColor(90, 110, 170), 0.6 * u));
    p.drawLine(QPointF(a.left() + 7 * u, a.top() + 14.2 * u), QPointF(a.left() + 13 * u, a.top() + 14.2 * u));
    p.drawLine(QPointF(a.left() + 7 * u, a.top() + 15.8 * u),
               QPointF(a.left() + 11.5 * u, a.top() + 15.8 * u));
    // Power light.
    p.setPen(Qt::NoPen);
    p.setBrush(look.highlighted ? QColor(120, 255, 140) : QColor(80, 200, 110));
    p.drawEllipse(QPointF(a.left() + 15 * u, a.top() + 9.2 * u), 0.9 * u, 0.9 * u);
}

void drawPictureIcon(QPainter& p, QRectF a, const Look& look)
{
    // Uses the same 20-unit grid as drawPrinter: a frame, a sky, a clipped sun and hills, then a
    // badge over the lower-right corner.
    const double u = a.width() / 20;
    const QRectF photo(a.left() + 1.5 * u, a.top() + 2.5 * u, 15 * u, 12 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(iconColour(look));
    p.drawRoundedRect(photo, 1.2 * u, 1.2 * u);
    const QRectF view = photo.adjusted(1.4 * u, 1.4 * u, -1.4 * u, -1.4 * u);
    QLinearGradient sky(view.topLeft(), view.bottomLeft());
    sky.setColorAt(0, look.highlighted ? QColor(120, 180, 255) : QColor(70, 130, 210));
    sky.setColorAt(1, look.highlighted ? QColor(200, 226, 255) : QColor(150, 190, 235));
    p.setBrush(sky);
    p.drawRect(view);
    p.save();
    // The clip lets the hills start beyond the view without spilling onto the white frame.
    p.setClipRect(view);
    p.setBrush(look.highlighted ? QColor(255, 224, 90) : QColor(244, 196, 60));
    p.drawEllipse(QPointF(view.right() - 3 * u, view.top() + 2.6 * u), 1.5 * u, 1.5 * u);
    p.setBrush(look.highlighted ? QColor(60, 170, 90) : QColor(40, 130, 70));
    p.drawPolygon(QPolygonF{QPointF(view.left() - u, view.bottom() + u),
                            QPointF(view.left() + 4 * u, view.top() + 3.5 * u),
                            QPointF(view.left() + 8 * u, view.bottom() + u)});
    p.setBrush(look.highlighted ? QColor(40, 140, 80) : QColor(28, 100, 56));
    p.drawPolygon(QPolygonF{QPointF(view.left() + 4.5 * u, view.bottom() + u),
                            QPointF(view.left() + 8.5 * u, view.top() + 5 * u),
                            QPointF(view.right() + u, view.bottom() + u)});
    p.restore();
    // A gold badge with an arrow down: saved to disk.
    const QPointF badge(a.left() + 15.5 * u, a.top() + 15.5 * u);
    p.setBrush(QColor(0, 0, 0, 120));
    // A dark disc offset down and to the right serves as the badge's drop shadow.
    p.drawEllipse(badge + QPointF(0.3 * u, 0.5 * u), 4.3 * u, 4.3 * u);
    QRadialGradient gold(badge - QPointF(u, u), 5 * u);
    gold.setColorAt(0, look.highlighted ? QColor(255, 236, 170) : QColor(250, 214, 120));
    gold.setColorAt(1, look.highlighted ? QColor(236, 160, 40) : QColor(196, 130, 30));
    p.setBrush(gold);
    p.setPen(QPen(QColor(80, 46, 8), 0.5 * u));
    p.drawEllipse(badge, 4.2 * u, 4.2 * u);
    QPainterPath arrow;
    // The shaft and the arrow head are separate subpaths of one path, stroked together.
    arrow.moveTo(badge + QPointF(0, -2.4 * u));
    arrow.lineTo(badge + QPointF(0, 2.0 * u));
    arrow.moveTo(badge + QPointF(-1.9 * u, 0.2 * u));
    arrow.lineTo(badge + QPointF(0, 2.2 * u));
    arrow.lineTo(badge + QPointF(1.9 * u, 0.2 * u));
    p.setPen(QPen(QColor(60, 30, 4), 1.1 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
}

void drawButton(QPainter& p, Button button, QSizeF s, const Look& look)
{
    const double w = s.width();
    const double h = s.height();
    // The widest glow stroke is 3.2 wide, so 1.6 of it lies outside the path; a margin of 1.8
    // keeps it inside the image.
    const double m = 1.8;  // room for the glow
    const QRectF r(m, m, w - 2 * m, h - 2 * m);
    switch (button) {
    case Button::Close:
    case Button::Minimise: {
        // The corner radius is taken from the full size, not from r.
        drawBody(p, roundedPath(r, std::min(w, h) * 0.26), look);
        const QPointF c = r.center();
        // A fifth of the inner side: in a 22-pixel button r is 18.4 wide, so k is 3.68 and the
        // cross spans 7.36 pixels.
        const double k = std::min(r.width(), r.height()) * 0.2;
        QPainterPath icon;
        if (button == Button::Close) {
            icon.moveTo(c + QPointF(-k, -k));
            icon.lineTo(c + QPointF(k, k));
            icon.moveTo(c + QPointF(k, -k));
            icon.lineTo(c + QPointF(-k, k));
        } else {
            icon.moveTo(c + QPointF(-k * 1.2, k * 0.9));
            icon.lineTo(c + QPointF(k * 1.2, k * 0.9));
        }
        drawIconStroke(p, icon, std::min(w, h) * 0.1, look);
        break;
    }
    case Button::Previous:
    case Button::Next: {
        QPainterPath disc;
        disc.addEllipse(r);
        drawBody(p, disc, look);
        const QPointF c = r.center();
        const double k = std::min(r.width(), r.height()) * 0.2;
        // dir mirrors the triangle: its tip sits 1.25·k right of centre for Next and left of
        // centre for Previous.
        const double dir = button == Button::Next ? 1 : -1;
        QPainterPath arrow;
        arrow.moveTo(c + QPointF(dir * k * 1.25, 0));
        arrow.lineTo(c + QPointF(-dir * k * 0.75, -k * 1.15));
        arrow.lineTo(c + QPointF(-dir * k * 0.75, k * 1.15));
        arrow.closeSubpath();
        drawIconFill(p, arrow, look);
        break;
    }
    case Button::Export: {
        drawBody(p, roundedPath(r, std::min(w, h) * 0.24), look);
        // The picture icon takes 72% of the inner square, centred.
        const double side = std::min(r.width(), r.height()) * 0.72;
        drawPictureIcon(p, QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), look);
        break;
    }
    case Button::Print:
    case Button::Wide: {
        // The min keeps the radius at most half the width; at 120 × 30 it is 9.6.
        const QPainterPath body = roundedPath(r, std::min(h * 0.32, w / 2));
        drawBody(p, body, look);
        const QRectF well = drawIconWell(p, r, look);
        if (button == Button::Print) {
            // Trims 6% off each side and 4% off the top of the well to fit the printer drawing.
            drawPrinter(p, well.adjusted(well.width() * 0.06, well.width() * 0.04, -well.width() * 0.06, 0),
                        look);
        } else {
            const QPointF c = well.center();
            const double k = well.width() * 0.2;
            QPainterPath play;
            play.moveTo(c + QPointF(k * 1.1, 0));
            play.lineTo(c + QPointF(-k * 0.7, -k));
            play.lineTo(c + QPointF(-k * 0.7, k));
            play.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(look.highlighted ? kAmber : withAlpha(kGold, 200));
            p.drawPath(play);
        }
        // A hairline between the icon and the caption.
        p.setPen(QPen(withAlpha(look.highlighted ? kAmber : kGold, look.highlighted ? 120 : 60), 0.8));
        // The hairline sits 3 pixels right of the well and spans the middle half of the body's
        // height.
        p.drawLine(QPointF(well.right() + 3, r.top() + r.height() * 0.25),
                   QPointF(well.right() + 3, r.bottom() - r.height() * 0.25));
        break;
    }
    }
}

QSize designSize(Button button)
{
    // Matches the sizes the header gives for each button; the final return is reached only with a
    // value outside the enumerators.
    switch (button) {
    case Button::Close:
    case Button::Minimise:
        return {22, 22};
    case Button::Previous:
    case Button::Next:
    case Button::Export:
        return {32, 32};
    case Button::Print:
        return {120, 30};
    case Button::Wide:
        return {121, 33};
    }
    return {32, 32};
}

QString buttonName(Button button)
{
    // Gives the stem for stored picture names; Wide breaks out to the shared return after the
    // switch.
    switch (button) {
    case Button::Close:
        return u"close"_s;
    case Button::Minimise:
        return u"minimise"_s;
    case Button::Previous:
        return u"previous"_s;
    case Button::Next:
        return u"next"_s;
    case Button::Print:
        return u"print"_s;
    case Button::Export:
        return u"export"_s;
    case Button::Wide:
        break;
    }
    return u"wide"_s;
}

}  // namespace

QImage backdrop(QSize size, int columnWidth)
{
    if (size.isEmpty()) {
        size = QSize(797, 598);
    }
    // The window and every capture of a cover show the same picture: it is read once.
    QString name = stored::sizedName(u"backdrop"_s, size);
    // The column width joins the name only when it is given, so backdrops with different columns
    // are never stored under one name.
    if (columnWidth > 0) {
        name += u"-column%1"_s.arg(columnWidth);
    }
    // The backdrop is passed Keep::ForTheRun; the top bar and the buttons use the default.
    return stored::picture(
        name, [size, columnWidth] { return drawBackdrop(size, columnWidth); }, stored::Keep::ForTheRun);
}

QImage topBar(QSize size)
{
    if (size.isEmpty()) {
        size = QSize(689, 32);
    }
    return stored::picture(stored::sizedName(u"top-bar"_s, size), [size] { return drawTopBar(size); });
}

QImage buttonPicture(Button button, bool highlighted, QSize size)
{
    if (size.isEmpty()) {
        size = designSize(button);
    }
    // The "-lit" suffix keeps highlighted and normal pictures under separate names.
    const QString stem = u"button-"_s + buttonName(button) + (highlighted ? u"-lit"_s : QString());
    return stored::picture(stored::sizedName(stem, size), [button, highlighted, size] {
        // Only the close button is built with danger set; supersampled calls drawButton with a
        // painter and a size s.
        const Look look{highlighted, button == Button::Close};
        return supersampled(size, [&](QPainter& p, QSizeF s) { drawButton(p, button, s, look); });
    });
}

}  // namespace pochetto::artwork
