/*
 * Builds the web-links page: a bar with an editable list of stored links, three buttons and a
 * hidden capture button, above a label that holds the place of a browser made on demand. The list
 * is filled from the settings store on first show or first add, and kept sorted
 * case-insensitively. It changes only when addWebLink or removeWebLink succeeds, so the list and
 * the store stay in step. browserShown creates the browser at the first navigation; until then, or
 * if creation fails, the label shows a caption or the reason. A FilmPageWatch on the browser
 * toggles the capture button, whose click emits captureRequested.
 */
#include "extras/web_links_page.h"

#include "core/artwork.h"
#include "core/settings_store.h"
#include "core/text_util.h"
#include "core/widgets/backdrop.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "extras/web_links.h"
#include "i18n/traduction.h"
#include "partners/browser.h"
#include "partners/film_page_watch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {
// The page's own frame, in twips: the bar at its top, the browser 50 right and 530 below.
constexpr double kBarWidth = 10305;
constexpr double kBarHeight = 480;
constexpr double kBrowserLeft = 50;
constexpr double kBrowserTop = 530;
constexpr double kBrowserWidth = 10280;
constexpr double kBrowserHeight = 8100;
// With exact, case-sensitive matching, "Example.com" and "example.com" are distinct entries for
// findText.
constexpr Qt::MatchFlags kExactText = Qt::MatchExactly | Qt::MatchCaseSensitive;
}  // namespace

WebLinksPage::WebLinksPage(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
                           QWidget* parent)
    : QWidget(parent), m_store(store), m_texts(texts), m_prompts(prompts)
{
    const QRect barRect = twipsToPixelRect(0, 0, kBarWidth, kBarHeight);
    m_bar = Backdrop::topBar(this, barRect);
    // The bar's pixel height sizes every control placed on it.
    const int h = barRect.height();
    for (std::size_t i = 0; i < 3; ++i) {
        // For a bar W pixels wide, the buttons start at W-375, W-251 and W-127 and are each 121
        // wide, leaving 3-pixel gaps; the last one ends at W-6.
        m_buttons[i] = HoverPictureButton::create(
            m_bar, artwork::Button::Wide,
            QRect(barRect.width() - 375 + static_cast<int>(i) * 124, 1, 121, h - 2));
    }
    connect(m_buttons[0], &QAbstractButton::clicked, this, &WebLinksPage::webSearch);
    connect(m_buttons[1], &QAbstractButton::clicked, this, &WebLinksPage::addLinks);
    connect(m_buttons[2], &QAbstractButton::clicked, this, &WebLinksPage::delLinks);

    m_links = new QComboBox(m_bar);
    m_links->setEditable(true);
    // Enter never adds the typed text to the list; only addLinks does, after storing it.
    m_links->setInsertPolicy(QComboBox::NoInsert);
    // The field runs from x=8 to W-383, ending 8 pixels before the first button, and is centred
    // vertically: with h=32, y=5.
    m_links->setGeometry(8, (h - 22) / 2, barRect.width() - 375 - 16, 22);
    m_links->setStyleSheet(u"QComboBox, QComboBox QAbstractItemView { color: white; background: black; "
                           u"font-family: Verdana; font-size: 8.25pt; font-weight: bold; }"_s);
    // Enter in the text field opens the address, as the first button does.
    connect(m_links->lineEdit(), &QLineEdit::returnPressed, this, &WebLinksPage::webSearch);

    // One button-step (124) left of the first button, at W-499. It overlaps the field until
    // showCapture narrows the field.
    m_capture = HoverPictureButton::create(m_bar, artwork::Button::Wide,
                                           QRect(barRect.width() - 375 - 124, 1, 121, h - 2));
    m_capture->hide();
    // Reports the address the browser is on; without a browser nothing is emitted.
    connect(m_capture, &QAbstractButton::clicked, this, [this] {
        if (m_browser) {
            emit captureRequested(m_browser->currentAddress());
        }
    });

    m_browserArea = new QLabel(this);
    // The height is kBrowserHeight minus kBrowserTop (7570 twips). The browser's view later takes
    // over this label's geometry.
    m_browserArea->setGeometry(
        twipsToPixelRect(kBrowserLeft, kBrowserTop, kBrowserWidth, kBrowserHeight - kBrowserTop));
    m_browserArea->setAlignment(Qt::AlignCenter);
    m_browserArea->setWordWrap(true);
    m_browserArea->setStyleSheet(u"QLabel { color: #c8d2ec; font-size: 11pt; }"_s);
}

WebLinksPage::~WebLinksPage() = default;

void WebLinksPage::applyTexts()
{
    for (std::size_t i = 0; i < 3; ++i) {
        // Caption indices 68, 69 and 70 label buttons 0, 1 and 2 in order.
        m_buttons[i]->setText(m_texts.caption(68 + static_cast<int>(i)));
    }
    m_capture->setText(m_texts.extra(i18n::Extra::CaptureFilmPage));
    m_capture->setToolTip(m_texts.extra(i18n::Extra::CaptureFilmPageTip));
    m_links->setAccessibleName(m_texts.extra(i18n::Extra::WebAddress));
    if (m_links->lineEdit()) {
        m_links->lineEdit()->setAccessibleName(m_texts.extra(i18n::Extra::WebAddress));
    }
    // Caption 67 serves as the placeholder text only while no browser exists.
    if (!m_browser) {
        m_browserArea->setText(m_texts.caption(67));
    }
}

void WebLinksPage::showEvent(QShowEvent* event)
{
    // The list is read when the page is first shown, not at the program's start.
    if (!m_filled) {
        fillLinks();
    }
    QWidget::showEvent(event);
}

void WebLinksPage::fillLinks()
{
    // Set first, so that showEvent and addLinks never fill the list a second time.
    m_filled = true;
    ensureDefaultWebLinks(m_store);
    QStringList links = storedWebLinks(m_store);
    links.sort(Qt::CaseInsensitive);
    m_links->clear();
    m_links->addItems(links);
    // An index of -1 leaves the field blank instead of selecting the first link.
    m_links->setCurrentIndex(-1);
}

void WebLinksPage::webSearch()
{
    // An address of the list, or one typed in the box as a browser's address bar takes it: a web
    // address opens without joining the list (Add keeps it).
    const int chosen = m_links->findText(m_links->currentText(), kExactText);
    QString target;
    if (chosen >= 0) {
        m_links->setCurrentIndex(chosen);
        // Listed entries go through webLinkTarget, so a default shop opens at its partner address.
        target = webLinkTarget(m_links->itemText(chosen));
    } else {
        const QUrl typed = QUrl::fromUserInput(trimSpaces(m_links->currentText()));
        if (!typed.isValid() || (typed.scheme() != u"http" && typed.scheme() != u"https") ||
            typed.host().isEmpty()) {
            return;
        }
        target = typed.toString();
    }
    // This may create the browser. If it cannot be made, the label shows the reason and nothing is
    // navigated.
    if (Browser* browser = browserShown()) {
        browser->navigate(target);
    }
}

bool WebLinksPage::showLocalPage(const QString& file)
{
    Browser* browser = browserShown();
    if (browser) {
        browser->navigate(file);
    }
    return browser != nullptr;
}

Browser* WebLinksPage::browserShown()
{
    // The browser is created once; later calls return the same object.
    if (!m_browser) {
        QString reason;
        m_browser = Browser::create(this, &reason);
        if (!m_browser) {
            m_browserArea->setText(reason);
            return nullptr;
        }
        m_browser->setErrorPageTexts(&m_texts);
        // Parented to the page, so the watch lives as long as the page does.
        auto* watch = new FilmPageWatch(*m_browser, m_store, this);
        connect(watch, &FilmPageWatch::offered, this, [this] { showCapture(true); });
        connect(watch, &FilmPageWatch::withdrawn, this, [this] { showCapture(false); });
        // The view takes the label's exact rectangle and the label is hidden, so the browser
        // appears where the placeholder was.
        m_browser->view()->setGeometry(m_browserArea->geometry());
        m_browser->view()->show();
        m_browserArea->hide();
    }
    return m_browser.get();
}

void WebLinksPage::showCapture(bool shown)
{
    // The address field gives the button its room while it shows.
    const int h = m_bar->height();
    // Shown, the field loses 124 pixels and ends at W-507, 8 pixels before the capture button at
    // W-499, matching the gap before the first button.
    m_links->setGeometry(8, (h - 22) / 2, m_bar->width() - 375 - 16 - (shown ? 124 : 0), 22);
    m_capture->setVisible(shown);
}

void WebLinksPage::addLinks()
{
    // addLinks can run before the page is shown. Filling first means the insertion point is found
    // in the full list, and the later show will not refill and lose the added item.
    if (!m_filled) {
        fillLinks();
    }
    const QString link = trimSpaces(m_links->currentText());
    // A blank text or full slots leave the list unchanged. Duplicates are not checked, so the same
    // link can be added twice.
    if (!addWebLink(m_store, link)) {
        return;
    }
    int at = 0;
    // Inserts after every entry that compares less or equal ignoring case, matching fillLinks's
    // sort. For example, with [apple, Cherry], adding "banana" gives at=1.
    while (at < m_links->count() && QString::compare(m_links->itemText(at), link, Qt::CaseInsensitive) <= 0) {
        ++at;
    }
    m_links->insertItem(at, link);
    m_links->setCurrentIndex(at);
}

void WebLinksPage::delLinks()
{
    // The entry shown, when it is one of the list; of equal entries, the one chosen.
    const QString text = m_links->currentText();
    // After the user edits the field, the current index can point at a different text; the first
    // exact match is used instead.
    int chosen = m_links->currentIndex();
    if (chosen < 0 || m_links->itemText(chosen) != text) {
        chosen = m_links->findText(text, kExactText);
    }
    if (chosen < 0) {
        return;
    }
    // The list loses the item only when a slot in the store was actually removed.
    if (removeWebLink(m_store, m_links->itemText(chosen))) {
        m_links->removeItem(chosen);
        m_links->setCurrentIndex(-1);
    }
}

}  // namespace pochetto
