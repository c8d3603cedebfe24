// A cover on paper, in millimetres: its real size, the margins that shift it, and the boxes the
// photos are printed into over the cover at full resolution.
#pragma once

#include "cover/cover_layout.h"

#include <QChar>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>
#include <vector>

namespace pochetto {

class SettingsStore;

// The printer of our own that writes the cover into a PDF file, for a user without a printer.
inline constexpr const char* kPdfPrinter = "PDF";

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
    // The printer's calibration, across and down: the cover is scaled by it, the margins are not.
    QPointF scale{1, 1};
    bool cutMarks = false;
    // Where the panels fold, from the cover's left edge.
    std::vector<double> foldsMm;
    // The cover as the screen shows it, with the photos that are printed on their own taken off.
    CoverLayout capture;
    std::vector<PrintedPhoto> photos;  // front, spine(s), back, in printing order
};

// The geometry of the front, spine and back photos on paper, from their places on screen.
PrintPlan planPrint(const CoverLayout& layout, const CoverState& state, QSizeF coverMm, QPointF marginMm);

// Cut and fold marks: lines this long, this far from the cover, drawn only outside it.
inline constexpr double kMarkLengthMm = 5;
inline constexpr double kMarkGapMm = 1.5;
inline constexpr double kMarkPenMm = 0.2;

// Calibration: a printer's stored scale (1 x 1 when never calibrated), and the scale that makes
// the next test page's rulers measure their true length, from the lengths measured on the last
// one. Measures outside 100..200 mm are typing errors: no scale.
inline constexpr double kRulerMm = 150;
QPointF printerScale(const SettingsStore& store, const QString& printer);
void storePrinterScale(const SettingsStore& store, const QString& printer, QPointF scale);
std::optional<QPointF> calibratedScale(QPointF printedWith, double measuredAcrossMm, double measuredDownMm);

// The lowest resolution, in dots per inch, a picture of `pixels` gets in a box of `mm`, and the
// figure below which a print comes out blurred.
double printDpi(QSize pixels, QSizeF mm);
inline constexpr double kLowDpi = 150;

}  // namespace pochetto
