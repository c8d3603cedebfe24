/*
 * Draws the main window's own pictures: the animated logo and the flags, each in a large and a
 * small size. Each public function builds a key and hands stored::picture that key with a lambda
 * that draws the picture through supersampled. Flag codes go through flagFor, which knows FR, ES,
 * GB and BE; any other code gives a null QImage before a key is made. A logo frame's phase is its
 * index divided by kLogoFrameCount, so it runs from 0 up to just under 1.
 */
#include "window/window_artwork.h"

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

namespace {

// ---- Logo -----------------------------------------------------------------------------------

QImage drawLogoFrame(double phase)
{
    const QSize size(87, 135);
    return supersampled(
        size,
        [phase](QPainter& p, QSizeF s) {
            const double w = s.width();
            // The halo's radius is 32 × 1.45 = 46.4, about as far as the reel centre sits from the
            // top.
            const QPointF centre(w / 2, 46);
            const double r = 32;
            QRadialGradient halo(centre, r * 1.45);
            halo.setColorAt(0, withAlpha(kAmber, 70));
            halo.setColorAt(0.65, withAlpha(kAmber, 24));
            halo.setColorAt(1, withAlpha(kAmber, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(centre, r * 1.45, r * 1.45);
            // The phase from 0 up to just under 1 becomes a value from 0 up to just under 72 for
            // drawReel.
            drawReel(p, centre, r, phase * 72);

            // The name, in gold, with a glint that runs across it once a turn.
            const QString name = u"Pochetto"_s;
            const QFont font = fittingFont(name, w - 6, 17, true);
            const QPainterPath word = centredText(name, font, QRectF(0, 87, w, 22));
            p.setBrush(QColor(0, 0, 0, 170));
            // The shadow is the same word path, offset by (0.8, 1.2) in translucent black and
            // painted before the gold.
            p.drawPath(word.translated(0.8, 1.2));
            QLinearGradient gold(0, 89, 0, 105);
            gold.setColorAt(0, QColor(255, 246, 214));
            gold.setColorAt(0.5, kAmber);
            gold.setColorAt(1, QColor(206, 140, 40));
            p.setBrush(gold);
            p.setPen(QPen(QColor(80, 46, 8, 200), 0.5));
            p.drawPath(word);
            // At phase 0, x is -24, so the glint's polygon (x - 12 to x + 10) lies wholly left of
            // the picture. If w is 87, x reaches 111 when the phase is about 0.59, past the right
            // edge. The glint therefore crosses during roughly the first 59 % of the frames and
            // stays out of sight for the rest.
            const double x = -24 + phase * 1.7 * (w + 48);
            p.save();
            // Clipped to the word, so the glint lights only the letters.
            p.setClipPath(word);
            QLinearGradient glint(x - 9, 0, x + 9, 0);
            glint.setColorAt(0, QColor(255, 255, 255, 0));
            glint.setColorAt(0.5, QColor(255, 255, 255, 230));
            glint.setColorAt(1, QColor(255, 255, 255, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glint);
            p.drawPolygon(QPolygonF{QPointF(x - 6, 86), QPointF(x + 10, 86), QPointF(x + 4, 112),
                                    QPointF(x - 12, 112)});
            p.restore();

            // A strip of film running under the name, one frame per turn of the reel.
            const QRectF strip(3, 114, w - 6, 15);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 110));
            p.drawRoundedRect(strip.translated(0.6, 1), 2, 2);
            p.setBrush(QColor(14, 20, 38));
            p.setPen(QPen(withAlpha(kGold, 200), 0.8));
            p.drawRoundedRect(strip, 2, 2);
            const double pitch = 14;
            // At phase 1 the cells would have moved one whole pitch left, which looks just like
            // phase 0, so the loop from the last frame to the first is seamless.
            const double shift = -phase * pitch;
            p.save();
            p.setClipRect(strip.adjusted(0.8, 0.8, -0.8, -0.8));
            // Starting one pitch before the left edge and running one pitch past the right edge
            // keeps partly visible cells at both ends after the shift. The clip set just before
            // trims them to the strip's inside.
            for (double fx = strip.left() + shift - pitch; fx < strip.right() + pitch; fx += pitch) {
                const QRectF cell(fx + 2, strip.top() + 4, pitch - 4, strip.height() - 8);
                QLinearGradient lit(cell.topLeft(), cell.bottomRight());
                lit.setColorAt(0, QColor(255, 222, 150));
                lit.setColorAt(1, QColor(214, 120, 44));
                p.setBrush(lit);
                p.setPen(Qt::NoPen);
                p.drawRoundedRect(cell, 0.8, 0.8);
            }
            // The holes are spaced at a third of the pitch and use the same shift, so they move
            // with the cells. The bottom row sits 2.8 up, and with holes 1.6 tall it ends 1.2
            // above the edge, matching the top row's 1.2.
            drawPerforations(p, strip.left(), strip.right(), strip.top() + 1.2, QSizeF(2.2, 1.6), pitch / 3,
                             shift, QColor(200, 210, 235, 200));
            drawPerforations(p, strip.left(), strip.right(), strip.bottom() - 2.8, QSizeF(2.2, 1.6),
                             pitch / 3, shift, QColor(200, 210, 235, 200));
            p.restore();
        },
        3);
}

// ---- Flags ----------------------------------------------------------------------------------

enum class Flag { France, Spain, UnitedKingdom, Netherlands, None };

Flag flagFor(const QString& code)
{
    // Trimmed and upper-cased, so " fr" and "Fr" both match "FR".
    const QString c = code.trimmed().toUpper();
    if (c == u"FR") {
        return Flag::France;
    }
    if (c == u"ES") {
        return Flag::Spain;
    }
    if (c == u"GB") {
        return Flag::UnitedKingdom;
    }
    if (c == u"BE") {
        return Flag::Netherlands;
    }
    return Flag::None;
}

void drawUnionJack(QPainter& p, QRectF r)
{
    // Drawn on the flag's own grid: 60 units wide, the saltires from corner to corner and the
    // red saltire set off the centre line, as on the real flag.
    const double W = 60;
    // The grid is 60 units wide, and H follows the rectangle's shape. A single scale, r.width() /
    // 60, is used on both axes, so H units fill exactly r.height(): a 59 × 39.33 rectangle gives H
    // = 40.
    const double H = 60 * r.height() / r.width();
    const QPointF c(W / 2, H / 2);
    p.save();
    p.setClipRect(r);
    p.translate(r.topLeft());
    p.scale(r.width() / W, r.width() / W);
    p.fillRect(QRectF(0, 0, W, H), QColor(1, 33, 105));
    const QColor red(200, 16, 46);
    QPainterPath saltire;
    saltire.moveTo(0, 0);
    saltire.lineTo(W, H);
    saltire.moveTo(W, 0);
    saltire.lineTo(0, H);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(saltire);
    QPainterPath counterchange;
    // Each triangle holds one half of one saltire arm, taken in turn round the centre. The red
    // pen, 4 wide and clipped to them, shows only 2 units, all on one side of each diagonal.
    counterchange.addPolygon(QPolygonF{c, QPointF(0, c.y()), QPointF(0, 0)});
    counterchange.addPolygon(QPolygonF{c, QPointF(c.x(), 0), QPointF(W, 0)});
    counterchange.addPolygon(QPolygonF{c, QPointF(W, c.y()), QPointF(W, H)});
    counterchange.addPolygon(QPolygonF{c, QPointF(c.x(), H), QPointF(0, H)});
    p.save();
    p.setClipPath(counterchange, Qt::IntersectClip);
    p.setPen(QPen(red, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(saltire);
    p.restore();
    // The cross is drawn after the saltires so that it covers them: white 10 wide, then red 6
    // wide, which leaves a white border of 2 on each side.
    p.fillRect(QRectF(c.x() - 5, 0, 10, H), Qt::white);
    p.fillRect(QRectF(0, c.y() - 5, W, 10), Qt::white);
    p.fillRect(QRectF(c.x() - 3, 0, 6, H), red);
    p.fillRect(QRectF(0, c.y() - 3, W, 6), red);
    p.restore();
}

// The Spanish arms reduced to what reads at this size: crown, quartered shield, two pillars.
void drawSpanishArms(QPainter& p, QPointF centre, double height)
{
    // Every measure of the arms is in tenths of their height and relative to their centre.
    const double u = height / 10;
    p.save();
    p.translate(centre);
    const QColor red(170, 21, 27);
    const QColor gold(241, 191, 0);
    const QColor dark(90, 20, 10);
    p.setPen(QPen(dark, u * 0.25));
    // Pillars.
    for (double side : {-1.0, 1.0}) {
        // The pillars stand at ±3.4 tenths, outside the shield's ±2.2, so they frame it without
        // overlapping.
        const QRectF column(side * 3.4 * u - 0.55 * u, -2.4 * u, 1.1 * u, 6.2 * u);
        p.setBrush(QColor(236, 236, 236));
        p.drawRect(column);
        p.setBrush(gold);
        p.drawRect(
            QRectF(column.left() - 0.3 * u, column.top() - 0.6 * u, column.width() + 0.6 * u, 0.6 * u));
        p.drawRect(QRectF(column.left() - 0.3 * u, column.bottom(), column.width() + 0.6 * u, 0.6 * u));
        p.setBrush(red);
        p.drawRect(QRectF(column.left() - 0.5 * u, 0.4 * u, column.width() + 1.0 * u, 0.7 * u));
    }
    // Shield, quartered.
    QPainterPath shield;
    shield.moveTo(-2.2 * u, -3.2 * u);
    shield.lineTo(2.2 * u, -3.2 * u);
    shield.lineTo(2.2 * u, 1.6 * u);
    shield.quadTo(2.2 * u, 4.2 * u, 0, 4.4 * u);
    shield.quadTo(-2.2 * u, 4.2 * u, -2.2 * u, 1.6 * u);
    shield.closeSubpath();
    p.save();
    p.setClipPath(shield);
    // The clip to the shield path rounds off the four quarters' rectangles at the shield's base.
    p.fillRect(QRectF(-2.2 * u, -3.2 * u, 2.2 * u, 2.6 * u), red);
    p.fillRect(QRectF(0, -3.2 * u, 2.2 * u, 2.6 * u), QColor(245, 242, 236));
    p.fillRect(QRectF(-2.2 * u, -0.6 * u, 2.2 * u, 5 * u), gold);
    for (int i = 0; i < 2; ++i) {
        p.fillRect(QRectF(-1.75 * u + i * 0.95 * u, -0.6 * u, 0.45 * u, 5 * u), red);
    }
    p.fillRect(QRectF(0, -0.6 * u, 2.2 * u, 5 * u), red);
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(-1.1 * u, -1.9 * u), 0.55 * u, 0.55 * u);
    p.setBrush(QColor(120, 40, 120));
    p.drawEllipse(QPointF(1.1 * u, -1.9 * u), 0.55 * u, 0.55 * u);
    p.setPen(QPen(gold, 0.3 * u));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(1.1 * u, 1.2 * u), 0.6 * u, 0.6 * u);
    p.restore();
    p.setPen(QPen(dark, u * 0.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shield);
    // Crown.
    QPainterPath crown;
    crown.moveTo(-2.2 * u, -3.4 * u);
    crown.lineTo(-2.5 * u, -5.2 * u);
    crown.lineTo(-1.2 * u, -4.3 * u);
    crown.lineTo(0, -5.6 * u);
    crown.lineTo(1.2 * u, -4.3 * u);
    crown.lineTo(2.5 * u, -5.2 * u);
    crown.lineTo(2.2 * u, -3.4 * u);
    crown.closeSubpath();
    p.setBrush(gold);
    p.setPen(QPen(dark, u * 0.25));
    p.drawPath(crown);
    p.restore();
}

void drawFlag(QPainter& p, Flag flag, QRectF r, bool withArms)
{
    const double w = r.width();
    const double h = r.height();
    switch (flag) {
    case Flag::France:
        p.fillRect(QRectF(r.left(), r.top(), w / 3, h), QColor(0, 85, 164));
        p.fillRect(QRectF(r.left() + w / 3, r.top(), w / 3, h), Qt::white);
        p.fillRect(QRectF(r.left() + 2 * w / 3, r.top(), w / 3, h), QColor(239, 65, 53));
        break;
    case Flag::Spain:
        p.fillRect(r, QColor(170, 21, 27));
        // The yellow band takes the middle half of the height, leaving red quarters above and
        // below.
        p.fillRect(QRectF(r.left(), r.top() + h / 4, w, h / 2), QColor(241, 191, 0));
        if (withArms) {
            // The arms sit a third of the way across and 1 % of the height below the middle, and
            // are 40 % of the flag's height tall.
            drawSpanishArms(p, QPointF(r.left() + w / 3, r.top() + h / 2 + h * 0.01), h * 0.4);
        }
        break;
    case Flag::UnitedKingdom:
        drawUnionJack(p, r);
        break;
    case Flag::Netherlands:
        p.fillRect(QRectF(r.left(), r.top(), w, h / 3), QColor(174, 28, 40));
        p.fillRect(QRectF(r.left(), r.top() + h / 3, w, h / 3), Qt::white);
        p.fillRect(QRectF(r.left(), r.top() + 2 * h / 3, w, h / 3), QColor(33, 70, 139));
        break;
    case Flag::None:
        break;
    }
}

QImage drawLargeFlag(const QString& code)
{
    const Flag flag = flagFor(code);
    if (flag == Flag::None) {
        // Unknown codes give a null image without drawing anything.
        return {};
    }
    return supersampled(QSize(65, 57), [flag](QPainter& p, QSizeF s) {
        const double width = s.width() - 6;
        // The flag is 6 narrower than the picture (3 on each side) and two-thirds as tall as it is
        // wide, centred vertically then raised by 1. For a 65 × 57 picture: 59 wide, 39.33 tall,
        // top at about 7.83.
        const QRectF r(3, (s.height() - width * 2 / 3) / 2 - 1, width, width * 2 / 3);
        // A soft shadow under the flag.
        p.setPen(Qt::NoPen);
        // Three layers, all offset by (0.8, 1.6): the widest (i = 3) is the faintest at alpha 28,
        // then 42, then 56 for the innermost, so the shadow darkens towards the flag.
        for (int i = 3; i >= 1; --i) {
            p.setBrush(QColor(0, 0, 0, 28 + (3 - i) * 14));
            p.drawRoundedRect(r.translated(0.8, 1.6).adjusted(-i * 0.6, -i * 0.6, i * 0.6, i * 0.6),
                              2 + i * 0.6, 2 + i * 0.6);
        }
        const QPainterPath outline = roundedPath(r, 1.6);
        p.save();
        // Clipping to the rounded outline gives the stripes and both gradients the flag's rounded
        // corners.
        p.setClipPath(outline);
        drawFlag(p, flag, r, true);
        // A gentle fold, as if the cloth moved.
        QLinearGradient fold(r.topLeft(), r.topRight());
        fold.setColorAt(0, QColor(255, 255, 255, 50));
        fold.setColorAt(0.3, QColor(0, 0, 0, 24));
        fold.setColorAt(0.6, QColor(255, 255, 255, 34));
        fold.setColorAt(1, QColor(0, 0, 0, 40));
        p.fillRect(r, fold);
        QLinearGradient light(r.topLeft(), r.bottomLeft());
        light.setColorAt(0, QColor(255, 255, 255, 40));
        light.setColorAt(0.5, QColor(255, 255, 255, 0));
        light.setColorAt(1, QColor(0, 0, 0, 30));
        p.fillRect(r, light);
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 90), 0.5));
        // A faint light line inset by 0.6 goes inside the dark outline, which is drawn last so
        // that it stays on top.
        p.drawPath(roundedPath(r.adjusted(0.6, 0.6, -0.6, -0.6), 1.2));
        p.setPen(QPen(QColor(10, 14, 30, 200), 0.8));
        p.drawPath(outline);
    });
}

QImage drawSmallFlag(const QString& code)
{
    const Flag flag = flagFor(code);
    if (flag == Flag::None) {
        return {};
    }
    return supersampled(QSize(16, 12), [flag](QPainter& p, QSizeF s) {
        const QRectF r(0, 0, s.width(), s.height());
        // At 16 × 12 the Spanish arms are left out.
        drawFlag(p, flag, r, false);
        p.setPen(QPen(QColor(0, 0, 0, 110), 1));
        p.setBrush(Qt::NoBrush);
        // Inset by half a pixel so that the 1-wide pen falls whole inside the picture.
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

}  // namespace

std::vector<QImage> logoFrames()
{
    return frames(u"logo"_s, kLogoFrameCount, drawLogoFrame);
}

QImage logoFrame(int index)
{
    // An index equal to kLogoFrameCount wraps to 0. A negative index stays negative, because %
    // keeps the sign of its left side.
    index %= kLogoFrameCount;
    // The key carries the wrapped index, and the drawing lambda gets the matching phase.
    return stored::picture(u"logo-"_s + QString::number(index),
                           [index] { return drawLogoFrame(double(index) / kLogoFrameCount); });
}

QImage largeFlag(const QString& code)
{
    // Unknown codes stop here, before any key is built or any drawing is asked for.
    if (flagFor(code) == Flag::None) {
        return {};
    }
    // The key upper-cases the code, so "fr" and "FR" share one stored picture.
    return stored::picture(u"flag-large-"_s + code.toUpper(), [&code] { return drawLargeFlag(code); });
}

QImage smallFlag(const QString& code)
{
    if (flagFor(code) == Flag::None) {
        return {};
    }
    return stored::picture(u"flag-small-"_s + code.toUpper(), [&code] { return drawSmallFlag(code); });
}

}  // namespace pochetto::artwork
