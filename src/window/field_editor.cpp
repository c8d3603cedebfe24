#include "window/field_editor.h"

#include "core/artwork.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// A text box that refuses pasting (by keys, menu, middle button or drop) without touching the
// user's clipboard.
class NoPasteTextEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData*) const override { return false; }
    void insertFromMimeData(const QMimeData*) override {}
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste) ||
            (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier)) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            if (action->objectName() == u"edit-paste") {
                action->setEnabled(false);
            }
        }
        menu->exec(event->globalPos());
        delete menu;
    }
};

}  // namespace

FrmModif::FrmModif(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                   Prompts& prompts, CoverEditor& covers, const QString& champModifie, QWidget* parent)
    : DraggableDialog(store, keys::EditorPosition, QSizeF(5535, 2850), parent), m_folders(folders), m_texts(texts),
      m_prompts(prompts), m_covers(covers), m_champ(parseChamp(champModifie))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setBackground(QColor(0x1b, 0x24, 0x40));
    setHeaderCaption(editorCaption(m_champ, m_texts));
    setCloseToolTip(m_texts.toolTip(6));

    m_text = new NoPasteTextEdit(this);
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
