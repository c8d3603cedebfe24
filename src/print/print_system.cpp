#include "print/print_system.h"

#include <QFile>

#include <cmath>

// The printers' own descriptions are read with the print system's PPD reader, as Qt's print
// support does: the newer IPP calls give the papers standard names ("na_legal_8.5x14in") instead
// of the names the printer lists ("Legal", "CD5Inch") and know no trays of drivers' own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

constexpr double kMmPerPoint = 25.4 / 72;
// What a description's rounding may leave of a band that is not there.
constexpr double kNoBandMm = 0.1;

bool sameSize(QSizeF a, QSizeF b)
{
    return std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}

}  // namespace

QRectF PrinterPaper::printableMm() const
{
    return QRectF(QPointF(), sizeMm).marginsRemoved(unprintableMm);
}

bool PrinterPaper::borderless() const
{
    return unprintableMm.left() < kNoBandMm && unprintableMm.top() < kNoBandMm &&
           unprintableMm.right() < kNoBandMm && unprintableMm.bottom() < kNoBandMm;
}

bool PrinterPaper::discMedia() const
{
    // "CD5Inch" / "CD - 5 inch", "CD3Inch", "CDCustom", "Disc 12cm": square and not larger than a
    // disc tray takes.
    const bool named =
        key.startsWith(u"CD"_s, Qt::CaseInsensitive) || key.startsWith(u"DVD"_s, Qt::CaseInsensitive) ||
        name.contains(u"disc"_s, Qt::CaseInsensitive) || name.contains(u"disk"_s, Qt::CaseInsensitive);
    return named && std::abs(sizeMm.width() - sizeMm.height()) < 1 && sizeMm.width() <= 130;
}

const PrinterPaper* PrinterDescription::paper(const QString& name) const
{
    for (const PrinterPaper& p : papers) {
        if (p.key.compare(name, Qt::CaseInsensitive) == 0) {
            return &p;
        }
    }
    for (const PrinterPaper& p : papers) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &p;
        }
    }
    return nullptr;
}

const PrinterTray* PrinterDescription::tray(const QString& name) const
{
    for (const PrinterTray& t : trays) {
        if (t.key.compare(name, Qt::CaseInsensitive) == 0 || t.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &t;
        }
    }
    return nullptr;
}

const PrinterPaper* PrinterDescription::paperLike(const QString& key, QSizeF sizeMm) const
{
    if (const PrinterPaper* named = paper(key)) {
        return named;
    }
    for (const PrinterPaper& p : papers) {
        if (sameSize(p.sizeMm, sizeMm)) {
            return &p;
        }
    }
    return nullptr;
}

const PrinterPaper* PrinterDescription::borderlessForm(const PrinterPaper& paper) const
{
    if (paper.borderless()) {
        return &paper;
    }
    for (const PrinterPaper& p : papers) {
        if (p.borderless() && sameSize(p.sizeMm, paper.sizeMm) && !p.discMedia()) {
            return &p;
        }
    }
    return nullptr;
}

std::optional<PrinterDescription> readPrinterDescription(const QString& file, QString* error)
{
    ppd_file_t* ppd = ppdOpenFile(QFile::encodeName(file).constData());
    if (!ppd) {
        if (error) {
            int line = 0;
            *error = QString::fromUtf8(ppdErrorString(ppdLastError(&line)));
        }
        return std::nullopt;
    }
    PrinterDescription d;
    const ppd_option_t* sizes = ppdFindOption(ppd, "PageSize");
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& s = ppd->sizes[i];
        if (s.width <= 0 || s.length <= 0 || qstrcmp(s.name, "Custom") == 0) {
            continue;
        }
        PrinterPaper paper;
        paper.key = QString::fromUtf8(s.name);
        paper.name = paper.key;
        if (sizes) {
            if (const ppd_choice_t* choice = ppdFindChoice(const_cast<ppd_option_t*>(sizes), s.name);
                choice && choice->text[0]) {
                paper.name = QString::fromUtf8(choice->text);
            }
        }
        paper.sizeMm = QSizeF(s.width, s.length) * kMmPerPoint;
        // The description gives the printable rectangle from the sheet's lower left corner.
        paper.unprintableMm = QMarginsF(std::max(0.0f, s.left), std::max(0.0f, s.length - s.top),
                                        std::max(0.0f, s.width - s.right), std::max(0.0f, s.bottom)) *
                              kMmPerPoint;
        d.papers.push_back(paper);
    }
    if (sizes && sizes->defchoice[0]) {
        d.defaultPaper = QString::fromUtf8(sizes->defchoice);
    }
    if (!d.paper(d.defaultPaper) && !d.papers.isEmpty()) {
        d.defaultPaper = d.papers.first().key;
    }
    if (const ppd_option_t* inputSlots = ppdFindOption(ppd, "InputSlot")) {
        for (int i = 0; i < inputSlots->num_choices; ++i) {
            const ppd_choice_t& c = inputSlots->choices[i];
            d.trays.push_back(
                {QString::fromUtf8(c.choice), QString::fromUtf8(c.text[0] ? c.text : c.choice)});
        }
        d.defaultTray = QString::fromUtf8(inputSlots->defchoice);
    }
    ppdClose(ppd);
    if (d.papers.isEmpty()) {
        if (error) {
            *error = u"the printer's description lists no paper"_s;
        }
        return std::nullopt;
    }
    return d;
}

std::optional<PrinterDescription> printerDescription(const QString& printer, QString* error)
{
    // The scheduler writes the description into a file of ours for the time of the reading.
    char file[1024] = "";
    time_t modified = 0;
    const http_status_t status =
        cupsGetPPD3(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), &modified, file, sizeof file);
    if (status != HTTP_STATUS_OK) {
        if (error) {
            *error = QString::fromUtf8(cupsLastErrorString());
        }
        if (file[0]) {
            QFile::remove(QFile::decodeName(file));
        }
        return std::nullopt;
    }
    auto description = readPrinterDescription(QFile::decodeName(file), error);
    QFile::remove(QFile::decodeName(file));
    return description;
}

QList<PrintQueue> printQueues()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QList<PrintQueue> queues;
    for (int i = 0; i < count; ++i) {
        // A queue's instances are the same printer with other options kept.
        if (!dests[i].instance) {
            queues.push_back({QString::fromUtf8(dests[i].name), dests[i].is_default != 0});
        }
    }
    cupsFreeDests(count, dests);
    return queues;
}

int sendPdfToPrinter(const QString& printer, const QString& pdf, const QString& title,
                     const QString& paperKey, const QString& trayKey, QString* reason)
{
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("PageSize", paperKey.toUtf8().constData(), count, &options);
    if (!trayKey.isEmpty()) {
        count = cupsAddOption("InputSlot", trayKey.toUtf8().constData(), count, &options);
    }
    // The page is made to the paper's size and turned already: the filters must neither fit it
    // to the printable area nor turn it again.
    count = cupsAddOption("print-scaling", "none", count, &options);
    count = cupsAddOption("fit-to-page", "false", count, &options);
    count = cupsAddOption("orientation-requested", "3", count, &options);
    const int job =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), QFile::encodeName(pdf).constData(),
                       title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job <= 0 && reason) {
        *reason = QString::fromUtf8(cupsLastErrorString());
        if (reason->isEmpty()) {
            *reason = u"the print system refused the job"_s;
        }
    }
    return std::max(job, 0);
}

}  // namespace pochetto

#pragma GCC diagnostic pop
