/*
 * Builds the options page for cover text styles and keeps its controls in step with the cover
 * editor. Positions are given in twips, converted to pixels, then nudged where a language's
 * captions are too wide. showGroup reads the selected group's style into the controls without
 * writing anything back; each user action copies that group's style, changes one field, hands it
 * to the editor through apply and stores that field in the settings. chargerPolices must fill the
 * font list before showGroup can select the group's font.
 */
#include "options/colours_page.h"

#include "core/prompts.h"
#include "core/settings_store.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "cover/cover_renderer.h"
#include "i18n/traduction.h"
#include "options/style_options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Captions of the group options, by group.
constexpr std::array<int, 3> kGroupCaptions = {26, 27, 33};

}  // namespace

ColoursPage::ColoursPage(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
                         CoverEditor& covers, QWidget* parent)
    : QGroupBox(texts.caption(25), parent), m_store(store), m_prompts(prompts), m_covers(covers)
{
    // Left edges of the three group options in twips, all on one row 330 twips down.
    const std::array<double, 3> groupLefts = {240, 2040, 4200};
    auto* groups = new QButtonGroup(this);
    for (std::size_t g = 0; g < 3; ++g) {
        auto* option = new QRadioButton(texts.caption(kGroupCaptions[g]), this);
        option->move(twipsToPixelPoint({groupLefts[g], 330}));
        option->adjustSize();
        groups->addButton(option);
        const auto group = static_cast<StyleGroup>(g);
        connect(option, &QRadioButton::clicked, this, [this, group] { showGroup(group); });
        m_groups[g] = option;
    }
    // Long captions (Spanish) push the next option along, and the row is spread again over the
    // page's width when it would run past it.
    int total = 0;
    // Each option is pushed to 10 pixels past the previous one's right edge when it would overlap;
    // a first option whose right edge is at 130 moves a second one starting at 136 to 140.
    for (std::size_t g = 1; g < 3; ++g) {
        const int after = m_groups[g - 1]->geometry().right() + 10;
        if (m_groups[g]->x() < after) {
            m_groups[g]->move(after, m_groups[g]->y());
        }
    }
    for (const QRadioButton* option : m_groups) {
        total += option->width();
    }
    // The page's width, as the options dialog lays its pages out.
    const int pageWidth = twipsToPixelRect(0, 0, 7215, 0).width();
    const int left = m_groups[0]->x();
    const int room = pageWidth - left - 8;
    // Spread only when the last option runs past the page and the three widths still fit: the free
    // room becomes two equal gaps, and the +1 turns right(), the last pixel column, into the next
    // free one. With room 460 and widths totalling 400, each gap is 30.
    if (m_groups[2]->geometry().right() > pageWidth - 8 && total < room) {
        const int gap = (room - total) / 2;
        m_groups[1]->move(m_groups[0]->geometry().right() + 1 + gap, m_groups[1]->y());
        m_groups[2]->move(m_groups[1]->geometry().right() + 1 + gap, m_groups[2]->y());
    }

    auto* previewFrame = new QGroupBox(texts.caption(23), this);
    previewFrame->setGeometry(twipsToPixelRect(120, 780, 3600, 2640));
    m_sample = new QWidget(previewFrame);
    m_sample->setGeometry(twipsToPixelRect(120, 330, 3360, 1500));
    m_sample->setAutoFillBackground(true);
    m_preview = new QLabel(texts.extra(i18n::Extra::ColourSample), m_sample);
    m_preview->setGeometry(m_sample->rect());
    m_preview->setAlignment(Qt::AlignCenter);
    m_italic = new QCheckBox(texts.caption(28), previewFrame);
    m_italic->move(twipsToPixelPoint({120, 2040}));
    m_italic->adjustSize();
    m_colour = HoverPictureButton::create(previewFrame, artwork::Button::Wide,
                                          twipsToPixelRect(1020, 1950, 1590, 450), texts.caption(29));
    m_colour->setCaptionColours(Qt::white, QColor(255, 255, 0));
    m_bold = new QCheckBox(texts.caption(30), previewFrame);
    m_bold->move(twipsToPixelPoint({2640, 2040}));
    m_bold->adjustSize();
    // Where the captions of a language are too long for one row (Dutch "Cursief", Spanish
    // "Negrita"), the button goes above the two boxes and the sample gives up the room.
    const int inside = previewFrame->width() - 6;
    // Any of three overlaps calls for the second layout: italic box touching the colour button,
    // bold box past the frame's inner edge, or colour button touching the bold box.
    if (m_italic->geometry().right() + 4 > m_colour->x() || m_bold->geometry().right() > inside ||
        m_colour->geometry().right() + 2 > m_bold->x()) {
        m_sample->setGeometry(twipsToPixelRect(120, 330, 3360, 1140));
        m_preview->setGeometry(m_sample->rect());
        // The colour button is centred across the frame; the two boxes share the row below it.
        m_colour->move((previewFrame->width() - m_colour->width()) / 2, twipsToPixelPoint({0, 1530}).y());
        const int row = twipsToPixelPoint({0, 2130}).y();
        m_italic->move(twipsToPixelPoint({120, 0}).x(), row);
        // Bold goes to the frame's inner right edge, but no closer than 8 pixels to the italic
        // box.
        m_bold->move(std::max(m_italic->geometry().right() + 8, inside - m_bold->width()), row);
    }
    connect(m_italic, &QCheckBox::clicked, this, &ColoursPage::setItalic);
    connect(m_bold, &QCheckBox::clicked, this, &ColoursPage::setBold);
    connect(m_colour, &QAbstractButton::clicked, this, &ColoursPage::chooseColour);

    auto* fontFrame = new QGroupBox(texts.caption(31), this);
    fontFrame->setGeometry(twipsToPixelRect(3840, 780, 3255, 4635));
    m_fonts = new QListWidget(fontFrame);
    m_fonts->setGeometry(twipsToPixelRect(120, 330, 3015, 4185));
    m_fonts->setObjectName(u"fonts"_s);
    m_fonts->setAccessibleName(texts.caption(31).trimmed());
    connect(m_fonts, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseFont(item->text()); });

    auto* sizeFrame = new QGroupBox(texts.caption(32), this);
    sizeFrame->setGeometry(twipsToPixelRect(120, 3540, 3600, 1875));
    m_sizeGroup = new QButtonGroup(this);
    // Size options sit four to a row, 840 twips apart, options 0 to 3 on the first row and the
    // rest on the second; each button's id in the group is its option number.
    for (int i = 0; i < kSizeOptions; ++i) {
        auto* option = new QRadioButton(sizeOptionCaption(i), sizeFrame);
        option->move(twipsToPixelPoint({240.0 + 840 * (i % 4), i < 4 ? 480.0 : 1140.0}));
        option->adjustSize();
        m_sizeGroup->addButton(option, i);
        connect(option, &QRadioButton::clicked, this, [this, i] { chooseSize(i); });
        m_sizes[static_cast<std::size_t>(i)] = option;
    }
}

void ColoursPage::chargerPolices()
{
    m_fonts->clear();
    m_fonts->addItems(screenFontFamilies());
}

void ColoursPage::showTexture()
{
    QPalette pal = m_sample->palette();
    // The sample paints this Window brush because autoFillBackground was turned on when it was
    // built.
    pal.setBrush(QPalette::Window, QBrush(m_covers.look().texture));
    m_sample->setPalette(pal);
}

void ColoursPage::showGroup(StyleGroup group)
{
    m_group = group;
    m_groups[static_cast<std::size_t>(group)]->setChecked(true);
    for (int i = 0; i < kSizeOptions; ++i) {
        m_sizes[static_cast<std::size_t>(i)]->setEnabled(sizeOptionEnabled(group, i));
    }
    const TextStyle& style = m_covers.textStyle(group);
    // Only the controls show the group: setting them applies nothing.
    m_italic->setChecked(style.italic);
    m_bold->setChecked(style.bold);
    showOnPreview(style);
    const int option = sizeOptionFor(style.pointSize);
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted to clear
    // all of them, then restored; a point size with no option (negative result) leaves none
    // checked.
    m_sizeGroup->setExclusive(false);
    for (QRadioButton* size : m_sizes) {
        size->setChecked(false);
    }
    m_sizeGroup->setExclusive(true);
    if (option >= 0) {
        m_sizes[static_cast<std::size_t>(option)]->setChecked(true);
    }
    const QList<QListWidgetItem*> same =
        m_fonts->findItems(style.font, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An exact, case-sensitive family match becomes current and is centred; a font not in the list
    // leaves no current item and no selection.
    m_fonts->setCurrentItem(same.isEmpty() ? nullptr : same.first());
    if (same.isEmpty()) {
        m_fonts->clearSelection();
    } else {
        m_fonts->scrollToItem(same.first(), QAbstractItemView::PositionAtCenter);
    }
}

void ColoursPage::showOnPreview(const TextStyle& style)
{
    m_preview->setFont(coverTextFont(style));
    m_preview->setStyleSheet(u"QLabel { color: %1; }"_s.arg(style.colour.name()));
}

void ColoursPage::apply(const TextStyle& style)
{
    // Only the editor and the preview change here; each caller stores its own field afterwards.
    m_covers.setTextStyle(m_group, style);
    showOnPreview(style);
}

void ColoursPage::chooseFont(const QString& family)
{
    TextStyle style = m_covers.textStyle(m_group);
    style.font = family;
    apply(style);
    storeFont(m_store, m_group, style.font);
}

void ColoursPage::chooseSize(int option)
{
    // A click on a disabled size is ignored, leaving style and settings unchanged.
    if (!sizeOptionEnabled(m_group, option)) {
        return;
    }
    TextStyle style = m_covers.textStyle(m_group);
    style.pointSize = sizeOfOption(option);
    apply(style);
    // Checking the button here keeps it in step when the size is chosen by a call rather than a
    // click.
    m_sizes[static_cast<std::size_t>(option)]->setChecked(true);
    storePointSize(m_store, m_group, style.pointSize);
}

void ColoursPage::setBold(bool bold)
{
    TextStyle style = m_covers.textStyle(m_group);
    style.bold = bold;
    apply(style);
    // Setting the box makes a direct call show the new value too.
    m_bold->setChecked(bold);
    storeBold(m_store, m_group, bold);
}

void ColoursPage::setItalic(bool italic)
{
    TextStyle style = m_covers.textStyle(m_group);
    style.italic = italic;
    apply(style);
    m_italic->setChecked(italic);
    storeItalic(m_store, m_group, italic);
}

void ColoursPage::chooseColour()
{
    TextStyle style = m_covers.textStyle(m_group);
    const std::optional<QColor> colour = m_prompts.chooseColour(style.colour);
    // The button loses its highlight whether the chooser was accepted or cancelled, since the
    // return on cancel comes after.
    m_colour->setHighlighted(false);
    if (!colour) {
        return;
    }
    style.colour = *colour;
    apply(style);
    storeColour(m_store, m_group, style.colour);
}

}  // namespace pochetto
