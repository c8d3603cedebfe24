/*
 * Maps the eight size options to point sizes 6 to 13 and back, allows the larger ones only for the
 * title group, and lists the screen's font families in case-insensitive order.
 */
#include "options/style_options.h"

#include <QFontDatabase>

#include <cmath>

namespace pochetto {

QString sizeOptionCaption(int option)
{
    // Two digits padded with a zero: option 0 gives "06" and option 7 gives "13".
    return QStringLiteral("%1").arg(6 + option, 2, 10, QLatin1Char('0'));
}

double sizeOfOption(int option)
{
    return 6 + option;
}

int sizeOptionFor(double points)
{
    const double index = std::floor(points - 6);
    return index >= 0 && index < kSizeOptions ? static_cast<int>(index) : -1;
}

bool sizeOptionEnabled(StyleGroup group, int option)
{
    return option >= 0 && option < kSizeOptions && (option < 4 || group == StyleGroup::Title);
}

QStringList screenFontFamilies()
{
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    return families;
}

}  // namespace pochetto
