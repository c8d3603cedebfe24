// FrmPays, the language chooser: the four languages with their flags, each named in the
// current language and in its own, in the order Spanish, French, English, Dutch.
#pragma once

#include "core/widgets/draggable_dialog.h"

#include <array>

class QListWidget;

namespace pochetto {

class HoverPictureButton;
namespace i18n {
class Traduction;
}

class FrmPays : public DraggableDialog
{
    Q_OBJECT
public:
    // The flag order of the language list.
    static constexpr std::array<const char*, 4> kOrder = {"ES", "FR", "GB", "BE"};

    FrmPays(const SettingsStore& store, const i18n::Traduction& texts, const QString& currentCode,
            QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    HoverPictureButton* validerButton() const { return m_valider; }
    // The code of the selected row, "" when none is selected.
    QString selectedCode() const;

signals:
    // The user confirmed a language (the button or a double click).
    void confirmed(const QString& code);

private:
    void confirm();
    QListWidget* m_list;
    HoverPictureButton* m_valider;
};

}  // namespace pochetto
