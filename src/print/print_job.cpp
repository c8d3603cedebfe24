/*
 * Turns the cover editor's contents into printed or PDF output. It keeps the chosen printer, plans
 * each cover and places it on a paper taken from the printer's description. It then writes a PDF
 * to a file the user picks, or writes a temporary PDF and hands it to the print scheduler.
 * printCover and previewCover check the printer, then run prepareJob, which can refuse the job or
 * move it onto a borderless paper; printCalibrationPage and calibratePrinter measure and store a
 * per-printer scale. Every message to the user goes through Prompts.
 */
#include "print/print_job.h"

#include "core/app_folders.h"
#include "core/output_file.h"
#include "core/prompts.h"
#include "core/settings_store.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"
#include "print/cover_preview.h"
#include "print/cover_print.h"
#include "print/print_layout.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Leads the user to where the "PDF" printer is chosen: the Options entry, its printer page and
// the button that opens the printer list.
QString noPrinterMessage(const i18n::Traduction& texts)
{
    // The message is filled with the trimmed captions of the Options entry, its printer page and
    // the list button.
    return texts.extra(i18n::Extra::NoPrinter)
        .arg(texts.caption(40).trimmed(), texts.caption(9).trimmed(), texts.caption(15).trimmed());
}

}  // namespace

QString startPrinter(const QString& kept, const QStringList& installed, const QString& systemDefault)
{
    // A printer unplugged or removed since is not forgotten: it comes back once it is there again.
    if (kept == QLatin1String(kPdfPrinter) || (!kept.isEmpty() && installed.contains(kept))) {
        // The PDF printer is kept even though it is never among the installed names; an empty
        // choice falls back to the system default.
        return kept;
    }
    return systemDefault;
}

const QString& PrinterChoice::current() const
{
    // Asking the print system for its printers costs a start more than all the window's pictures:
    // it is asked when a print, the options or a command first needs it.
    if (!m_known) {
        // Without a store, or with nothing kept, the default printer is used and the list of
        // installed printers is never asked for.
        const QString kept = m_store ? m_store->read(keys::ChosenPrinter) : QString();
        m_current = kept.isEmpty() ? QPrinterInfo::defaultPrinterName()
                                   : startPrinter(kept, QPrinterInfo::availablePrinterNames(),
                                                  QPrinterInfo::defaultPrinterName());
        m_known = true;
    }
    return m_current;
}

void PrinterChoice::setCurrent(const QString& name)
{
    m_current = name;
    // Marking the choice as known stops a later current() from asking the print system again.
    m_known = true;
    if (m_store) {
        m_store->write(keys::ChosenPrinter, name);
    }
}

QStringList PrinterChoice::available()
{
    // The PDF entry always comes last, after the installed printers.
    return QPrinterInfo::availablePrinterNames() << QString::fromLatin1(kPdfPrinter);
}

namespace {

// The "PDF" printer's file: the dialog opens in the folder of the last PDF written, else the
// program folder, never wherever the program was started from.
std::optional<QString> choosePdfFile(const AppFolders& folders, const SettingsStore& store, Prompts& prompts,
                                     const QString& title, const QString& name)
{
    // A remembered folder that no longer exists falls back to the program folder.
    QString folder = store.read(keys::LastPdfFolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = folders.programFolder();
    }
    auto file = prompts.saveFile(title, u"PDF (*.pdf)"_s, QDir(folder).filePath(name + u".pdf"_s));
    if (file) {
        // The folder is remembered only when a file is chosen, so cancelling keeps the earlier
        // one.
        store.write(keys::LastPdfFolder, QFileInfo(*file).absolutePath());
    }
    return file;
}

}  // namespace

QString photoResolutionLine(const CoverEditor& covers, const PrintPlan& plan, const i18n::Traduction& texts)
{
    const double dpi = lowestPhotoDpi(covers, plan);
    // The figure is rounded down, so 149.7 dpi is reported as 149.
    return dpi < kLowDpi ? texts.extra(i18n::Extra::LowResolutionNote).arg(std::floor(dpi)) : QString();
}

QString photoResolutionNote(const CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                            const PrinterChoice& printer, const QString& path, const i18n::Traduction& texts)
{
    // A fresh plan is made from the store and the current printer, so the note can be given before
    // any job is prepared.
    const double dpi = lowestPhotoDpi(covers, planCoverPrint(covers, format, store, printer.current()), path);
    return dpi < kLowDpi ? texts.extra(i18n::Extra::LowResolutionTip).arg(std::floor(dpi)) : QString();
}

namespace {

QString mm(double value)
{
    // One decimal in the user's locale: 210 becomes "210.0".
    return QLocale().toString(value, 'f', 1);
}

// The sheet of a printer's job, its paper written into a temporary PDF by `paint` and handed to the
// scheduler. False, the user told why, when the PDF cannot be written or the job is refused.
template <typename Paint>
bool sendToPrinter(const QString& printer, const PrintSheet& sheet, const QString& title, Prompts& prompts,
                   const i18n::Traduction& texts, Paint paint)
{
    // The folder and job.pdf are removed when `spool` goes out of scope, at the end of this
    // function.
    QTemporaryDir spool;
    const QString file = spool.filePath(u"job.pdf"_s);
    QString reason;
    if (!spool.isValid() || !paint(file, &reason)) {
        // When `paint` gives no reason, the printer's name is shown instead.
        prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(reason.isEmpty() ? printer : reason),
                     Prompts::Icon::Critical);
        return false;
    }
    // A result of 0 is taken as the scheduler refusing the job.
    if (sendPdfToPrinter(printer, file, title, sheet.paperKey, sheet.trayKey, &reason) == 0) {
        prompts.tell(texts.extra(i18n::Extra::JobRefused).arg(printer, reason), Prompts::Icon::Critical);
        return false;
    }
    return true;
}

bool installed(const QString& printer)
{
    // The print system is asked again on each call, so a printer plugged in since the last check
    // is found.
    return !printer.isEmpty() && QPrinterInfo::availablePrinterNames().contains(printer);
}

// A queue's papers; a queue without a description of its own (a raw queue, which passes the PDF to
// the printer as it is) is taken to print the whole of its default paper, or of the country's.
std::optional<PrinterDescription> describePrinter(const QString& printer, QString* why)
{
    // The queue's own description is used when there is one; otherwise one paper with no
    // unprintable margins is built.
    if (auto description = printerDescription(printer, why)) {
        return description;
    }
    QPageSize size = QPrinterInfo::printerInfo(printer).defaultPageSize();
    if (!size.isValid()) {
        // The queue's default size is used when valid; otherwise Letter for the US imperial system
        // and A4 for every other.
        size = QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                    : QPageSize::A4);
    }
    PrinterDescription d;
    d.papers.push_back({size.key(), size.name(), size.size(QPageSize::Millimeter), QMarginsF()});
    d.defaultPaper = size.key();
    return d;
}

}  // namespace

std::optional<PreparedJob> prepareJob(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                                      const QString& printer, const QString& paper, Prompts& prompts,
                                      const i18n::Traduction& texts, PrintOutcome* outcome)
{
    PrintOutcome ignored;
    // The outcome is optional; without one, writes go to a local value and are lost.
    PrintOutcome& result = outcome ? *outcome : ignored;
    PreparedJob job;
    job.plan = planCoverPrint(covers, format, store, printer);
    if (printer == QLatin1String(kPdfPrinter)) {
        job.sheet = pdfSheet(format);
        // The PDF printer needs no description: its sheet comes from the format alone.
        job.placed = placeOnSheet(job.plan, job.sheet);
        job.plan.originMm = job.placed.originMm;
        return job;
    }
    QString why;
    const std::optional<PrinterDescription> description = describePrinter(printer, &why);
    if (!description) {
        prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(printer + u": "_s + why),
                     Prompts::Icon::Critical);
        result = PrintOutcome::Failed;
        return std::nullopt;
    }
    // When no paper is found, the message lists every paper key the printer describes.
    const PaperChoice chosen = choosePaper(*description, store, printer, paper);
    if (!chosen.paper) {
        QStringList names;
        for (const PrinterPaper& p : description->papers) {
            names << p.key;
        }
        prompts.tell(texts.extra(i18n::Extra::UnknownPaper).arg(printer, paper, names.join(u", "_s)),
                     Prompts::Icon::Warning);
        result = PrintOutcome::Failed;
        return std::nullopt;
    }
    job.sheet = paperSheet(*chosen.paper, format);
    job.sheet.trayKey = chosen.trayKey;
    job.placed = placeOnSheet(job.plan, job.sheet);
    // A cover too large for the sheet is refused. The message gives the needed and available sizes
    // and the papers that would hold it.
    if (job.placed.fit == SheetPlacement::Fit::TooLarge) {
        const QSizeF needed = printedSizeMm(job.plan);
        const QSizeF sheet = job.sheet.coverFrameMm();
        const QStringList holding = papersHolding(*description, job.plan);
        prompts.tell(texts.extra(i18n::Extra::CoverDoesNotFit)
                             .arg(shownName(format), mm(needed.width()), mm(needed.height()), printer,
                                  chosen.paper->name, mm(sheet.width()), mm(sheet.height())) +
                         u'\n' +
                         (holding.isEmpty()
                              ? texts.extra(i18n::Extra::NoPaperHolds)
                              : texts.extra(i18n::Extra::PapersThatHold).arg(holding.join(u", "_s))),
                     Prompts::Icon::Warning);
        result = PrintOutcome::DoesNotFit;
        return std::nullopt;
    }
    if (job.placed.fit == SheetPlacement::Fit::Trimmed) {
        // A trimmed cover moves to the paper's borderless form when one exists and differs;
        // otherwise it stays trimmed, and printCover reports the loss.
        if (const PrinterPaper* whole = description->borderlessForm(*chosen.paper);
            whole && whole != chosen.paper) {
            job.sheet = paperSheet(*whole, format);
            // The tray chosen for the bordered paper is kept for the borderless one.
            job.sheet.trayKey = chosen.trayKey;
            job.placed = placeOnSheet(job.plan, job.sheet);
            job.borderless = true;
        }
    }
    // The origin is copied last, so the plan follows the final sheet after any borderless swap.
    job.plan.originMm = job.placed.originMm;
    return job;
}

void paintPreviewPage(QPainter& painter, double pixelsPerMm, const CoverEditor& covers,
                      const PreparedJob& job)
{
    imprimerCD(painter, pixelsPerMm, covers, job.plan);
    // The band is drawn after the cover, so it lies over what the printer cannot reach.
    drawUnprintableBand(painter, pixelsPerMm, job.sheet);
}

PrintOutcome printCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                        const PrinterChoice& printer, Prompts& prompts, const i18n::Traduction& texts,
                        const QString& paper)
{
    covers.redessinEnAttente();
    covers.paintPending();
    const QString name = printer.current();
    const bool pdf = name == QLatin1String(kPdfPrinter);
    // Only an installed printer or the PDF entry can go on.
    if (!pdf && !installed(name)) {
        prompts.tell(noPrinterMessage(texts), Prompts::Icon::Warning);
        return PrintOutcome::NoPrinter;
    }
    // prepareJob sets this to Failed or DoesNotFit when it refuses; otherwise it stays as set
    // here.
    PrintOutcome refused = PrintOutcome::Failed;
    const std::optional<PreparedJob> job =
        prepareJob(covers, format, store, name, paper, prompts, texts, &refused);
    if (!job) {
        return refused;
    }
    // A blurred photo does not stop the print: the confirmation says so, with its figure, as it
    // says what of the cover the printer cannot reach.
    QStringList done{texts.message(0)};
    if (job->borderless) {
        done << texts.extra(i18n::Extra::BorderlessUsed).arg(job->sheet.paperName);
    }
    if (job->placed.fit == SheetPlacement::Fit::Trimmed) {
        const QMarginsF& lost = job->placed.lostMm;
        done << texts.extra(i18n::Extra::CoverTrimmed)
                    .arg(name, pdf ? u"A4"_s : job->sheet.paperName, mm(lost.left()), mm(lost.top()),
                         mm(lost.right()), mm(lost.bottom()));
    }
    if (const QString blurred = photoResolutionLine(covers, job->plan, texts); !blurred.isEmpty()) {
        done << blurred;
    }
    // An empty title becomes "jaquette" for the PDF file name and "Pochetto" for the job title.
    const QString title = covers.document().state().title.trimmed();
    if (pdf) {
        const auto file = choosePdfFile(covers.folders(), store, prompts, QString::fromLatin1(kPdfPrinter),
                                        title.isEmpty() ? u"jaquette"_s : title);
        if (!file) {
            return PrintOutcome::Cancelled;
        }
        QString reason;
        // The PDF is written from the covers, format and store; the prepared job only served the
        // checks and messages above.
        if (!writeCoverPdf(covers, format, store, *file, &reason)) {
            prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(reason), Prompts::Icon::Critical);
            return PrintOutcome::Failed;
        }
        done.insert(1, texts.extra(i18n::Extra::PdfWrittenTo).arg(QDir::toNativeSeparators(*file)));
        prompts.tell(done.join(u'\n'), Prompts::Icon::Information);
        return PrintOutcome::Printed;
    }
    const bool sent = sendToPrinter(
        name, job->sheet, title.isEmpty() ? u"Pochetto"_s : title, prompts, texts,
        [&](const QString& file, QString* reason) {
            CoverPdf page(file, title, name);
            // The prepared sheet, including any borderless swap, goes to addCover, and the PDF
            // counts as written only if finish() also succeeds.
            return page.addCover(covers, format, store, reason, nullptr, &job->sheet) && page.finish(reason);
        });
    if (!sent) {
        return PrintOutcome::Failed;
    }
    prompts.tell(done.join(u'\n'), Prompts::Icon::Information);
    return PrintOutcome::Printed;
}

void previewCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                  const PrinterChoice& printer, Prompts& prompts, const i18n::Traduction& texts,
                  QWidget* parent)
{
    covers.redessinEnAttente();
    covers.paintPending();
    const QString name = printer.current();
    if (name != QLatin1String(kPdfPrinter) && !installed(name)) {
        prompts.tell(noPrinterMessage(texts), Prompts::Icon::Warning);
        return;
    }
    // The preview uses the default paper. On acceptance, printCover repeats the whole flow,
    // including the printer check and prepareJob.
    const std::optional<PreparedJob> job = prepareJob(covers, format, store, name, {}, prompts, texts);
    if (!job) {
        return;
    }
    CoverPreview preview(covers, *job, name, texts, parent);
    if (preview.exec() == QDialog::Accepted) {
        printCover(covers, format, store, printer, prompts, texts);
    }
}

bool printCalibrationPage(const AppFolders& folders, const SettingsStore& store, const QString& printer,
                          Prompts& prompts, const i18n::Traduction& texts)
{
    const bool pdf = printer == QLatin1String(kPdfPrinter);
    if (!pdf && !installed(printer)) {
        prompts.tell(noPrinterMessage(texts), Prompts::Icon::Warning);
        return false;
    }
    // The stored scale for this printer goes to the ruler drawing, so a printout shows what the
    // current calibration gives.
    const QPointF scale = printerScale(store, printer);
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const QString title = texts.extra(i18n::Extra::CalibrationTitle);
    // The rulers lie across the page, as the covers do, from the corner of what the printer reaches.
    PrintSheet sheet = pdfSheet(CoverFormat::DVD);
    if (!pdf) {
        QString why;
        const std::optional<PrinterDescription> description = describePrinter(printer, &why);
        // A missing description leaves no paper chosen, which leads to the same message with its
        // reason.
        const PaperChoice chosen = description ? choosePaper(*description, store, printer) : PaperChoice();
        if (!chosen.paper) {
            prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(printer + u": "_s + why),
                         Prompts::Icon::Critical);
            return false;
        }
        sheet = paperSheet(*chosen.paper, CoverFormat::DVD);
        sheet.trayKey = chosen.trayKey;
    }
    // The same writer serves both the chosen PDF file and the scheduler's temporary file.
    auto write = [&](const QString& file, QString* reason) {
        // Into a file beside the target, put in its place whole, as every PDF the program writes.
        OutputFile out(file);
        if (out.open()) {
            QPdfWriter writer(out.device());
            writer.setCreator(u"Pochetto"_s);
            writer.setTitle(title);
            writer.setResolution(600);
            writer.setPageLayout(sheetPageLayout(sheet));
            QPainter painter;
            if (!painter.begin(&writer)) {
                out.fail(u"the PDF could not be started"_s);
            } else {
                // At 600 dpi, one millimetre is 600 / 25.4 ≈ 23.62 pixels.
                const double pixelsPerMm = writer.resolution() / 25.4;
                turnOntoSheet(painter, pixelsPerMm, sheet);
                const QMarginsF band = sheet.coverFrameBandMm();
                // After the sheet is turned, the origin moves by the frame's band, so the rulers
                // start at the corner the printer reaches.
                painter.translate(QPointF(band.left(), band.top()) * pixelsPerMm);
                drawCalibrationPage(painter, pixelsPerMm, scale, printer, date);
                if (!painter.end()) {
                    out.fail(u"the PDF could not be finished"_s);
                }
            }
        }
        // commit() is reached on every path, so its result alone decides success, with its error
        // as the reason.
        if (!out.commit()) {
            *reason = u"cannot write "_s + file + u": "_s + out.error();
            return false;
        }
        return true;
    };
    if (pdf) {
        const auto file = choosePdfFile(folders, store, prompts, title, title);
        if (!file) {
            return false;
        }
        QString reason;
        if (!write(*file, &reason)) {
            prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(reason), Prompts::Icon::Critical);
            return false;
        }
        return true;
    }
    return sendToPrinter(printer, sheet, title, prompts, texts, write);
}

bool calibratePrinter(const AppFolders& folders, const SettingsStore& store, const QString& printer,
                      Prompts& prompts, const i18n::Traduction& texts)
{
    if (!printCalibrationPage(folders, store, printer, prompts, texts)) {
        return false;
    }
    const QString title = texts.extra(i18n::Extra::CalibrationTitle);
    // Cancelling gives nothing. A comma becomes a dot and a trailing "mm" is dropped, so "99,5 mm"
    // reads as 99.5. Text that is not a number becomes 0.0, which is left to calibratedScale.
    auto measured = [&](i18n::Extra question) -> std::optional<double> {
        const auto typed = prompts.inputText(texts.extra(question), title, QString::number(kRulerMm), false);
        if (!typed) {
            return std::nullopt;
        }
        QString number = typed->trimmed();
        number.replace(u',', u'.');
        if (number.endsWith(u"mm"_s, Qt::CaseInsensitive)) {
            number = number.chopped(2).trimmed();
        }
        bool ok = false;
        const double mm = number.toDouble(&ok);
        return ok ? mm : 0.0;
    };
    const auto across = measured(i18n::Extra::CalibrationAcross);
    if (!across) {
        return false;
    }
    const auto down = measured(i18n::Extra::CalibrationDown);
    if (!down) {
        return false;
    }
    // The new scale is worked out from the stored one and both measures; with none, the stored
    // scale is left unchanged.
    const auto scale = calibratedScale(printerScale(store, printer), *across, *down);
    if (!scale) {
        prompts.tell(texts.extra(i18n::Extra::CalibrationRefused), Prompts::Icon::Warning);
        return false;
    }
    storePrinterScale(store, printer, *scale);
    prompts.tell(texts.extra(i18n::Extra::CalibrationDone)
                     .arg(printer, QLocale().toString(scale->x() * 100, 'f', 2),
                          QLocale().toString(scale->y() * 100, 'f', 2)),
                 Prompts::Icon::Information);
    return true;
}

bool exportBitmap(CoverEditor& covers, CoverFormat format, const AppFolders& folders, Prompts& prompts,
                  const i18n::Traduction& texts)
{
    covers.redessinEnAttente();
    // The capture is written as BMP to the export path; on failure the message names the file, not
    // the reason.
    const QImage capture = covers.capture(format);
    const QString file = folders.coverCapture();
    QString reason;
    // Written beside the earlier export and put in its place whole, or not at all.
    if (!saveImageFile(capture, file, "BMP", &reason)) {
        prompts.tell(texts.extra(i18n::Extra::ExportFailed).arg(file), Prompts::Icon::Warning);
        return false;
    }
    return true;
}

}  // namespace pochetto
