// Printing the current cover: the printer chosen for this run (the system's default at first,
// or "PDF", which writes a file), the print button's job and the bitmap export.
#pragma once

#include "cover/cover_format.h"

#include <QString>
#include <QStringList>

namespace pochetto {

class AppFolders;
class CoverEditor;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

// The printer of our own that writes the cover into a PDF file, for a user without a printer.
inline constexpr const char* kPdfPrinter = "PDF";

class PrinterChoice
{
public:
    PrinterChoice();  // the system's default printer, or none
    explicit PrinterChoice(QString name) : m_current(std::move(name)) {}

    // The installed printers in the system's order, then "PDF".
    static QStringList available();
    const QString& current() const { return m_current; }
    void setCurrent(const QString& name) { m_current = name; }

private:
    QString m_current;
};

enum class PrintOutcome { Printed, NoPrinter, Cancelled, Failed };

// The print button: the cover on the current printer at its real size, then "L'impression est
// lancée !" -- only when it really went to a printer or a file.
PrintOutcome printCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                        const PrinterChoice& printer, Prompts& prompts, const i18n::Traduction& texts);

// The export button: the cover capture written as jaquette.bmp in the program folder; false (and
// the user told) when it cannot be written.
bool exportBitmap(CoverEditor& covers, CoverFormat format, const AppFolders& folders, Prompts& prompts,
                  const i18n::Traduction& texts);

}  // namespace pochetto
