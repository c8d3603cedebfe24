#include "cover/spine_renderer.h"

#include "core/cp1252.h"
#include "cover/photo_fitting.h"
#include "cover/screen_units.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace pochetto {

namespace {

QFont styleFont(const TextStyle& style)
{
    QFont font(style.font);
    font.setPointSizeF(style.pointSize > 0 ? style.pointSize : kDesignPointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

constexpr QColor kEmptyStrip(240, 240, 240);

}  // namespace

QSize spineStripSize(const CoverGeometry& geometry)
{
    const double width = geometry[CoverFormat::VHS].spineTitle.width() * kSpinePixelsPerTwip * 1.5;
    const double height = geometry[CoverFormat::DVD].spineTitle.height() * kSpinePixelsPerTwip * 1.5;
    return QSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

QSize spinePictureSize(const QRectF& spineTitleTwips)
{
    return QSize(static_cast<int>(std::lround(spineTitleTwips.width() * kSpinePixelsPerTwip)),
                 static_cast<int>(std::lround(spineTitleTwips.height() * kSpinePixelsPerTwip)));
}

QImage tileTexture(const QImage& texture, QSize size)
{
    QImage strip(size, QImage::Format_RGB32);
    strip.fill(kEmptyStrip);
    if (texture.isNull()) {
        return strip;
    }
    const int w = texture.width();
    const int h = texture.height();
    const int nx = size.width() / w;
    const int ny = size.height() / h;
    QPainter painter(&strip);
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            painter.drawImage(QRect(w * i, h * j, 64, 64), texture);
        }
    }
    return strip;
}

QFont spineTitleFont(const TextStyle& style)
{
    const double size = style.pointSize > 0 ? style.pointSize : kDesignPointSize;
    const int cell = static_cast<int>(std::nearbyint(size + 5));
    const int width = static_cast<int>(std::nearbyint(size));
    QFont font(style.font);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // A cell height counts the whole line; Qt's pixel size is the em, so scale one to the other.
    font.setPixelSize(cell);
    const double lineHeight = QFontMetricsF(font, &designScreen()).height();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cell * cell / lineHeight))));
    const double average = QFontMetricsF(font, &designScreen()).averageCharWidth();
    if (average > 0 && width > 0) {
        font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * width / average)), 1, 4000));
    }
    return font;
}

QImage drawSpineTitle(const QImage& strip, QSize size, const QString& title, const TextStyle& style)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kEmptyStrip);
    QPainter painter(&picture);
    painter.drawImage(0, 0, strip);
    if (title.isEmpty()) {
        return picture;
    }
    // Only what a film file can hold is drawn: other characters show as '?'.
    const QString text = fromCp1252(toCp1252(title));
    const QFontMetricsF measured(styleFont(style), &designScreen());
    const double th = measured.height() * kTwipsPerPixel * kSpinePixelsPerTwip;
    const double tw = measured.horizontalAdvance(text) * kTwipsPerPixel * kSpinePixelsPerTwip;
    const double x = wholeDiv(size.width() - th, 2);
    const double y = 20 + tw + wholeDiv(size.height() - tw, 2);

    const QFont font = spineTitleFont(style);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(style.colour);
    painter.translate(x, y);
    painter.rotate(-90);
    // (x, y) is the top-left of the text cell before turning, the bottom-left on the spine.
    painter.drawText(QPointF(0, QFontMetricsF(font, &designScreen()).ascent()), text);
    return picture;
}

SpinePictures dessinerTitre(const QImage& strip, const CoverGeometry& geometry, const QString& title,
                            const TextStyle& style)
{
    auto draw = [&](CoverFormat f) {
        return drawSpineTitle(strip, spinePictureSize(geometry[f].spineTitle), title, style);
    };
    return {draw(CoverFormat::VHS), draw(CoverFormat::DVD), draw(CoverFormat::VCD)};
}

}  // namespace pochetto
