// A cover on paper, in millimetres: its real size, the margins that shift it, and the boxes the
// photos are printed into over the cover at full resolution.
#pragma once

#include "cover/cover_layout.h"
#include "print/print_system.h"

#include <QChar>
#include <QMarginsF>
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
    QRectF mm;       // from the cover's top-left corner, before margins
    QString path;    // the picture printed there, at full resolution
    int piece = -1;  // cut to that piece's outline (a disc's photo runs over its edge)
};

struct PrintPlan
{
    QSizeF coverMm;
    QPointF marginMm;
    // Where the cover's top-left corner lies from the corner of the sheet it is printed on: the
    // margins from the printable area's corner while the cover fits it (placeOnSheet).
    QPointF originMm;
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

// The sheet a cover is printed on: the page as it is written, the band round it that the printer
// cannot reach, and whether the cover lies across it.
struct PrintSheet
{
    QSizeF pageMm;
    QMarginsF unprintableMm;
    // The cover is drawn turned a quarter on the page, its top towards the page's left edge: a
    // landscape cover on paper the printer feeds upright.
    bool quarterTurn = false;
    // A printable disc's page: a disc label is centred on it.
    bool discMedia = false;
    QString paperKey;   // the printer's name for the paper; empty for a PDF file
    QString paperName;  // as the printer shows it
    QString trayKey;

    // The sheet and its band as the cover sees them, turned with it.
    QSizeF coverFrameMm() const;
    QMarginsF coverFrameBandMm() const;
};

// The page of the "PDF" printer: A4 without a band, upright for the CD, across for every other cover.
PrintSheet pdfSheet(CoverFormat format);
// A printer's paper, the cover laid on it as its format wants: upright for the CD, else across.
PrintSheet paperSheet(const PrinterPaper& paper, CoverFormat format);

// Where a cover lands on a sheet. A cover that fits the printable area is put at the margins from
// its corner; one larger than the printable area but within the sheet is centred on the printable
// area, so that what the printer cannot reach is shared between opposite edges; one larger than the
// sheet does not go on it. A disc label on disc media is centred on the page.
struct SheetPlacement
{
    enum class Fit { Whole, Trimmed, TooLarge };
    Fit fit = Fit::Whole;
    QPointF originMm;  // the cover's top-left corner from the sheet's, as the cover sees the sheet
    QMarginsF lostMm;  // how far each edge of the cover lies in the band the printer cannot reach
};
SheetPlacement placeOnSheet(const PrintPlan& plan, const PrintSheet& sheet);

// What the plan puts on paper, calibration included, in millimetres.
QSizeF printedSizeMm(const PrintPlan& plan);

// The paper and tray kept for a printer, chosen in its settings; empty when none was.
QString storedPaper(const SettingsStore& store, const QString& printer);
QString storedTray(const SettingsStore& store, const QString& printer);
void storePaperChoice(const SettingsStore& store, const QString& printer, const QString& paperKey,
                      const QString& trayKey);

// The sheet a job goes on: the paper asked for by name (null when the printer has none of that
// name), else the one kept for the printer while it still offers it, else its default; the tray
// kept for it while offered.
struct PaperChoice
{
    const PrinterPaper* paper = nullptr;
    QString trayKey;
};
PaperChoice choosePaper(const PrinterDescription& printer, const SettingsStore& store,
                        const QString& printerName, const QString& asked = {});

// The shown names of the printer's papers that hold the plan's cover (a disc label's disc media
// among them).
QStringList papersHolding(const PrinterDescription& printer, const PrintPlan& plan);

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
