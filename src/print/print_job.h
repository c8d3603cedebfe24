// Printing the current cover: the printer chosen for this run (the system's default at first,
// or "PDF", which writes a file), the print button's job and the bitmap export.
#pragma once

#include "cover/cover_format.h"
#include "print/print_layout.h"

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;
class QWidget;

namespace pochetto {

class AppFolders;
class CoverEditor;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

class PrinterChoice
{
public:
    PrinterChoice() = default;  // the system's default printer, or none
    explicit PrinterChoice(QString name) : m_current(std::move(name)), m_known(true) {}

    // The installed printers in the system's order, then "PDF".
    static QStringList available();
    const QString& current() const;
    void setCurrent(const QString& name)
    {
        m_current = name;
        m_known = true;
    }

private:
    mutable QString m_current;
    mutable bool m_known = false;
};

enum class PrintOutcome { Printed, NoPrinter, Cancelled, Failed, DoesNotFit };

// The print button: the cover on the current printer at its real size, then "L'impression est
// lancée !" -- only when it really went to a printer or a file -- with the file "PDF" wrote and
// the figure of a photo that prints blurred. A cover that the printer's paper cannot hold whole is
// not printed: the user is told the room it needs and the paper's.
// The PDF file dialog opens where the last one was written, else in the program folder.
PrintOutcome printCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                        const PrinterChoice& printer, Prompts& prompts, const i18n::Traduction& texts);

// The device a printer name stands for: the installed printer on its default paper in landscape,
// its printable area all the printer can reach, or for "PDF" a PDF
// file of A4 landscape without margins, as the PDF job writes it; null for an unknown printer.
std::unique_ptr<QPrinter> printerDevice(const QString& name);

// The page a print job sends: the same drawing for the printer, the PDF and the preview, on the
// device's paper turned as the format needs (portrait for the CD's pieces, else landscape).
bool paintCoverPage(QPrinter& device, CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                    const QString& printer);

// The print confirmation's line when a photo of the plan prints below kLowDpi, with the lowest
// figure; "" when every photo is sharp enough.
QString photoResolutionLine(const CoverEditor& covers, const PrintPlan& plan, const i18n::Traduction& texts);

// The line a photo frame's tool tip adds when the photo of `path` would print blurred on the
// current preset and printer, with its figure; "" otherwise.
QString photoResolutionNote(const CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                            const PrinterChoice& printer, const QString& path, const i18n::Traduction& texts);

// The print button's right-click: the page as the current printer will receive it, with the
// preview's own print button.
void previewCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                  const PrinterChoice& printer, Prompts& prompts, const i18n::Traduction& texts,
                  QWidget* parent);

// "Calibrer...": the test page on the current printer (for "PDF", into a file the user picks),
// then the two lengths the user measured, stored as the printer's scale. False when nothing was
// stored.
bool printCalibrationPage(const AppFolders& folders, const SettingsStore& store, const QString& printer,
                          Prompts& prompts, const i18n::Traduction& texts);
bool calibratePrinter(const AppFolders& folders, const SettingsStore& store, const QString& printer,
                      Prompts& prompts, const i18n::Traduction& texts);

// The export button: the cover capture written as jaquette.bmp in the program folder; false (and
// the user told) when it cannot be written.
bool exportBitmap(CoverEditor& covers, CoverFormat format, const AppFolders& folders, Prompts& prompts,
                  const i18n::Traduction& texts);

}  // namespace pochetto
