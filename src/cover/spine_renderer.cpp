#include "cover/spine_renderer.h"

#include "core/cp1252.h"
#include "cover/photo_fitting.h"
#include "cover/screen_units.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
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
    strip.fill(kEmptySpine);
    if (texture.isNull()) {
        return strip;
    }
    // Each copy at the texture's own size, as the panels around the spines have it: copies
    // squeezed to 64 x 64 but stepped by a larger texture's size left light gaps on the spines.
    QPainter painter(&strip);
    painter.fillRect(strip.rect(), QBrush(texture));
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

namespace {

// Where a title lands on a spine picture at one size: the place follows the size measured in the
// style's font, the drawn length the title font.
struct TitlePlacement
{
    QFont font;
    double x = 0;
    double y = 0;       // the bottom of the text on the spine
    double length = 0;  // drawn length, upwards from y
};

TitlePlacement placeTitle(QSize size, const QString& text, const TextStyle& style)
{
    const QFontMetricsF measured(styleFont(style), &designScreen());
    const double th = measured.height() * kTwipsPerPixel * kSpinePixelsPerTwip;
    const double tw = measured.horizontalAdvance(text) * kTwipsPerPixel * kSpinePixelsPerTwip;
    TitlePlacement place;
    place.x = wholeDiv(size.width() - th, 2);
    place.y = 20 + tw + wholeDiv(size.height() - tw, 2);
    place.font = spineTitleFont(style);
    place.length = QFontMetricsF(place.font, &designScreen()).horizontalAdvance(text);
    return place;
}

bool fitsSpine(const TitlePlacement& place, QSize size)
{
    return place.y - place.length >= 0 && place.y <= size.height();
}

constexpr double kSizeStep = 0.5;
constexpr double kSmallestSize = 1;

}  // namespace

void paintSpineTitle(QPainter& painter, QSize size, const QString& title, const TextStyle& style)
{
    if (title.isEmpty()) {
        return;
    }
    // Only what a film file can hold is drawn: other characters show as '?'.
    const QString text = fromCp1252(toCp1252(title));
    TextStyle fitted = style;
    fitted.pointSize = style.pointSize > 0 ? style.pointSize : kDesignPointSize;
    TitlePlacement place = placeTitle(size, text, fitted);
    // A title longer than its spine would lose both ends: it steps down to the largest size
    // that keeps it whole. One that fits is left at the style's size.
    while (!fitsSpine(place, size) && fitted.pointSize > kSmallestSize) {
        fitted.pointSize = std::max(kSmallestSize, fitted.pointSize - kSizeStep);
        place = placeTitle(size, text, fitted);
    }

    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(place.font);
    painter.setPen(style.colour);
    painter.translate(place.x, place.y);
    painter.rotate(-90);
    // (x, y) is the top-left of the text cell before turning, the bottom-left on the spine.
    painter.drawText(QPointF(0, QFontMetricsF(place.font, &designScreen()).ascent()), text);
    painter.restore();
}

QImage drawSpineTitle(const QImage& strip, QSize size, const QString& title, const TextStyle& style)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kEmptySpine);
    QPainter painter(&picture);
    painter.drawImage(0, 0, strip);
    paintSpineTitle(painter, size, title, style);
    return picture;
}

SpinePictures dessinerTitre(const QImage& strip, const CoverGeometry& geometry, const QString& title,
                            const TextStyle& style)
{
    auto draw = [&](CoverFormat f) {
        return drawSpineTitle(strip, spinePictureSize(geometry[f].spineTitle), title, style);
    };
    return {draw(CoverFormat::VHS),
            draw(CoverFormat::DVD),
            draw(CoverFormat::VCD),
            draw(CoverFormat::BluRay),
            draw(CoverFormat::CD),
            strip,
            title,
            style};
}

}  // namespace pochetto
