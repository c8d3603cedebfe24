// Contrast of text against what lies behind it, as WCAG 2 measures it: 4.5:1 is the least for
// text of ordinary size.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace pochetto::test {

inline constexpr double kLeastTextContrast = 4.5;

inline double relativeLuminance(const QColor& colour)
{
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

inline double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lightest and darkest pixels of `area`: light text must stand out from the lightest, dark
// text from the darkest.
struct LuminanceRange
{
    QColor lightest;
    QColor darkest;
};

inline LuminanceRange luminanceRange(const QImage& image, QRect area)
{
    area &= image.rect();
    LuminanceRange range{Qt::black, Qt::white};
    double most = -1;
    double least = 2;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double l = relativeLuminance(c);
            if (l > most) {
                most = l;
                range.lightest = c;
            }
            if (l < least) {
                least = l;
                range.darkest = c;
            }
        }
    }
    return range;
}

// The contrast of `text` against the least favourable pixel of `area`.
inline double worstContrast(const QColor& text, const QImage& image, QRect area)
{
    const LuminanceRange range = luminanceRange(image, area);
    return std::min(contrastRatio(text, range.lightest), contrastRatio(text, range.darkest));
}

}  // namespace pochetto::test
