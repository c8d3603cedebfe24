#include "window/field_editor.h"

#include "core/artwork.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>

#include <functional>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// The editor's box: Enter applies a one-line field and closes the editor (Ctrl+Enter a field of
// several lines, where Enter breaks the line), Tab and Shift+Tab leave the box, and pasted text
// comes in as plain text with what the field cannot hold taken out.
class FieldTextEdit : public QPlainTextEdit
{
public:
    FieldTextEdit(bool severalLines, std::function<void()> done, QWidget* parent)
        : QPlainTextEdit(parent), m_severalLines(severalLines), m_done(std::move(done))
    {
        setTabChangesFocus(true);
    }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override { return source->hasText(); }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (source->hasText()) {
            insertPlainText(pastedText(source->text(), m_severalLines));
        }
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter) {
            const bool control = event->modifiers().testFlag(Qt::ControlModifier);
            if (control || !m_severalLines) {
                event->accept();
                m_done();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    bool m_severalLines;
    std::function<void()> m_done;
};

}  // namespace

FrmModif::FrmModif(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                   Prompts& prompts, CoverEditor& covers, const QString& champModifie, QWidget* parent)
    : DraggableDialog(store, keys::EditorPosition, QSizeF(5535, 2850), parent), m_folders(folders),
      m_texts(texts), m_prompts(prompts), m_covers(covers), m_champ(parseChamp(champModifie))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setBackground(QColor(0x1b, 0x24, 0x40));
    setHeaderCaption(editorCaption(m_champ, m_texts));
    setCloseToolTip(m_texts.toolTip(6));

    m_text = new FieldTextEdit(
        fieldHoldsSeveralLines(m_champ), [this] { apply(); }, this);
    m_text->setAccessibleName(champLabel(m_champ, m_texts));
    m_text->setGeometry(twipsToPixelRect(120, 480, 5295, 1560));
    m_text->setStyleSheet(u"QPlainTextEdit { background: #3c3c3c; color: white; }"_s);
    QFont font(u"Verdana"_s);
    font.setPointSizeF(9.75);
    m_text->setFont(font);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The conversions speak CR LF; the box itself breaks lines with LF.
    QString shown = texteAEditer(m_covers, m_champ);
    shown.replace(u"\r\n"_s, u"\n"_s);
    m_text->setPlainText(shown);

    m_valider = addBottomButton(m_texts.caption(35), 600);
    m_save = addBottomButton(m_texts.caption(36), 3100);
    connect(m_valider, &QAbstractButton::clicked, this, &FrmModif::valider);
    connect(m_save, &QAbstractButton::clicked, this, &FrmModif::enregistrer);
    // Ctrl+S saves here as it does on the window.
    m_save->setShortcut(QKeySequence::Save);
    m_save->setToolTip(m_save->shortcut().toString(QKeySequence::NativeText));
    placeAtSavedPosition();
    // Typing goes to the text at once; the buttons and the close box come after it in the Tab order.
    m_text->setFocus(Qt::OtherFocusReason);
    setTabOrder(m_text, m_valider);
    setTabOrder(m_valider, m_save);
}

void FrmModif::apply()
{
    valider();
    accept();
}

QString FrmModif::editorText() const
{
    QString text = m_text->toPlainText();
    text.replace(u"\n"_s, u"\r\n"_s);
    return text;
}

void FrmModif::valider()
{
    appliquerEdition(m_covers, m_champ, editorText());
}

SaveOutcome FrmModif::enregistrer()
{
    return enregistrerEdition(m_folders, m_prompts, m_texts, m_covers, m_champ, editorText());
}

}  // namespace pochetto
