#include "print/print_job.h"

#include "core/app_folders.h"
#include "core/output_file.h"
#include "core/prompts.h"
#include "core/settings_store.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"
#include "print/cover_print.h"
#include "print/print_layout.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <QPrintPreviewDialog>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Leads the user to where the "PDF" printer is chosen: the Options entry, its printer page and
// the button that opens the printer list.
QString noPrinterMessage(const i18n::Traduction& texts)
{
    return texts.extra(i18n::Extra::NoPrinter)
        .arg(texts.caption(40).trimmed(), texts.caption(9).trimmed(), texts.caption(15).trimmed());
}

}  // namespace

const QString& PrinterChoice::current() const
{
    // Asking the print system for its default costs a start more than all the window's pictures:
    // it is asked when a print, the options or a command first needs it.
    if (!m_known) {
        m_current = QPrinterInfo::defaultPrinterName();
        m_known = true;
    }
    return m_current;
}

QStringList PrinterChoice::available()
{
    return QPrinterInfo::availablePrinterNames() << QString::fromLatin1(kPdfPrinter);
}

std::unique_ptr<QPrinter> printerDevice(const QString& name)
{
    if (name == QLatin1String(kPdfPrinter)) {
        auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device->setOutputFormat(QPrinter::PdfFormat);
        device->setFullPage(true);
        device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        device->setDocName(u"Pochetto"_s);
        return device;
    }
    if (name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(name)) {
        return nullptr;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    auto device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // The printer's own paper, not the one Qt keeps from the last printer it knew; its printable
    // area as far as the printer reaches, not Qt's customary 10-point margins.
    if (info.defaultPageSize().isValid()) {
        device->setPageSize(info.defaultPageSize());
    }
    device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    device->setPageOrientation(QPageLayout::Landscape);
    device->setDocName(u"Pochetto"_s);
    return device;
}

void turnPage(QPrinter& device, CoverFormat format)
{
    device.setPageOrientation(portraitPage(format) ? QPageLayout::Portrait : QPageLayout::Landscape);
}

bool paintCoverPage(QPrinter& device, CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                    const QString& printer)
{
    turnPage(device, format);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // Positions count from the corner of the printable area, and what falls outside it is lost on
    // paper: the preview, which would draw it, is kept to it as well.
    painter.setClipRect(QRectF(QPointF(0, 0), device.pageRect(QPrinter::DevicePixel).size()));
    imprimerCD(painter, device.resolution() / 25.4, covers, planCoverPrint(covers, format, store, printer));
    return painter.end();
}

namespace {

// The "PDF" printer's file: the dialog opens in the folder of the last PDF written, else the
// program folder, never wherever the program was started from.
std::optional<QString> choosePdfFile(const AppFolders& folders, const SettingsStore& store, Prompts& prompts,
                                     const QString& title, const QString& name)
{
    QString folder = store.read(keys::LastPdfFolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = folders.programFolder();
    }
    auto file = prompts.saveFile(title, u"PDF (*.pdf)"_s, QDir(folder).filePath(name + u".pdf"_s));
    if (file) {
        store.write(keys::LastPdfFolder, QFileInfo(*file).absolutePath());
    }
    return file;
}

}  // namespace

QString photoResolutionLine(const CoverEditor& covers, const PrintPlan& plan, const i18n::Traduction& texts)
{
    const double dpi = lowestPhotoDpi(covers, plan);
    return dpi < kLowDpi ? texts.extra(i18n::Extra::LowResolutionNote).arg(std::floor(dpi)) : QString();
}

QString photoResolutionNote(const CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                            const PrinterChoice& printer, const QString& path, const i18n::Traduction& texts)
{
    const double dpi = lowestPhotoDpi(covers, planCoverPrint(covers, format, store, printer.current()), path);
    return dpi < kLowDpi ? texts.extra(i18n::Extra::LowResolutionTip).arg(std::floor(dpi)) : QString();
}

PrintOutcome printCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                        const PrinterChoice& printer, Prompts& prompts, const i18n::Traduction& texts)
{
    covers.redessinEnAttente();
    covers.paintPending();
    const bool pdf = printer.current() == QLatin1String(kPdfPrinter);
    if (!pdf &&
        (printer.current().isEmpty() || !QPrinterInfo::availablePrinterNames().contains(printer.current()))) {
        prompts.tell(noPrinterMessage(texts), Prompts::Icon::Warning);
        return PrintOutcome::NoPrinter;
    }
    // A blurred photo does not stop the print: the confirmation says so, with its figure.
    QStringList done{texts.message(0)};
    if (const QString blurred = photoResolutionLine(covers, planCoverPrint(covers, format, store, printer.current()),
                                                    texts);
        !blurred.isEmpty()) {
        done << blurred;
    }
    if (pdf) {
        const QString title = covers.document().state().title.trimmed();
        const auto file = choosePdfFile(covers.folders(), store, prompts, QString::fromLatin1(kPdfPrinter),
                                        title.isEmpty() ? u"jaquette"_s : title);
        if (!file) {
            return PrintOutcome::Cancelled;
        }
        QString reason;
        if (!writeCoverPdf(covers, format, store, *file, &reason)) {
            prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(reason), Prompts::Icon::Critical);
            return PrintOutcome::Failed;
        }
        done.insert(1, texts.extra(i18n::Extra::PdfWrittenTo).arg(QDir::toNativeSeparators(*file)));
        prompts.tell(done.join(u'\n'), Prompts::Icon::Information);
        return PrintOutcome::Printed;
    }
    const std::unique_ptr<QPrinter> device = printerDevice(printer.current());
    if (!device || !device->isValid()) {
        prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(printer.current()), Prompts::Icon::Critical);
        return PrintOutcome::Failed;
    }
    // The paper is the printer's own: a cover that would come out clipped is not printed.
    turnPage(*device, format);
    const QPageLayout page = device->pageLayout();
    const QSizeF printable = page.paintRect(QPageLayout::Millimeter).size();
    const PrintPlan plan = planCoverPrint(covers, format, store, printer.current());
    if (!fitsPaper(plan, printable)) {
        const QPointF needed = printedExtentMm(plan);
        const QLocale locale;
        prompts.tell(texts.extra(i18n::Extra::CoverDoesNotFit)
                         .arg(shownName(format), locale.toString(needed.x(), 'f', 1),
                              locale.toString(needed.y(), 'f', 1), printer.current(), page.pageSize().name(),
                              locale.toString(printable.width(), 'f', 1),
                              locale.toString(printable.height(), 'f', 1)),
                     Prompts::Icon::Warning);
        return PrintOutcome::DoesNotFit;
    }
    if (!paintCoverPage(*device, covers, format, store, printer.current())) {
        prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(printer.current()), Prompts::Icon::Critical);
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
    const std::unique_ptr<QPrinter> device = printerDevice(printer.current());
    if (!device) {
        prompts.tell(noPrinterMessage(texts), Prompts::Icon::Warning);
        return;
    }
    turnPage(*device, format);
    QPrintPreviewDialog preview(device.get(), parent);
    preview.setWindowTitle(texts.extra(i18n::Extra::PreviewTip));
    // As large as the window it comes from, so that its whole tool bar, print button included, shows.
    if (parent) {
        preview.resize(parent->window()->size());
    }
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        paintCoverPage(*target, covers, format, store, printer.current());
    });
    preview.exec();
}

bool printCalibrationPage(const AppFolders& folders, const SettingsStore& store, const QString& printer,
                          Prompts& prompts, const i18n::Traduction& texts)
{
    std::unique_ptr<QPrinter> device = printerDevice(printer);
    if (!device) {
        prompts.tell(noPrinterMessage(texts), Prompts::Icon::Warning);
        return false;
    }
    const QPointF scale = printerScale(store, printer);
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (printer == QLatin1String(kPdfPrinter)) {
        const QString title = texts.extra(i18n::Extra::CalibrationTitle);
        const auto file = choosePdfFile(folders, store, prompts, title, title);
        if (!file) {
            return false;
        }
        // Into a file beside the target, put in its place whole, as every PDF the program writes.
        OutputFile out(*file);
        if (out.open()) {
            QPdfWriter pdf(out.device());
            pdf.setCreator(u"Pochetto"_s);
            pdf.setTitle(title);
            pdf.setResolution(600);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
            QPainter painter;
            if (!painter.begin(&pdf)) {
                out.fail(u"the PDF could not be started"_s);
            } else {
                drawCalibrationPage(painter, pdf.resolution() / 25.4, scale, printer, date);
                if (!painter.end()) {
                    out.fail(u"the PDF could not be finished"_s);
                }
            }
        }
        if (!out.commit()) {
            const QString reason = u"cannot write "_s + *file + u": "_s + out.error();
            prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(reason), Prompts::Icon::Critical);
            return false;
        }
        return true;
    }
    QPainter painter;
    if (!device->isValid() || !painter.begin(device.get())) {
        prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(printer), Prompts::Icon::Critical);
        return false;
    }
    drawCalibrationPage(painter, device->resolution() / 25.4, scale, printer, date);
    if (!painter.end()) {
        prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(printer), Prompts::Icon::Critical);
        return false;
    }
    return true;
}

bool calibratePrinter(const AppFolders& folders, const SettingsStore& store, const QString& printer,
                      Prompts& prompts, const i18n::Traduction& texts)
{
    if (!printCalibrationPage(folders, store, printer, prompts, texts)) {
        return false;
    }
    const QString title = texts.extra(i18n::Extra::CalibrationTitle);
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
