// FrmModif, the small editor of one cover field: its text box, "Valider" to apply the text to
// the covers and "Enregistrer" to save the film file. It opens with the focus in the text; Enter
// applies a one-line field and closes the editor (Ctrl+Enter a field of several lines), Esc closes
// it without applying.
#pragma once

#include "core/widgets/draggable_dialog.h"
#include "cover/film_editing.h"

class QPlainTextEdit;

namespace pochetto {

class AppFolders;
class CoverEditor;
class HoverPictureButton;
class Prompts;
namespace i18n {
class Traduction;
}

class FrmModif : public DraggableDialog
{
    Q_OBJECT
public:
    FrmModif(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
             Prompts& prompts, CoverEditor& covers, const QString& champModifie, QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return m_text; }
    // The box's text with its lines separated by CR LF, as the conversions expect.
    QString editorText() const;
    void valider();
    SaveOutcome enregistrer();
    HoverPictureButton* validerButton() const { return m_valider; }
    HoverPictureButton* saveButton() const { return m_save; }

private:
    // Enter's way: the text applied, the editor closed.
    void apply();

    const AppFolders& m_folders;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    CoverEditor& m_covers;
    Champ m_champ;
    QPlainTextEdit* m_text;
    HoverPictureButton* m_valider;
    HoverPictureButton* m_save;
};

}  // namespace pochetto
