// A cover on paper, in millimetres: its real size, the margins that shift it, and the boxes the
// photos are printed into over the cover at full resolution.
#pragma once

#include "cover/cover_layout.h"

#include <QChar>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <vector>

namespace pochetto {

class SettingsStore;

// Real sizes: DVD 272 x 182 or 275 x 185, VHS the six presets, VCD 277 x 121 (millimetres).
QSizeF realCoverSize(CoverFormat format, int dvdPreset, int vhsPreset);
// The same from the settings, as printing reads them (both presets default to 0 here).
QSizeF realCoverSize(CoverFormat format, const SettingsStore& store);

// The eleven entries of a margin list: "  -5.00 mm" .. "  +5.00 mm", with the given decimal point.
QStringList marginEntries(QChar decimalPoint);
// A stored entry in millimetres: the text less its last two characters, read as a number;
// absent, unreadable or beyond kMaxMarginMm either way is 0.
inline constexpr double kMaxMarginMm = 50;
double marginMm(const QString& stored);

struct PrintedPhoto
{
    QRectF mm;     // from the cover's top-left corner, before margins
    QString path;  // the picture printed there, at full resolution
};

struct PrintPlan
{
    QSizeF coverMm;
    QPointF marginMm;
    // The cover as the screen shows it, with the photos that are printed on their own taken off.
    CoverLayout capture;
    std::vector<PrintedPhoto> photos;  // front, spine(s), back, in printing order
};

// The geometry of the front, spine and back photos on paper, from their places on screen.
PrintPlan planPrint(const CoverLayout& layout, const CoverState& state, QSizeF coverMm, QPointF marginMm);

}  // namespace pochetto
