/*
 * Builds the sites page: one row per editable site, each with a caption, an address box whose
 * placeholder is the key's fallback, and a check button, then a hint and an answer line under the
 * rows. Finishing an edit runs keep, which removes the setting for an empty box, refuses what
 * siteAddress rejects, and otherwise stores and shows the cleaned address. check keeps its row
 * first, then fetches the site with every check button disabled and shows the answer in green or
 * red. keepAll runs keep on every row when the dialog closes.
 */
#include "options/sites_page.h"

#include "core/prompts.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/web_address.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"
#include "options/site_check.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Rows are 900 twips apart from 330: row 2 starts at 330 + 900 * 2 = 2130, with its box at 2490
// and its button at 2467.
constexpr double kRowPitch = 900;
constexpr double kFirstRow = 330;

}  // namespace

SitesPage::SitesPage(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
                     QWidget* parent)
    : QGroupBox(texts.extra(i18n::Extra::SitesFrame), parent), m_store(store), m_texts(texts),
      m_prompts(prompts)
{
    for (int row = 0; row < SiteCount; ++row) {
        const auto n = static_cast<std::size_t>(row);
        const SettingKey& key = site(row);
        const double top = kFirstRow + kRowPitch * row;
        // Row 0 is the catalogue; the other rows name their site by the key's text.
        const QString name = row == 0
                                 ? texts.extra(i18n::Extra::SiteCatalogueLabel)
                                 : texts.extra(i18n::Extra::SitePartnerLabel).arg(QLatin1String(key.key));
        auto* label = new QLabel(name, this);
        label->setGeometry(twipsToPixelRect(240, top, 6735, 330));
        // The box opens on the stored value, and its tooltip names the setting and its fallback.
        m_boxes[n] = new QLineEdit(store.read(key), this);
        m_boxes[n]->setGeometry(twipsToPixelRect(240, top + 360, 4800, 375));
        m_boxes[n]->setAccessibleName(name);
        m_boxes[n]->setPlaceholderText(QString::fromLatin1(key.fallback));
        m_boxes[n]->setToolTip(texts.extra(i18n::Extra::SiteSettingTip)
                                   .arg(settingName(key), QString::fromLatin1(key.fallback)));
        label->setBuddy(m_boxes[n]);
        // editingFinished comes on Enter and when the box loses focus, so leaving a box keeps its
        // address.
        connect(m_boxes[n], &QLineEdit::editingFinished, this, [this, row] { keep(row); });
        m_checks[n] = HoverPictureButton::create(this, artwork::Button::Wide,
                                                 twipsToPixelRect(5160, top + 337, 1815, 420),
                                                 texts.extra(i18n::Extra::SiteCheck));
        m_checks[n]->setToolTip(texts.extra(i18n::Extra::SiteCheckTip));
        m_checks[n]->setAccessibleName(texts.extra(i18n::Extra::SiteCheck) + u' ' + name);
        connect(m_checks[n], &QAbstractButton::clicked, this, [this, row] { check(row); });
    }
    m_hint = new QLabel(texts.extra(i18n::Extra::SitesHint), this);
    m_hint->setWordWrap(true);
    m_answer = new QLabel(this);
    m_answer->setWordWrap(true);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answer->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

void SitesPage::showEvent(QShowEvent* event)
{
    // The notes are placed on every show and resize, because the answer's height follows the
    // page's height.
    layOutNotes();
    QGroupBox::showEvent(event);
}

void SitesPage::resizeEvent(QResizeEvent* event)
{
    layOutNotes();
    QGroupBox::resizeEvent(event);
}

void SitesPage::layOutNotes()
{
    // The hint takes the lines its language needs, in the font it is shown in; the answer has the
    // rest of the page.
    const QRect room = twipsToPixelRect(240, kFirstRow + kRowPitch * SiteCount, 6735, 0);
    m_hint->setGeometry(room.x(), room.y(), room.width(), m_hint->heightForWidth(room.width()));
    const int answerTop = m_hint->geometry().bottom() + 8;
    // The answer takes what is left below the hint, less 8 pixels, and never a negative height.
    m_answer->setGeometry(room.x(), answerTop, room.width(), std::max(0, height() - answerTop - 8));
}

const SettingKey& SitesPage::site(int row) const
{
    // Rows index kEditableSites directly, so row must be below SiteCount, and the array's order
    // sets the order of the rows.
    return *kEditableSites[static_cast<std::size_t>(row)];
}

bool SitesPage::keep(int row)
{
    QLineEdit* box = m_boxes[static_cast<std::size_t>(row)];
    const SettingKey& key = site(row);
    // A blank box removes the stored address and shows whatever the store reads afterwards. It
    // still counts as kept.
    if (box->text().trimmed().isEmpty()) {
        m_store.remove(QString::fromLatin1(key.section), QString::fromLatin1(key.key));
        box->setText(m_store.read(key));
        return true;
    }
    const std::optional<QString> address = siteAddress(box->text());
    // A refused address leaves the setting as it was, and the message shows both what was typed
    // and what is still kept.
    if (!address) {
        showAnswer(m_texts.extra(i18n::Extra::NotASiteAddress).arg(box->text().trimmed(), m_store.read(key)),
                   false);
        return false;
    }
    if (*address != m_store.read(key)) {
        m_store.write(key, *address);
    }
    if (box->text() != *address) {
        box->setText(*address);
    }
    return true;
}

void SitesPage::keepAll()
{
    for (int row = 0; row < SiteCount; ++row) {
        // Each refused row warns with the answer line's text, which keep has just set to that
        // row's refusal.
        if (!keep(row)) {
            m_prompts.tell(m_answer->text(), Prompts::Icon::Warning);
        }
    }
}

void SitesPage::check(int row)
{
    // The fetch runs the event loop: a second click meanwhile waits for the first answer.
    if (m_checking) {
        return;
    }
    m_checks[static_cast<std::size_t>(row)]->setHighlighted(false);
    if (!keep(row)) {
        return;
    }
    // The flag and the disabled buttons cover the whole fetch, and the wait cursor is restored
    // before the buttons come back.
    m_checking = true;
    // The address is read back from the store after keep, so the fetch uses the cleaned form.
    const QString address = m_store.read(site(row));
    showAnswer(m_texts.extra(i18n::Extra::SiteChecking).arg(address), true);
    for (HoverPictureButton* button : m_checks) {
        button->setEnabled(false);
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const SiteAnswer answer = checkSite(site(row), address, m_store, m_texts);
    QGuiApplication::restoreOverrideCursor();
    for (HoverPictureButton* button : m_checks) {
        button->setEnabled(true);
    }
    showAnswer(answer.message, answer.answers);
    m_checking = false;
}

void SitesPage::showAnswer(const QString& text, bool good)
{
    m_answer->setText(text);
    // Light enough on the dark page: green when the site answers, a soft red when it does not.
    m_answer->setStyleSheet(good ? u"QLabel { color: #9be89b; }"_s : u"QLabel { color: #ff9d8f; }"_s);
}

}  // namespace pochetto
