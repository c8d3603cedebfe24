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

// Real sizes: DVD 272 x 182 or 275 x 185, VHS the six presets, VCD 277 x 121, Blu-ray 264 x 148
// or 270 x 149 (millimetres). The CD jewel case and the disc label are the room their pieces take
// on the page: the tray card above the front insert, 151 x 253; the disc, 118 x 118.
QSizeF realCoverSize(CoverFormat format, int dvdPreset, int vhsPreset, int bluRayPreset = 0);
// The same from the settings, as printing reads them (the presets default to 0 here).
QSizeF realCoverSize(CoverFormat format, const SettingsStore& store);

// The CD jewel case's pieces on paper: the front insert lies this far below the tray card, centred
// under it, so that the marks of the two never meet.
inline constexpr double kCdPieceGapMm = 15;
// The CD's pieces stand one above the other: its page is portrait; every other cover's landscape.
bool portraitPage(CoverFormat format);

// The eleven entries of a margin list: "  -5.00 mm" .. "  +5.00 mm", with the given decimal point.
QStringList marginEntries(QChar decimalPoint);
// A stored entry in millimetres: the text less its last two characters, read as a number;
// absent, unreadable or beyond kMaxMarginMm either way is 0.
inline constexpr double kMaxMarginMm = 50;
double marginMm(const QString& stored);

// One piece of paper to cut out: a wrap-around cover, a tray card, a front insert, a disc label.
struct PrintPiece
{
    QRectF screen;  // its area on screen, twips from the container's corner
    QRectF mm;      // where it is printed, from the cover's origin before margins
    bool disc = false;
    double holeMm = 0;            // a disc's hole, across
    std::vector<double> foldsMm;  // where it folds, from its own left edge
};

struct PrintedPhoto
{
    QRectF mm;     // from the cover's top-left corner, before margins
    QString path;  // the picture printed there, at full resolution
    int piece = -1;  // cut to that piece's outline (a disc's photo runs over its edge)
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
    // The pieces a CD or a disc label is made of, each drawn from its own area of the screen;
    // empty for the covers that are one piece stretched from the capture.
    std::vector<PrintPiece> pieces;
    // The cover as the screen shows it, with the photos that are printed on their own taken off.
    CoverLayout capture;
    std::vector<PrintedPhoto> photos;  // front, spine(s), back, in printing order
};

// The geometry of the front, spine and back photos on paper, from their places on screen.
PrintPlan planPrint(const CoverLayout& layout, const CoverState& state, QSizeF coverMm, QPointF marginMm);

// The far corner of what the plan puts on paper, margins and calibration included, in millimetres
// from the corner of the printable area: past the printable area's size it would be clipped.
QPointF printedExtentMm(const PrintPlan& plan);
bool fitsPaper(const PrintPlan& plan, QSizeF printableMm);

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
