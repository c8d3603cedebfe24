// The choices the colours page offers for a text style: the eight size options "06" to "13"
// (the larger four for the title only) and the screen fonts.
#pragma once

#include "core/text_style.h"

#include <QString>
#include <QStringList>

namespace pochetto {

inline constexpr int kSizeOptions = 8;

// "06" .. "13": the caption is the size in points.
QString sizeOptionCaption(int option);
double sizeOfOption(int option);
// The option a size selects: the whole part of (size - 6), so 9.75 points selects "09";
// -1 for a size below 6 points or of 14 points and more.
int sizeOptionFor(double points);
// Only the spine titles have room for 10 to 13 points.
bool sizeOptionEnabled(StyleGroup group, int option);

// The families of every font the screen offers, sorted alphabetically.
QStringList screenFontFamilies();

}  // namespace pochetto
