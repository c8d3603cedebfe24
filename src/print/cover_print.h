// ImprimerCD: draws a cover on paper at its real size onto any painter (a printer, a PDF): the
// cover as the screen shows it, drawn again at the device's resolution, then each photo from its
// own picture at full resolution in its box. Positions are millimetres from the painter's origin.
#pragma once

#include "cover/cover_format.h"
#include "print/pdf_photos.h"
#include "print/print_layout.h"

#include <QBuffer>
#include <QString>
#include <QStringList>

#include <memory>

class QPageLayout;
class QPainter;
class QPdfWriter;

namespace pochetto {

class CoverEditor;
class OutputFile;

// The plan of the current cover with the real size, margins and marks from the settings, and
// the calibration of the printer it goes to.
PrintPlan planCoverPrint(const CoverEditor& covers, CoverFormat format, const class SettingsStore& store,
                         const QString& printer = QString::fromLatin1(kPdfPrinter));

// Photos that are there but cannot be read are printed as nothing and named in `unreadable`.
// With `photos`, the JPEG photos it can carry as they are are drawn as its stand-ins.
void imprimerCD(QPainter& painter, double pixelsPerMm, const CoverEditor& covers, const PrintPlan& plan,
                QStringList* unreadable = nullptr, PdfPhotos* photos = nullptr);

// The page a sheet is written as: its own size without margins; the "PDF" printer's is A4,
// portrait for the CD's pieces one above the other, else landscape.
QPageLayout sheetPageLayout(const PrintSheet& sheet);

// Puts the painter in the cover's frame of the sheet: turned a quarter on an upright page for a
// cover that lies across it, its top towards the page's left edge, so that the sheet's band lies
// where coverFrameBandMm() says.
void turnOntoSheet(QPainter& painter, double pixelsPerMm, const PrintSheet& sheet);

// The band of the sheet the printer cannot reach, hatched over what is drawn, as the sheet is seen
// with the cover upright: the preview shows it before anything is sent.
void drawUnprintableBand(QPainter& painter, double pixelsPerMm, const PrintSheet& sheet);

// The PDF job: one A4 landscape page without printer margins, the cover at the margins from the
// page's corner. The file is replaced only by a complete PDF; false with the reason otherwise.
bool writeCoverPdf(CoverEditor& covers, CoverFormat format, const class SettingsStore& store,
                   const QString& file, QString* error, QStringList* unreadable = nullptr);

// A PDF of several covers, one a page, each laid out as writeCoverPdf lays out its one. Written
// as every output file is: `file` is replaced only when finish() succeeds, and left as it was
// when the object goes without it.
class CoverPdf
{
public:
    // `printer` is the one whose calibration the covers are printed with.
    explicit CoverPdf(const QString& file, const QString& title = {},
                      const QString& printer = QString::fromLatin1(kPdfPrinter));
    ~CoverPdf();
    CoverPdf(const CoverPdf&) = delete;
    CoverPdf& operator=(const CoverPdf&) = delete;

    // The cover on a page of its own: the sheet of the "PDF" printer, or `sheet` turned and
    // placed as placeOnSheet says.
    bool addCover(CoverEditor& covers, CoverFormat format, const class SettingsStore& store, QString* error,
                  QStringList* unreadable = nullptr, const PrintSheet* sheet = nullptr);
    bool finish(QString* error);

private:
    bool fail(QString* error);

    QString m_file;
    QString m_title;
    QString m_printer;
    std::unique_ptr<OutputFile> m_out;
    // Qt writes the PDF here; the file gets it once the photos are put in.
    QBuffer m_written;
    std::unique_ptr<PdfPhotos> m_photos;
    std::unique_ptr<QPdfWriter> m_pdf;
    std::unique_ptr<QPainter> m_painter;
};

// The lowest resolution, in dots per inch, any photo of the plan gets on paper (of only those of
// `path` when given), from the pictures the covers hold; infinity when there is none.
double lowestPhotoDpi(const CoverEditor& covers, const PrintPlan& plan, const QString& path = {});

// The calibration test page: two rulers of kRulerMm, across and down, drawn at `scale`, with the
// printer's name and the date.
void drawCalibrationPage(QPainter& painter, double pixelsPerMm, QPointF scale, const QString& printer,
                         const QString& date);

}  // namespace pochetto
