#include "extras/web_links_page.h"

#include "core/artwork.h"
#include "core/widgets/backdrop.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"

#include <QLabel>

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
}  // namespace

WebLinksPage::WebLinksPage(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
                           QWidget* parent)
    : QWidget(parent), m_store(store), m_texts(texts), m_prompts(prompts)
{
    const QRect barRect = twipsToPixelRect(0, 0, kBarWidth, kBarHeight);
    auto* bar = new Backdrop(this);
    bar->setPicture([size = barRect.size()] { return artwork::topBar(size); });
    bar->setGeometry(barRect);
    m_bar = bar;
    const int h = barRect.height();
    for (std::size_t i = 0; i < 3; ++i) {
        m_buttons[i] = HoverPictureButton::create(
            m_bar, artwork::Button::Wide, QRect(barRect.width() - 375 + static_cast<int>(i) * 124, 1, 121, h - 2));
    }
    m_browserArea = new QLabel(this);
    m_browserArea->setGeometry(
        twipsToPixelRect(kBrowserLeft, kBrowserTop, kBrowserWidth, kBrowserHeight - kBrowserTop));
    m_browserArea->setAlignment(Qt::AlignCenter);
    m_browserArea->setStyleSheet(u"QLabel { color: #c8d2ec; font-size: 11pt; }"_s);
}

void WebLinksPage::applyTexts()
{
    for (std::size_t i = 0; i < 3; ++i) {
        m_buttons[i]->setText(m_texts.caption(68 + static_cast<int>(i)));
    }
    m_browserArea->setText(m_texts.caption(67));
}

}  // namespace pochetto
