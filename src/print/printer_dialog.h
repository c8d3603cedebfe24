// FrmPrinter, the printer list: the installed printers and "PDF"; "Valider" makes the selected
// one the printer of this run and of the next ones and keeps the paper and tray chosen below the
// list for it, "Détail" opens the system's settings of the selected printer (the current one while
// no row is selected), whose paper is then the one chosen, and says why when there are none.
#pragma once

#include "core/widgets/draggable_dialog.h"
#include "print/print_system.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;

namespace pochetto {

class HoverPictureButton;
class PrinterChoice;
namespace i18n {
class Traduction;
}

class FrmPrinter : public DraggableDialog
{
    Q_OBJECT
public:
    // `printers` in the system's order; the row named like the current printer is selected
    // (the last one when several are).
    // `describe` tells a printer's papers and trays (the print system's description by default).
    using Describe = std::function<std::optional<PrinterDescription>(const QString& printer)>;
    FrmPrinter(const SettingsStore& store, const i18n::Traduction& texts, PrinterChoice& choice,
               const QStringList& printers, QWidget* parent = nullptr, Describe describe = {});

    QListWidget* list() const { return m_list; }
    QComboBox* paperList() const { return m_paper; }
    QComboBox* trayList() const { return m_tray; }
    HoverPictureButton* validerButton() const { return m_valider; }
    HoverPictureButton* detailButton() const { return m_detail; }
    void valider();
    // The printer "Détail" works on: the selected row's, else the current printer.
    QString detailPrinter() const;

private:
    void updateDetail();
    // The papers and trays of the printer "Détail" works on, the ones kept for it chosen.
    void fillPapers();
    void openSystemSettings();
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Describe m_describe;
    std::optional<PrinterDescription> m_description;
    QString m_described;  // the printer m_description is of
    PrinterChoice& m_choice;
    QStringList m_printers;
    QListWidget* m_list;
    QComboBox* m_paper;
    QComboBox* m_tray;
    HoverPictureButton* m_valider;
    HoverPictureButton* m_detail;
};

}  // namespace pochetto
