// Printing the current cover: the printer chosen (kept in the settings from one run to the next,
// the system's default until one is chosen, or "PDF", which writes a file), the print button's job
// and the bitmap export.
#pragma once

#include "cover/cover_format.h"
#include "print/print_layout.h"
#include "print/print_system.h"

#include <QString>
#include <QStringList>

#include <memory>

class QPainter;
class QWidget;

namespace pochetto {

class AppFolders;
class CoverEditor;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

// The printer a run starts with: the one kept from an earlier run while it is still installed
// ("PDF" always is), else the system's default (none when there is none).
QString startPrinter(const QString& kept, const QStringList& installed, const QString& systemDefault);

class PrinterChoice
{
public:
    PrinterChoice() = default;  // the system's default printer, or none
    explicit PrinterChoice(QString name) : m_current(std::move(name)), m_known(true) {}
    // The printer kept in `store` (see startPrinter); a choice is kept there for the next run.
    // The store must outlive the choice.
    explicit PrinterChoice(const SettingsStore& store) : m_store(&store) {}

    // The installed printers in the system's order, then "PDF".
    static QStringList available();
    const QString& current() const;
    void setCurrent(const QString& name);

private:
    const SettingsStore* m_store = nullptr;
    mutable QString m_current;
    mutable bool m_known = false;
};

enum class PrintOutcome { Printed, NoPrinter, Cancelled, Failed, DoesNotFit };

// A print job made ready: the sheet it goes on (the printer's paper, or the "PDF" printer's page)
// and the plan placed on it. A cover that loses edges to the printer's band goes on the borderless
// form of its paper where the printer offers one.
struct PreparedJob
{
    PrintSheet sheet;
    PrintPlan plan;  // its origin as placeOnSheet put it
    SheetPlacement placed;
    bool borderless = false;  // switched to the borderless form of the paper chosen
};
// Null, the user told why, when the printer's description cannot be had, it has no paper of the
// name asked (`paper`, empty for the one chosen in its settings), or the cover is larger than the
// paper; `outcome` then says which.
std::optional<PreparedJob> prepareJob(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                                      const QString& printer, const QString& paper, Prompts& prompts,
                                      const i18n::Traduction& texts, PrintOutcome* outcome = nullptr);

// The print button: the cover on the current printer at its real size, then "L'impression est
// lancée !" -- only once the scheduler took the job or the "PDF" printer wrote its file -- with the
// file written, the borderless paper used, the millimetres each edge loses to the printer's band
// and the figure of a photo that prints blurred. A cover larger than the paper is not printed:
// the user is told the room it needs and the printer's papers that hold it. A job the scheduler
// refuses is a failure with its reason. `paper` picks one of the printer's papers by name.
// The PDF file dialog opens where the last one was written, else in the program folder.
PrintOutcome printCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                        const PrinterChoice& printer, Prompts& prompts, const i18n::Traduction& texts,
                        const QString& paper = {});

// What the preview shows of a job: its sheet with the cover upright on it, placed as it will be
// printed, and the band the printer cannot reach hatched over it.
void paintPreviewPage(QPainter& painter, double pixelsPerMm, const CoverEditor& covers,
                      const PreparedJob& job);

// The print confirmation's line when a photo of the plan prints below kLowDpi, with the lowest
// figure; "" when every photo is sharp enough.
QString photoResolutionLine(const CoverEditor& covers, const PrintPlan& plan, const i18n::Traduction& texts);

// The line a photo frame's tool tip adds when the photo of `path` would print blurred on the
// current preset and printer, with its figure; "" otherwise.
QString photoResolutionNote(const CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                            const PrinterChoice& printer, const QString& path, const i18n::Traduction& texts);

// The print button's right-click: the page as the current printer will receive it, the band it
// cannot print hatched, with the preview's own print button, which prints as the print button does.
void previewCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                  const PrinterChoice& printer, Prompts& prompts, const i18n::Traduction& texts,
                  QWidget* parent);

// "Calibrer...": the test page on the current printer, on the paper chosen for it (for "PDF", into
// a file the user picks),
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
