/*
 * Draws one frame of a turning globe at four times its 32 by 32 pixel size, then scales it down
 * smoothly. The globe is coloured pixel by pixel from fractal noise on a tilted sphere, with a
 * grid, lighting and edge haze. A painter then adds an orbit arc, a glowing spark, a shadow, a
 * gloss and a rim. webAnimationFrames passes this drawing to the frames helper with a count of 8.
 */
#include "options/web_animation.h"

#include "core/art_kit.h"
#include "core/noise.h"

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

QImage drawGlobeFrame(double phase)
{
    const int factor = 4;
    const QSize size(32, 32);
    const int S = size.width() * factor;
    const QPointF c(S / 2.0, S / 2.0);
    const double R = 12.5 * factor;
    const double tilt = 0.35;  // the axis leans towards the viewer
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
            // dz is the sphere's depth towards the viewer; turning (dy, dz) by tilt gives ty and
            // tz, from which latitude and longitude are read.
            const double dz = std::sqrt(1 - d2);
            const double ty = dy * std::cos(tilt) - dz * std::sin(tilt);
            const double tz = dy * std::sin(tilt) + dz * std::cos(tilt);
            const double lat = std::asin(std::clamp(-ty, -1.0, 1.0));
            // A quarter turn per loop, and land that repeats every quarter turn, so the loop is seamless.
            const double lon = std::atan2(dx, tz) + phase * kPi / 2;
            const double quarter = kPi / 2;
            // Longitude is counted in quarter turns, and the +8 keeps fmod's argument positive, so
            // each quarter turn covers the same 0 to 64 of noise; latitude from -π/2 to π/2 maps
            // to 0 to 64.
            const double nx = std::fmod(lon / quarter + 8, 1.0) * 64;
            const double ny = (lat / kPi + 0.5) * 64;
            const double land = fractalNoise(nx, ny, 64, 0x610BE);
            // Noise above 0.53 is land, going from green to sand by 0.73 (0.2 × 5 = 1); below that
            // it is sea, from deep to shallow blue.
            QColor colour = land > 0.53 ? blend(QColor(52, 140, 70), QColor(196, 176, 90), (land - 0.53) * 5)
                                        : blend(QColor(14, 64, 150), QColor(40, 120, 214), land);
            // Grid of meridians and parallels.
            const double meridian = std::abs(std::remainder(lon, kPi / 4)) * std::cos(lat);
            // Meridians fall every 45 degrees, their distance multiplied by cos(lat) so it is
            // measured along the sphere; parallels sit at the equator and 0.7 radians either side;
            // any pixel within 0.035 of either is blended pale.
            const double parallel = std::min(std::abs(lat), std::abs(std::abs(lat) - 0.7));
            if (meridian < 0.035 || parallel < 0.035) {
                colour = blend(colour, QColor(220, 236, 255), 0.45);
            }
            // Light comes from the upper left and the front; shade runs from 0.35 to about 1.1, so
            // bright pixels can pass 255 and are capped.
            const double light = std::max(0.0, -0.45 * dx - 0.55 * dy + 0.7 * dz);
            const double shade = 0.35 + 0.75 * light;
            colour = QColor(std::min(255, static_cast<int>(colour.red() * shade)),
                            std::min(255, static_cast<int>(colour.green() * shade)),
                            std::min(255, static_cast<int>(colour.blue() * shade)));
            // Haze: (1 - dz)^3 is 0 at the centre and 1 at the rim, where up to 0.8 of pale blue
            // is mixed in.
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
        // When the sine is below zero the spark is on the far half, so it is drawn before the
        // globe covers it.
        const bool behind = std::sin(orbitAngle) < 0;
        // Both helpers rotate by -18 degrees about the centre, so the arc and the spark follow one
        // tilted ellipse; drawArc takes its angles in sixteenths of a degree.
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
        drawOrbit(0);  // the far half
        if (behind) {
            drawSpark();
        }
        // The painting order gives the depth: the far arc and a far spark, then the offset shadow,
        // globe, gloss and rim, and last the near arc and a near spark.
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
        drawOrbit(180);  // the near half
        if (!behind) {
            drawSpark();
        }
    }
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

std::vector<QImage> webAnimationFrames()
{
    return frames(u"globe"_s, 8, drawGlobeFrame);
}

}  // namespace pochetto::artwork
