#include "print/print_job.h"

#include "core/app_folders.h"
#include "core/output_file.h"
#include "core/prompts.h"
#include "core/settings_store.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"
#include "print/cover_print.h"
#include "print/print_layout.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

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

PrinterChoice::PrinterChoice() : m_current(QPrinterInfo::defaultPrinterName()) {}

QStringList PrinterChoice::available()
{
    return QPrinterInfo::availablePrinterNames() << QString::fromLatin1(kPdfPrinter);
}

PrintOutcome printCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                        const PrinterChoice& printer, Prompts& prompts, const i18n::Traduction& texts)
{
    covers.redessinEnAttente();
    covers.paintPending();
    if (printer.current() == QLatin1String(kPdfPrinter)) {
        const QString title = covers.document().state().title.trimmed();
        const auto file = prompts.saveFile(QString::fromLatin1(kPdfPrinter), u"PDF (*.pdf)"_s,
                                           (title.isEmpty() ? u"jaquette"_s : title) + u".pdf"_s);
        if (!file) {
            return PrintOutcome::Cancelled;
        }
        QString reason;
        if (!writeCoverPdf(covers, format, store, *file, &reason)) {
            prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(reason), Prompts::Icon::Critical);
            return PrintOutcome::Failed;
        }
        prompts.tell(texts.message(0), Prompts::Icon::Information);
        return PrintOutcome::Printed;
    }
    if (printer.current().isEmpty() || !QPrinterInfo::availablePrinterNames().contains(printer.current())) {
        prompts.tell(noPrinterMessage(texts), Prompts::Icon::Warning);
        return PrintOutcome::NoPrinter;
    }
    QPrinter device(QPrinterInfo::printerInfo(printer.current()), QPrinter::HighResolution);
    device.setPageOrientation(QPageLayout::Landscape);
    device.setDocName(u"Pochetto"_s);
    QPainter painter;
    if (!device.isValid() || !painter.begin(&device)) {
        prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(printer.current()), Prompts::Icon::Critical);
        return PrintOutcome::Failed;
    }
    // Positions count from the corner of the printable area.
    imprimerCD(painter, device.resolution() / 25.4, covers, planCoverPrint(covers, format, store));
    if (!painter.end()) {
        prompts.tell(texts.extra(i18n::Extra::PrintFailed).arg(printer.current()), Prompts::Icon::Critical);
        return PrintOutcome::Failed;
    }
    prompts.tell(texts.message(0), Prompts::Icon::Information);
    return PrintOutcome::Printed;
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
