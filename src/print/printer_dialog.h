// FrmPrinter, the printer list: the installed printers and "PDF"; "Valider" makes the selected
// one the printer of this run, "Détail" opens the system's settings of the selected printer (the
// current one while no row is selected), and says why when there are none.
#pragma once

#include "core/widgets/draggable_dialog.h"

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
    FrmPrinter(const SettingsStore& store, const i18n::Traduction& texts, PrinterChoice& choice,
               const QStringList& printers, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    HoverPictureButton* validerButton() const { return m_valider; }
    HoverPictureButton* detailButton() const { return m_detail; }
    void valider();
    // The printer "Détail" works on: the selected row's, else the current printer.
    QString detailPrinter() const;

private:
    void updateDetail();
    const i18n::Traduction& m_texts;
    PrinterChoice& m_choice;
    QStringList m_printers;
    QListWidget* m_list;
    HoverPictureButton* m_valider;
    HoverPictureButton* m_detail;
};

}  // namespace pochetto
