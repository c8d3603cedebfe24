#include "catalogue/catalogue_page.h"

#include "core/artwork.h"
#include "core/widgets/backdrop.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"

#include <QLabel>
#include <QRadioButton>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {
// The page's own frame, in twips: the bar at its top, the lists 500 below its top.
constexpr double kBarWidth = 10305;
constexpr double kBarHeight = 480;
constexpr double kListsTop = 500;
constexpr double kListsWidth = 10280;
constexpr double kListsHeight = 8100;
}  // namespace

CataloguePage::CataloguePage(const AppFolders& folders, const SettingsStore& store,
                             const i18n::Traduction& texts, Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_folders(folders), m_store(store), m_texts(texts), m_prompts(prompts)
{
    const QRect barRect = twipsToPixelRect(0, 0, kBarWidth, kBarHeight);
    auto* bar = new Backdrop(this);
    bar->setPicture([size = barRect.size()] { return artwork::topBar(size); });
    bar->setGeometry(barRect);
    m_bar = bar;
    for (std::size_t i = 0; i < 2; ++i) {
        m_listOptions[i] = new QRadioButton(m_bar);
        m_listOptions[i]->setStyleSheet(u"QRadioButton { color: white; font-weight: bold; }"_s);
    }
    m_listOptions[0]->setChecked(true);
    const int h = barRect.height();
    m_search =
        HoverPictureButton::create(m_bar, artwork::Button::Wide, QRect(barRect.width() - 290, 1, 121, h - 2));
    m_update =
        HoverPictureButton::create(m_bar, artwork::Button::Wide, QRect(barRect.width() - 165, 1, 160, h - 2));

    m_lists = new QLabel(this);
    m_lists->setGeometry(twipsToPixelRect(0, kListsTop, kListsWidth, kListsHeight - kListsTop));
    m_lists->setAlignment(Qt::AlignCenter);
    m_lists->setStyleSheet(u"QLabel { color: #c8d2ec; font-size: 11pt; }"_s);
}

void CataloguePage::applyTexts()
{
    m_listOptions[0]->setText(m_texts.caption(47));
    m_listOptions[1]->setText(m_texts.caption(48));
    // At their design places, widened where a language's caption needs more room.
    m_listOptions[0]->setGeometry(twipsToPixelRect(10, 90, 1815, 300));
    m_listOptions[0]->resize(std::max(m_listOptions[0]->width(), m_listOptions[0]->sizeHint().width()),
                             m_listOptions[0]->height());
    const int second =
        std::max(twipsToPixelRect(1800, 0, 0, 0).left(), m_listOptions[0]->geometry().right() + 8);
    m_listOptions[1]->setGeometry(
        second, m_listOptions[0]->y(),
        std::max(twipsToPixelRect(0, 0, 2300, 0).width(), m_listOptions[1]->sizeHint().width()),
        m_listOptions[0]->height());
    m_search->setText(m_texts.caption(49));
    m_update->setText(m_texts.caption(50));
    m_lists->setText(m_texts.caption(76));
}

}  // namespace pochetto
