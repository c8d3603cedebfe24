/*
 * Builds the language chooser dialog. It shows a list with one row per code in kOrder, and each
 * row has a small flag, the language's name from the interface's caption table, a dash and the
 * language's native name. The row's code is kept in its user data. The row matching the current
 * code starts selected. The validate button or a double click reads that code back and, when there
 * is one, emits confirmed and closes the dialog as accepted.
 */
#include "window/language_chooser.h"

#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"
#include "window/window_artwork.h"

#include <QListWidget>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Maps a language code to the caption index that names it. FR, ES and BE each have their own
// index, and any other code, GB included, gets 65.
int nameCaption(const QString& code)
{
    if (code == u"FR") {
        return 64;
    }
    if (code == u"ES") {
        return 63;
    }
    if (code == u"BE") {
        return 71;
    }
    return 65;
}

}  // namespace

FrmPays::FrmPays(const SettingsStore& store, const i18n::Traduction& texts, const QString& currentCode,
                 QWidget* parent)
    : DraggableDialog(store, keys::LanguagePosition, QSizeF(5535, 2850), parent)
{
    setBackground(QColor(0x0a, 0x1a, 0x5c));
    setHeaderCaption(texts.caption(66));
    setCloseToolTip(texts.toolTip(6));

    m_list = new QListWidget(this);
    m_list->setGeometry(twipsToPixelRect(215, 480, 5100, 1575));
    m_list->setIconSize(QSize(16, 12));
    m_list->setStyleSheet(u"QListWidget { background: #101c3c; color: white; font-weight: bold; }"_s);
    for (const char* key : kOrder) {
        const QString code = QString::fromLatin1(key);
        // Named in the interface's language, then in its own.
        QString name = texts.caption(nameCaption(code));
        // Trailing blanks in the caption are dropped, so the dash that follows sits exactly one
        // space after the name.
        while (name.endsWith(u' ')) {
            name.chop(1);
        }
        auto* row = new QListWidgetItem(QIcon(QPixmap::fromImage(artwork::smallFlag(code))),
                                        name + u" \u2013 "_s + i18n::nativeLanguageName(code), m_list);
        row->setData(Qt::UserRole, code);
        if (code == currentCode) {
            m_list->setCurrentItem(row);
        }
    }
    // When currentCode matches no row, the list is left with no current row, so selectedCode
    // returns "" until the user picks one.
    if (!m_list->currentItem()) {
        m_list->setCurrentRow(-1);
    }

    m_valider = addBottomButton(texts.caption(35), 1860);
    connect(m_valider, &QAbstractButton::clicked, this, &FrmPays::confirm);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &FrmPays::confirm);
    placeAtSavedPosition();
}

QString FrmPays::selectedCode() const
{
    const QListWidgetItem* row = m_list->currentItem();
    // A row can be current without being selected, so both are checked before its code is
    // returned.
    return row && row->isSelected() ? row->data(Qt::UserRole).toString() : QString();
}

void FrmPays::confirm()
{
    // No row selected: nothing to confirm.
    const QString code = selectedCode();
    if (code.isEmpty()) {
        return;
    }
    emit confirmed(code);
    accept();
}

}  // namespace pochetto
