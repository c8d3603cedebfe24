// The printers of the print system as their descriptions declare them: the papers each offers,
// with the band round each sheet that it cannot print, its trays, and the sending of a finished
// PDF page to a queue with the scheduler's answer.
#pragma once

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace pochetto {

struct PrinterPaper
{
    QString key;              // the printer's own name for it: "A4", "Letter.FB", "CD5Inch"
    QString name;             // as the printer shows it: "A4 210x297mm", "CD - 5 inch"
    QSizeF sizeMm;            // as the printer feeds it: width across, length down
    QMarginsF unprintableMm;  // the band round that sheet the printer cannot reach

    QRectF printableMm() const;
    bool borderless() const;
    // The kind of paper photo printers with a disc tray offer for printable discs.
    bool discMedia() const;
};

struct PrinterTray
{
    QString key;
    QString name;
};

struct PrinterDescription
{
    QList<PrinterPaper> papers;
    QString defaultPaper;  // a key
    QList<PrinterTray> trays;
    QString defaultTray;

    // The paper or tray of that key or shown name, case ignored; null when there is none.
    const PrinterPaper* paper(const QString& name) const;
    const PrinterTray* tray(const QString& name) const;
    // The paper a page size of the system stands for: by the printer's name for it, else the first
    // of its size.
    const PrinterPaper* paperLike(const QString& key, QSizeF sizeMm) const;
    // Another paper of the same size printed to its very edges, where the printer offers one.
    const PrinterPaper* borderlessForm(const PrinterPaper& paper) const;
};

// A printer description file (PPD, compressed or not); nullopt, with the reason, when it cannot
// be read.
std::optional<PrinterDescription> readPrinterDescription(const QString& file, QString* error = nullptr);

// The description of an installed queue, as its scheduler hands it out.
std::optional<PrinterDescription> printerDescription(const QString& printer, QString* error = nullptr);

// The queues of the print system in its order, the default one marked.
struct PrintQueue
{
    QString name;
    bool isDefault = false;
};
QList<PrintQueue> printQueues();

// Sends a PDF file to a queue on the given paper (and tray, when not empty), printed as it is:
// no scaling, no turning. The job's number, or 0 with the scheduler's reason.
int sendPdfToPrinter(const QString& printer, const QString& pdf, const QString& title,
                     const QString& paperKey, const QString& trayKey, QString* reason);

}  // namespace pochetto
