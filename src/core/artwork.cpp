#include "core/artwork.h"

#include "core/noise.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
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

constexpr double kPi = std::numbers::pi;

// The colours of a cinema hall before the film starts: night blues and warm gold.
const QColor kInk(5, 8, 18);
const QColor kNight(12, 20, 44);
const QColor kNavy(26, 42, 86);
const QColor kGold(226, 172, 66);
const QColor kAmber(255, 206, 112);
const QColor kCream(252, 244, 226);

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(std::clamp(alpha, 0, 255));
    return colour;
}

QColor blend(const QColor& a, const QColor& b, double t)
{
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

// Small pictures are drawn at four times their size and reduced: thin lines, diagonals and
// tiny shapes stay clean at 16 or 22 pixels, where direct antialiasing smears them.
QImage supersampled(QSize size, const std::function<void(QPainter&, QSizeF)>& draw, int factor = 4)
{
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
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A row of film perforations between x0 and x1, shifted by `offset` along the row.
void drawPerforations(QPainter& p, double x0, double x1, double top, QSizeF hole, double pitch, double offset,
                      const QColor& colour)
{
    p.save();
    p.setClipRect(QRectF(x0, top - 1, x1 - x0, hole.height() + 2));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double start = x0 - pitch + std::fmod(offset, pitch);
    for (double x = start; x < x1 + pitch; x += pitch) {
        p.drawRoundedRect(QRectF(QPointF(x, top), hole), hole.width() * 0.25, hole.height() * 0.25);
    }
    p.restore();
}

// The same, standing: perforations down a column.
void drawPerforationColumn(QPainter& p, double left, double y0, double y1, QSizeF hole, double pitch,
                           const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (double y = y0; y + hole.height() <= y1; y += pitch) {
        p.drawRoundedRect(QRectF(QPointF(left, y), hole), hole.width() * 0.25, hole.width() * 0.25);
    }
}

// A film reel seen face on, turned by `angle` degrees: a gold rim, five windows and a hub.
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
        const double a = (angle + i * 120.0) * kPi / 180.0;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.115, r * 0.025, r * 0.025);
    }

    // A fixed light catching the rim, top left.
    QPen shine(QColor(255, 255, 255, 150), r * 0.05, Qt::SolidLine, Qt::RoundCap);
    p.setPen(shine);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c - QPointF(r * 0.93, r * 0.93), QSizeF(r * 1.86, r * 1.86)), 100 * 16, 55 * 16);
    p.restore();
}

// ---- Backdrop and top bar --------------------------------------------------------------------

QImage drawBackdrop(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    const double scale = w / 797.0;
    const double column = 109 * scale;
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double v = (y + 0.5) / h;
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w;
            // Night blue, lighter towards the top right where the beams fall; slow clouds and a
            // fine grain like film stock, both kept faint.
            const double clouds = fractalNoise(x / scale, y / scale, 256, 0xC1E);
            const double grain = hashNoise(x, y, 0x5EED) - 0.5;
            const double dx = u - 0.56;
            const double dy = v - 0.42;
            const double vignette = 1 - std::min(1.0, (dx * dx * 1.6 + dy * dy * 2.2));
            double t = 0.18 + 0.5 * vignette * (0.75 + 0.25 * u) * (1.05 - 0.45 * v) + 0.22 * (clouds - 0.5);
            t = std::clamp(t, 0.0, 1.0);
            const QColor base = blend(kInk, kNavy, t);
            const int g = static_cast<int>(grain * 5);
            row[x] = qRgb(std::clamp(base.red() + g, 0, 255), std::clamp(base.green() + g, 0, 255),
                          std::clamp(base.blue() + g, 0, 255));
        }
    }

    QPainter p(&image);
    prepare(p);

    // Projector beams from above the cover area, fanning down to the right. They are drawn
    // small and enlarged, which softens their edges like light in a smoky hall.
    const QPointF source(column + 40 * scale, -70 * scale);
    {
        const double shrink = 8;
        QImage light = transparentImage(
            QSize(static_cast<int>(std::ceil(w / shrink)) + 1, static_cast<int>(std::ceil(h / shrink)) + 1));
        QPainter lp(&light);
        prepare(lp);
        lp.scale(1 / shrink, 1 / shrink);
        struct Beam
        {
            double from, to; // where the beam leaves the bottom edge, in design pixels
            int alpha;
        };
        for (const Beam& beam : {Beam{300, 520, 22}, Beam{540, 700, 16}, Beam{720, 980, 12}}) {
            QPainterPath cone;
            cone.moveTo(source);
            cone.lineTo(beam.from * scale, h);
            cone.lineTo(beam.to * scale, h);
            cone.closeSubpath();
            QLinearGradient fade(source, QPointF((beam.from + beam.to) / 2 * scale, h));
            fade.setColorAt(0, withAlpha(kAmber, beam.alpha * 2));
            fade.setColorAt(0.45, withAlpha(kAmber, beam.alpha));
            fade.setColorAt(1, withAlpha(kAmber, 0));
            lp.setPen(Qt::NoPen);
            lp.setBrush(fade);
            lp.drawPath(cone);
        }
        lp.end();
        p.drawImage(QRectF(0, 0, light.width() * shrink, light.height() * shrink), light);
    }
    p.setPen(Qt::NoPen);
    // Dust in the light.
    for (int i = 0; i < 70; ++i) {
        const double t = hashNoise(i, 1, 0xD057);
        const double along = 0.1 + 0.8 * hashNoise(i, 2, 0xD057);
        const QPointF end(t * (900 - 300) * scale + 300 * scale, h);
        const QPointF at = source + (end - source) * along;
        if (at.x() < column + 10 || at.x() > w) {
            continue;
        }
        const double r = (0.5 + hashNoise(i, 3, 0xD057)) * scale;
        p.setBrush(withAlpha(kCream, static_cast<int>(25 + 50 * hashNoise(i, 4, 0xD057) * (1 - along))));
        p.drawEllipse(at, r, r);
    }

    // A large reel, barely there, in the corner of the empty work area.
    p.setOpacity(0.045);
    drawReel(p, QPointF(w - 95 * scale, h - 95 * scale), 150 * scale, 12);
    p.setOpacity(1);

    // The navigation column: a film strip standing on the left edge.
    QLinearGradient strip(0, 0, column, 0);
    strip.setColorAt(0, QColor(0, 0, 0, 150));
    strip.setColorAt(0.12, QColor(4, 7, 16, 120));
    strip.setColorAt(0.88, QColor(4, 7, 16, 120));
    strip.setColorAt(1, QColor(0, 0, 0, 160));
    p.fillRect(QRectF(0, 0, column, h), strip);
    const QSizeF hole(4.2 * scale, 6.5 * scale);
    const double pitch = 13 * scale;
    drawPerforationColumn(p, 1.6 * scale, 4 * scale, h, hole, pitch, QColor(120, 140, 190, 46));
    drawPerforationColumn(p, column - 1.6 * scale - hole.width(), 4 * scale, h, hole, pitch,
                          QColor(120, 140, 190, 46));
    p.setPen(QPen(withAlpha(kGold, 110), std::max(1.0, scale)));
    p.drawLine(QPointF(column - 0.5, 0), QPointF(column - 0.5, h));
    QLinearGradient shadow(column, 0, column + 10 * scale, 0);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(column, 0, 10 * scale, h), shadow);
    return image;
}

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
    p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.drawLine(QPointF(0, h - 2.5), QPointF(w, h - 2.5));
    QLinearGradient rule(0, 0, w, 0);
    rule.setColorAt(0, withAlpha(kAmber, 230));
    rule.setColorAt(0.6, withAlpha(kGold, 170));
    rule.setColorAt(1, withAlpha(kGold, 60));
    p.setPen(QPen(QBrush(rule), 1.5));
    p.drawLine(QPointF(0, h - 0.75), QPointF(w, h - 0.75));
    return image;
}

// ---- Logo -----------------------------------------------------------------------------------

QPainterPath centredText(const QString& text, const QFont& font, QRectF box)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const QFontMetricsF metrics(font);
    const double baseline = box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    return path.translated(box.center().x() - bounds.center().x(), baseline);
}

QFont fittingFont(const QString& text, double width, double startPixels, bool bold)
{
    QFont font = artFont(startPixels, bold);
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

QImage drawLogoFrame(double phase)
{
    const QSize size(87, 135);
    return supersampled(
        size,
        [phase](QPainter& p, QSizeF s) {
            const double w = s.width();
            const QPointF centre(w / 2, 46);
            const double r = 32;
            QRadialGradient halo(centre, r * 1.45);
            halo.setColorAt(0, withAlpha(kAmber, 70));
            halo.setColorAt(0.65, withAlpha(kAmber, 24));
            halo.setColorAt(1, withAlpha(kAmber, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(centre, r * 1.45, r * 1.45);
            drawReel(p, centre, r, phase * 72);

            // The name, in gold, with a glint that runs across it once a turn.
            const QString name = u"Pochetto"_s;
            const QFont font = fittingFont(name, w - 6, 17, true);
            const QPainterPath word = centredText(name, font, QRectF(0, 87, w, 22));
            p.setBrush(QColor(0, 0, 0, 170));
            p.drawPath(word.translated(0.8, 1.2));
            QLinearGradient gold(0, 89, 0, 105);
            gold.setColorAt(0, QColor(255, 246, 214));
            gold.setColorAt(0.5, kAmber);
            gold.setColorAt(1, QColor(206, 140, 40));
            p.setBrush(gold);
            p.setPen(QPen(QColor(80, 46, 8, 200), 0.5));
            p.drawPath(word);
            const double x = -24 + phase * 1.7 * (w + 48);
            p.save();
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
            const double shift = -phase * pitch;
            p.save();
            p.setClipRect(strip.adjusted(0.8, 0.8, -0.8, -0.8));
            for (double fx = strip.left() + shift - pitch; fx < strip.right() + pitch; fx += pitch) {
                const QRectF cell(fx + 2, strip.top() + 4, pitch - 4, strip.height() - 8);
                QLinearGradient lit(cell.topLeft(), cell.bottomRight());
                lit.setColorAt(0, QColor(255, 222, 150));
                lit.setColorAt(1, QColor(214, 120, 44));
                p.setBrush(lit);
                p.setPen(Qt::NoPen);
                p.drawRoundedRect(cell, 0.8, 0.8);
            }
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
    counterchange.addPolygon(QPolygonF{c, QPointF(0, c.y()), QPointF(0, 0)});
    counterchange.addPolygon(QPolygonF{c, QPointF(c.x(), 0), QPointF(W, 0)});
    counterchange.addPolygon(QPolygonF{c, QPointF(W, c.y()), QPointF(W, H)});
    counterchange.addPolygon(QPolygonF{c, QPointF(c.x(), H), QPointF(0, H)});
    p.save();
    p.setClipPath(counterchange, Qt::IntersectClip);
    p.setPen(QPen(red, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(saltire);
    p.restore();
    p.fillRect(QRectF(c.x() - 5, 0, 10, H), Qt::white);
    p.fillRect(QRectF(0, c.y() - 5, W, 10), Qt::white);
    p.fillRect(QRectF(c.x() - 3, 0, 6, H), red);
    p.fillRect(QRectF(0, c.y() - 3, W, 6), red);
    p.restore();
}

// The Spanish arms reduced to what reads at this size: crown, quartered shield, two pillars.
void drawSpanishArms(QPainter& p, QPointF centre, double height)
{
    const double u = height / 10;
    p.save();
    p.translate(centre);
    const QColor red(170, 21, 27);
    const QColor gold(241, 191, 0);
    const QColor dark(90, 20, 10);
    p.setPen(QPen(dark, u * 0.25));
    // Pillars.
    for (double side : {-1.0, 1.0}) {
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
        p.fillRect(QRectF(r.left(), r.top() + h / 4, w, h / 2), QColor(241, 191, 0));
        if (withArms) {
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

// ---- Buttons --------------------------------------------------------------------------------

struct Look
{
    bool highlighted;
    bool danger = false; // the close button turns red under the pointer
};

QColor iconColour(const Look& look)
{
    return look.highlighted ? QColor(255, 252, 240) : withAlpha(kCream, 225);
}

QPainterPath roundedPath(QRectF r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

void drawBody(QPainter& p, const QPainterPath& body, const Look& look)
{
    const QRectF r = body.boundingRect();
    const QColor glowColour = look.danger ? QColor(255, 90, 70) : kAmber;
    if (look.highlighted) {
        p.setBrush(Qt::NoBrush);
        for (const auto& [width, alpha] : {std::pair{3.2, 45}, std::pair{2.0, 80}, std::pair{1.0, 120}}) {
            p.setPen(QPen(withAlpha(glowColour, alpha), width));
            p.drawPath(body);
        }
    }
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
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
    const double side = body.height() - 6;
    const QRectF well(body.left() + 3, body.top() + 3, side, side);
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
    const double u = a.width() / 20;
    const QColor light = look.highlighted ? QColor(255, 255, 255) : QColor(232, 236, 246);
    const QColor shade = look.highlighted ? QColor(196, 206, 232) : QColor(150, 162, 196);
    // Paper going in at the back.
    p.setPen(QPen(QColor(60, 70, 100), 0.5 * u));
    p.setBrush(light);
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
    p.drawEllipse(badge + QPointF(0.3 * u, 0.5 * u), 4.3 * u, 4.3 * u);
    QRadialGradient gold(badge - QPointF(u, u), 5 * u);
    gold.setColorAt(0, look.highlighted ? QColor(255, 236, 170) : QColor(250, 214, 120));
    gold.setColorAt(1, look.highlighted ? QColor(236, 160, 40) : QColor(196, 130, 30));
    p.setBrush(gold);
    p.setPen(QPen(QColor(80, 46, 8), 0.5 * u));
    p.drawEllipse(badge, 4.2 * u, 4.2 * u);
    QPainterPath arrow;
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
    const double m = 1.8; // room for the glow
    const QRectF r(m, m, w - 2 * m, h - 2 * m);
    switch (button) {
    case Button::Close:
    case Button::Minimise: {
        drawBody(p, roundedPath(r, std::min(w, h) * 0.26), look);
        const QPointF c = r.center();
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
        const double side = std::min(r.width(), r.height()) * 0.72;
        drawPictureIcon(p, QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), look);
        break;
    }
    case Button::Print:
    case Button::Wide: {
        const QPainterPath body = roundedPath(r, std::min(h * 0.32, w / 2));
        drawBody(p, body, look);
        const QRectF well = drawIconWell(p, r, look);
        if (button == Button::Print) {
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
        p.drawLine(QPointF(well.right() + 3, r.top() + r.height() * 0.25),
                   QPointF(well.right() + 3, r.bottom() - r.height() * 0.25));
        break;
    }
    }
}

QSize designSize(Button button)
{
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

// ---- About box and web animations -----------------------------------------------------------

void drawDisc(QPainter& p, QPointF c, double r, double angle)
{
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
    for (int k = 0; k <= 10; ++k) {
        rainbow.setColorAt(k / 10.0, hues[k % 5]);
    }
    p.setBrush(rainbow);
    p.drawEllipse(c, r * 0.97, r * 0.97);
    QPainterPath grooves;
    for (double k = 0.45; k < 0.95; k += 0.1) {
        grooves.addEllipse(c, r * k, r * k);
    }
    p.setPen(QPen(QColor(255, 255, 255, 26), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(grooves);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 226, 238, 200));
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
    p.setClipRect(window.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 36, 22));
    p.drawEllipse(left, 11 * u, 11 * u); // more tape on the supply reel
    p.drawEllipse(right, 7.5 * u, 7.5 * u);
    p.restore();
    for (const QPointF& hub : {left, right}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 236, 240));
        p.drawEllipse(hub, 4.4 * u, 4.4 * u);
        p.setBrush(QColor(20, 20, 26));
        p.drawEllipse(hub, 2.4 * u, 2.4 * u);
        p.setBrush(QColor(236, 236, 240));
        for (int i = 0; i < 6; ++i) {
            const double a = (angle + i * 60.0) * kPi / 180.0;
            const QPointF tip = hub + QPointF(std::cos(a), std::sin(a)) * 2.4 * u;
            p.drawEllipse(tip, 0.8 * u, 0.8 * u);
        }
    }
    // Lower edge where the tape runs.
    QPainterPath lip;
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
            const double shift = -phase * pitch;
            p.save();
            p.setClipRect(strip);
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
            drawPerforations(p, strip.left(), strip.right(), strip.top() + 2.5, QSizeF(3.6, 3), pitch / 4,
                             shift, QColor(214, 220, 236, 220));
            drawPerforations(p, strip.left(), strip.right(), strip.bottom() - 5.5, QSizeF(3.6, 3), pitch / 4,
                             shift, QColor(214, 220, 236, 220));
            p.restore();

            drawDisc(p, QPointF(50, h / 2), 34, phase * 180);
            drawCassette(p, QRectF(146, 15, 88, 54), phase * 60);
        },
        3);
    return art.convertToFormat(QImage::Format_RGB32);
}

QImage drawGlobeFrame(double phase)
{
    const int factor = 4;
    const QSize size(32, 32);
    const int S = size.width() * factor;
    const QPointF c(S / 2.0, S / 2.0);
    const double R = 12.5 * factor;
    const double tilt = 0.35; // the axis leans towards the viewer
    QImage globe = transparentImage(QSize(S, S));
    for (int y = 0; y < S; ++y) {
        auto* row = reinterpret_cast<QRgb*>(globe.scanLine(y));
        for (int x = 0; x < S; ++x) {
            const double dx = (x + 0.5 - c.x()) / R;
            const double dy = (y + 0.5 - c.y()) / R;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1) {
                continue;
            }
            const double dz = std::sqrt(1 - d2);
            const double ty = dy * std::cos(tilt) - dz * std::sin(tilt);
            const double tz = dy * std::sin(tilt) + dz * std::cos(tilt);
            const double lat = std::asin(std::clamp(-ty, -1.0, 1.0));
            // A quarter turn per loop, and land that repeats every quarter turn, so the loop is seamless.
            const double lon = std::atan2(dx, tz) + phase * kPi / 2;
            const double quarter = kPi / 2;
            const double nx = std::fmod(lon / quarter + 8, 1.0) * 64;
            const double ny = (lat / kPi + 0.5) * 64;
            const double land = fractalNoise(nx, ny, 64, 0x610BE);
            QColor colour = land > 0.53 ? blend(QColor(52, 140, 70), QColor(196, 176, 90), (land - 0.53) * 5)
                                        : blend(QColor(14, 64, 150), QColor(40, 120, 214), land);
            // Grid of meridians and parallels.
            const double meridian = std::abs(std::remainder(lon, kPi / 4)) * std::cos(lat);
            const double parallel = std::min(std::abs(lat), std::abs(std::abs(lat) - 0.7));
            if (meridian < 0.035 || parallel < 0.035) {
                colour = blend(colour, QColor(220, 236, 255), 0.45);
            }
            const double light = std::max(0.0, -0.45 * dx - 0.55 * dy + 0.7 * dz);
            const double shade = 0.35 + 0.75 * light;
            colour = QColor(std::min(255, static_cast<int>(colour.red() * shade)),
                            std::min(255, static_cast<int>(colour.green() * shade)),
                            std::min(255, static_cast<int>(colour.blue() * shade)));
            colour = blend(colour, QColor(140, 200, 255), std::pow(1 - dz, 3) * 0.8);
            row[x] = colour.rgba();
        }
    }

    QImage big = transparentImage(QSize(S, S));
    {
        QPainter p(&big);
        prepare(p);
        // A spark on an orbit round the globe: behind it for half the turn, in front for the other.
        const double orbitAngle = phase * 2 * kPi;
        const QPointF spark =
            c + QPointF(std::cos(orbitAngle) * 14.8 * factor, std::sin(orbitAngle) * 4.2 * factor);
        const bool behind = std::sin(orbitAngle) < 0;
        auto drawOrbit = [&](int startDegrees) {
            p.save();
            p.translate(c);
            p.rotate(-18);
            p.setPen(QPen(withAlpha(kAmber, 150), 0.7 * factor));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(-14.8 * factor, -4.2 * factor, 29.6 * factor, 8.4 * factor), startDegrees * 16,
                      180 * 16);
            p.restore();
        };
        auto drawSpark = [&]() {
            p.save();
            p.translate(c);
            p.rotate(-18);
            p.translate(-c);
            QRadialGradient glow(spark, 3.5 * factor);
            glow.setColorAt(0, QColor(255, 255, 230, 255));
            glow.setColorAt(0.3, withAlpha(kAmber, 220));
            glow.setColorAt(1, withAlpha(kAmber, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(spark, 3.5 * factor, 3.5 * factor);
            p.restore();
        };
        drawOrbit(0); // the far half
        if (behind) {
            drawSpark();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(c + QPointF(0.5 * factor, 0.8 * factor), R, R);
        p.drawImage(0, 0, globe);
        QRadialGradient gloss(c - QPointF(R * 0.4, R * 0.45), R * 0.7);
        gloss.setColorAt(0, QColor(255, 255, 255, 120));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gloss);
        p.drawEllipse(c, R, R);
        p.setPen(QPen(QColor(170, 214, 255, 160), 0.5 * factor));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, R, R);
        drawOrbit(180); // the near half
        if (!behind) {
            drawSpark();
        }
    }
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

template <typename Draw> std::vector<QImage> frames(int count, Draw draw)
{
    std::vector<QImage> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(draw(double(i) / count));
    }
    return out;
}

} // namespace

QImage backdrop(QSize size)
{
    return drawBackdrop(size.isEmpty() ? QSize(797, 598) : size);
}

QImage topBar(QSize size)
{
    return drawTopBar(size.isEmpty() ? QSize(689, 32) : size);
}

std::vector<QImage> logoFrames()
{
    return frames(kLogoFrameCount, drawLogoFrame);
}

QImage logoFrame(int index)
{
    return drawLogoFrame(double(index % kLogoFrameCount) / kLogoFrameCount);
}

QImage largeFlag(const QString& code)
{
    const Flag flag = flagFor(code);
    if (flag == Flag::None) {
        return {};
    }
    return supersampled(QSize(65, 57), [flag](QPainter& p, QSizeF s) {
        const double width = s.width() - 6;
        const QRectF r(3, (s.height() - width * 2 / 3) / 2 - 1, width, width * 2 / 3);
        // A soft shadow under the flag.
        p.setPen(Qt::NoPen);
        for (int i = 3; i >= 1; --i) {
            p.setBrush(QColor(0, 0, 0, 28 + (3 - i) * 14));
            p.drawRoundedRect(r.translated(0.8, 1.6).adjusted(-i * 0.6, -i * 0.6, i * 0.6, i * 0.6),
                              2 + i * 0.6, 2 + i * 0.6);
        }
        const QPainterPath outline = roundedPath(r, 1.6);
        p.save();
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
        p.drawPath(roundedPath(r.adjusted(0.6, 0.6, -0.6, -0.6), 1.2));
        p.setPen(QPen(QColor(10, 14, 30, 200), 0.8));
        p.drawPath(outline);
    });
}

QImage smallFlag(const QString& code)
{
    const Flag flag = flagFor(code);
    if (flag == Flag::None) {
        return {};
    }
    return supersampled(QSize(16, 12), [flag](QPainter& p, QSizeF s) {
        const QRectF r(0, 0, s.width(), s.height());
        drawFlag(p, flag, r, false);
        p.setPen(QPen(QColor(0, 0, 0, 110), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    });
}

QImage buttonPicture(Button button, bool highlighted, QSize size)
{
    if (size.isEmpty()) {
        size = designSize(button);
    }
    const Look look{highlighted, button == Button::Close};
    return supersampled(size, [&](QPainter& p, QSizeF s) { drawButton(p, button, s, look); });
}

std::vector<QImage> aboutFrames()
{
    return frames(10, drawAboutFrame);
}

std::vector<QImage> webAnimationFrames()
{
    return frames(8, drawGlobeFrame);
}

} // namespace pochetto::artwork
