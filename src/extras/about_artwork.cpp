/*
 * Paints the about box's animation frames. drawAboutFrame paints one frame for a given phase: a
 * lit backdrop and projector beam, a film strip of lit cells with perforations, then a disc and a
 * cassette over it. aboutFrames hands that painter to the shared frames helper with a count of 10.
 * The phase drives three motions at once: the strip shifts by phase times its 30-unit pitch, the
 * disc turns by phase times 180 degrees, and the cassette hubs turn by phase times 60 degrees.
 */
#include "extras/about_artwork.h"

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

// ---- About box and web animations -----------------------------------------------------------

void drawDisc(QPainter& p, QPointF c, double r, double angle)
{
    // A translucent copy offset down and right is drawn first, so it shows as a shadow under the
    // disc.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawEllipse(c + QPointF(1.5, 2.5), r, r);
    QRadialGradient silver(c - QPointF(r * 0.3, r * 0.4), r * 1.4);
    silver.setColorAt(0, QColor(238, 242, 250));
    silver.setColorAt(0.6, QColor(168, 178, 198));
    silver.setColorAt(1, QColor(110, 120, 144));
    p.setBrush(silver);
    p.drawEllipse(c, r, r);
    // The rainbow of the data side, turning with the disc; its pattern repeats every half turn.
    QConicalGradient rainbow(c, angle);
    const QColor hues[] = {QColor(255, 90, 130, 20), QColor(255, 200, 60, 110), QColor(80, 230, 150, 90),
                           QColor(60, 150, 255, 120), QColor(190, 90, 255, 90)};
    // Eleven stops cycle the five hues twice over the circle, and stop 1.0 takes hues[0] like stop
    // 0, so the sweep has no seam where it closes.
    for (int k = 0; k <= 10; ++k) {
        rainbow.setColorAt(k / 10.0, hues[k % 5]);
    }
    p.setBrush(rainbow);
    p.drawEllipse(c, r * 0.97, r * 0.97);
    QPainterPath grooves;
    // Thin rings at 0.45 r and then every 0.1 r below 0.95 r, stroked faintly over the rainbow as
    // grooves.
    for (double k = 0.45; k < 0.95; k += 0.1) {
        grooves.addEllipse(c, r * k, r * k);
    }
    p.setPen(QPen(QColor(255, 255, 255, 26), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(grooves);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 226, 238, 200));
    // The three filled circles shrink toward the centre: a clear ring, the hub and the dark hole.
    p.drawEllipse(c, r * 0.33, r * 0.33);
    p.setBrush(QColor(150, 160, 182));
    p.drawEllipse(c, r * 0.24, r * 0.24);
    p.setBrush(kInk);
    p.drawEllipse(c, r * 0.11, r * 0.11);
    p.setPen(QPen(QColor(255, 255, 255, 120), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - 0.4, r - 0.4);
}

void drawCassette(QPainter& p, QRectF box, double angle)
{
    // Every measurement below is in units of the box width over 88, so the cassette keeps its
    // proportions at any box size.
    const double u = box.width() / 88;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(box.translated(1.5, 2.5), 4 * u, 4 * u);
    QLinearGradient shell(box.topLeft(), box.bottomLeft());
    shell.setColorAt(0, QColor(52, 56, 66));
    shell.setColorAt(1, QColor(14, 15, 20));
    p.setBrush(shell);
    p.setPen(QPen(QColor(90, 96, 110), 0.8));
    p.drawRoundedRect(box, 4 * u, 4 * u);
    // Label.
    const QRectF label(box.left() + 6 * u, box.top() + 4 * u, box.width() - 12 * u, 17 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    p.drawRoundedRect(label, 1.5 * u, 1.5 * u);
    p.setBrush(kGold);
    p.drawRect(QRectF(label.left(), label.bottom() - 4 * u, label.width(), 2 * u));
    p.setBrush(QColor(190, 40, 40));
    p.drawRect(QRectF(label.left(), label.bottom() - 2 * u, label.width(), 2 * u));
    p.setFont(artFont(8.5 * u, true));
    p.setPen(kNight);
    p.drawText(QRectF(label.left(), label.top(), label.width(), label.height() - 4 * u), Qt::AlignCenter,
               u"POCHETTO"_s);
    // Window with the two reels and the tape between them.
    const QRectF window(box.left() + 18 * u, box.top() + 25 * u, box.width() - 36 * u, 18 * u);
    p.setBrush(QColor(8, 10, 16));
    p.setPen(QPen(QColor(110, 116, 130), 0.7));
    p.drawRoundedRect(window, 3 * u, 3 * u);
    const QPointF left(window.left() + 12 * u, window.center().y());
    const QPointF right(window.right() - 12 * u, window.center().y());
    p.save();
    // The clip keeps the tape rolls inside the window; the supply roll at 11 u would otherwise
    // spill over the window's 18 u height.
    p.setClipRect(window.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 36, 22));
    p.drawEllipse(left, 11 * u, 11 * u);  // more tape on the supply reel
    p.drawEllipse(right, 7.5 * u, 7.5 * u);
    p.restore();
    for (const QPointF& hub : {left, right}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 236, 240));
        p.drawEllipse(hub, 4.4 * u, 4.4 * u);
        p.setBrush(QColor(20, 20, 26));
        p.drawEllipse(hub, 2.4 * u, 2.4 * u);
        p.setBrush(QColor(236, 236, 240));
        // Six dots spaced 60 degrees apart, so turning the hub by 60 degrees gives the same
        // picture again.
        for (int i = 0; i < 6; ++i) {
            const double a = (angle + i * 60.0) * kPi / 180.0;
            const QPointF tip = hub + QPointF(std::cos(a), std::sin(a)) * 2.4 * u;
            p.drawEllipse(tip, 0.8 * u, 0.8 * u);
        }
    }
    // Lower edge where the tape runs.
    QPainterPath lip;
    // A trapezoid along the bottom edge, 7 u high, with the tape line drawn just above the bottom.
    lip.moveTo(box.left() + 14 * u, box.bottom());
    lip.lineTo(box.left() + 18 * u, box.bottom() - 7 * u);
    lip.lineTo(box.right() - 18 * u, box.bottom() - 7 * u);
    lip.lineTo(box.right() - 14 * u, box.bottom());
    p.setBrush(QColor(30, 32, 40));
    p.setPen(QPen(QColor(80, 86, 100), 0.6));
    p.drawPath(lip);
    p.setPen(QPen(QColor(58, 36, 22), 1.2 * u));
    p.drawLine(QPointF(box.left() + 16 * u, box.bottom() - 1 * u),
               QPointF(box.right() - 16 * u, box.bottom() - 1 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 126, 140));
    for (const QPointF& screw :
         {box.topLeft() + QPointF(3 * u, 3 * u), box.topRight() + QPointF(-3 * u, 3 * u),
          box.bottomLeft() + QPointF(3 * u, -3 * u), box.bottomRight() + QPointF(-3 * u, -3 * u)}) {
        p.drawEllipse(screw, 1.1 * u, 1.1 * u);
    }
}

QImage drawAboutFrame(double phase)
{
    // 243 x 85 pixels at 15 twips a pixel is the 3645 x 1275 twips the header gives.
    const QSize size(243, 85);
    const QImage art = supersampled(
        size,
        [phase](QPainter& p, QSizeF s) {
            const double w = s.width();
            const double h = s.height();
            QRadialGradient hall(QPointF(w * 0.5, h * 0.35), w * 0.65);
            hall.setColorAt(0, QColor(34, 52, 104));
            hall.setColorAt(0.55, QColor(10, 16, 38));
            hall.setColorAt(1, QColor(0, 0, 0));
            p.fillRect(QRectF(0, 0, w, h), hall);
            // Beam of the projector from the top right corner.
            QPainterPath beam;
            beam.moveTo(w + 10, -10);
            beam.lineTo(w * 0.25, h);
            beam.lineTo(w * 0.62, h);
            beam.closeSubpath();
            QLinearGradient beamFade(QPointF(w, 0), QPointF(w * 0.4, h));
            beamFade.setColorAt(0, withAlpha(kAmber, 60));
            beamFade.setColorAt(1, withAlpha(kAmber, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(beamFade);
            p.drawPath(beam);

            // A film strip running across, one frame per loop.
            const QRectF strip(-2, 23, w + 4, 38);
            p.setBrush(QColor(0, 0, 0, 120));
            p.drawRect(strip.translated(0, 2));
            p.setBrush(QColor(16, 14, 20));
            p.setPen(QPen(QColor(80, 74, 90), 0.6));
            p.drawRect(strip);
            const double pitch = 30;
            // The strip moves left as the phase grows; if the phase spans 0 to 1, it moves one
            // pitch, and the last frame leads into the first.
            const double shift = -phase * pitch;
            p.save();
            p.setClipRect(strip);
            // Starting one pitch left of the shift and running one pitch past the right edge,
            // cells are drawn wherever they overlap the clipped strip.
            for (double x = shift - pitch; x < w + pitch; x += pitch) {
                const QRectF cell(x + 3, strip.top() + 8, pitch - 6, strip.height() - 16);
                QLinearGradient lit(cell.topLeft(), cell.bottomRight());
                lit.setColorAt(0, QColor(255, 226, 160));
                lit.setColorAt(0.6, QColor(232, 138, 58));
                lit.setColorAt(1, QColor(120, 40, 30));
                p.setPen(Qt::NoPen);
                p.setBrush(lit);
                p.drawRoundedRect(cell, 1.5, 1.5);
                // A horizon in each frame: a little landscape on the film.
                p.setBrush(QColor(60, 24, 30, 170));
                p.drawPolygon(
                    QPolygonF{QPointF(cell.left(), cell.bottom()),
                              QPointF(cell.left() + cell.width() * 0.35, cell.top() + cell.height() * 0.55),
                              QPointF(cell.left() + cell.width() * 0.6, cell.top() + cell.height() * 0.75),
                              QPointF(cell.left() + cell.width() * 0.8, cell.top() + cell.height() * 0.5),
                              QPointF(cell.right(), cell.bottom())});
            }
            // Perforations get the same shift and a quarter of the pitch as their step, so they
            // move with the frames, four to each frame.
            drawPerforations(p, strip.left(), strip.right(), strip.top() + 2.5, QSizeF(3.6, 3), pitch / 4,
                             shift, QColor(214, 220, 236, 220));
            drawPerforations(p, strip.left(), strip.right(), strip.bottom() - 5.5, QSizeF(3.6, 3), pitch / 4,
                             shift, QColor(214, 220, 236, 220));
            p.restore();

            // A half turn per cycle matches the rainbow's half-turn repeat, and the cassette's 60
            // degrees matches the hub's six-fold dots; over a phase of 0 to 1 both end where they
            // started.
            drawDisc(p, QPointF(50, h / 2), 34, phase * 180);
            drawCassette(p, QRectF(146, 15, 88, 54), phase * 60);
        },
        3);
    // Conversion to RGB32 drops any alpha, so each frame is opaque.
    return art.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

std::vector<QImage> aboutFrames()
{
    return frames(u"about"_s, 10, drawAboutFrame);
}

}  // namespace pochetto::artwork
