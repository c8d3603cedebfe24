/*
 * Builds a bar across the top that starts hidden. It holds one radio option for each cover format
 * and four picture buttons fixed to its right edge. Clicks only emit signals (formatChosen, the
 * print, preview, export and step requests), which the owner acts on. placeOptions fits the
 * options between the left edge and the print button. It runs at construction and again after
 * applyTexts, because translated names change their widths. choose, clearChoice and chosen reach
 * each option through formatIndex.
 */
#include "window/format_bar.h"

#include "core/widgets/backdrop.h"
#include "core/widgets/backdrop_controls.h"
#include "core/widgets/hover_picture_button.h"

#include <QRadioButton>

#include <algorithm>

namespace pochetto {

FormatBar::FormatBar(QWidget* parent, QRect geometry) : QObject(parent)
{
    m_bar = Backdrop::topBar(parent, geometry);
    m_bar->hide();
    for (CoverFormat f : kCoverFormats) {
        auto* option = new QRadioButton(shownName(f), m_bar);
        setBackdropLook(*option);
        connect(option, &QRadioButton::clicked, this, [this, f] { emit formatChosen(f); });
        // The array is ordered by formatIndex, and placeOptions lays the options out left to right
        // in that order.
        m_options[static_cast<std::size_t>(formatIndex(f))] = option;
    }
    const int w = geometry.width();
    const int h = geometry.height();
    // Positions are measured from the right edge. With w = 800 and h = 30: print spans 550–670,
    // export 676–704, previous 716–744 and next 756–784.
    m_print = HoverPictureButton::create(m_bar, artwork::Button::Print, QRect(w - 250, 1, 120, h - 2));
    m_export = HoverPictureButton::create(m_bar, artwork::Button::Export, QRect(w - 124, 1, h - 2, h - 2));
    m_previous = HoverPictureButton::create(m_bar, artwork::Button::Previous, QRect(w - 84, 1, h - 2, h - 2));
    m_next = HoverPictureButton::create(m_bar, artwork::Button::Next, QRect(w - 44, 1, h - 2, h - 2));
    // The arrows stay hidden until showArrows asks for them.
    m_previous->hide();
    m_next->hide();
    placeOptions();
    connect(m_previous, &QAbstractButton::clicked, this, [this] { emit stepRequested(false); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { emit stepRequested(true); });
    connect(m_print, &QAbstractButton::clicked, this, &FormatBar::printRequested);
    // A right-click on print emits previewRequested instead of opening a menu.
    m_print->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_print, &QWidget::customContextMenuRequested, this, &FormatBar::previewRequested);
    connect(m_export, &QAbstractButton::clicked, this, &FormatBar::exportRequested);
}

void FormatBar::applyTexts(const i18n::Traduction& texts)
{
    for (CoverFormat f : kCoverFormats) {
        m_options[static_cast<std::size_t>(formatIndex(f))]->setText(formatName(f, texts));
    }
    placeOptions();
}

void FormatBar::choose(CoverFormat format)
{
    m_options[static_cast<std::size_t>(formatIndex(format))]->setChecked(true);
}

void FormatBar::clearChoice()
{
    for (QRadioButton* option : m_options) {
        // An auto-exclusive radio button cannot be unchecked, so exclusivity is switched off
        // around each uncheck.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

std::optional<CoverFormat> FormatBar::chosen() const
{
    for (CoverFormat f : kCoverFormats) {
        if (m_options[static_cast<std::size_t>(formatIndex(f))]->isChecked()) {
            return f;
        }
    }
    return std::nullopt;
}

void FormatBar::showArrows(bool previous, bool next)
{
    m_previous->setVisible(previous);
    m_next->setVisible(next);
}

void FormatBar::placeOptions()
{
    // Side by side from the bar's left, stopping short of the print button: closer together, then
    // in a smaller type, when the names of a language are long.
    const int room = m_print->x() - 8 - 6;
    auto widths = [this] {
        int total = 0;
        for (QRadioButton* option : m_options) {
            option->adjustSize();
            total += option->width();
        }
        return total;
    };
    const int gaps = static_cast<int>(kFormatCount) - 1;
    // Each time from the type the bar was made with: a language change may bring shorter names.
    for (QRadioButton* option : m_options) {
        // The first call records the font each option was built with, and later calls start from
        // it again.
        if (!option->property("madeFont").isValid()) {
            option->setProperty("madeFont", option->font());
        }
        option->setFont(option->property("madeFont").value<QFont>());
    }
    QFont font = m_options[0]->font();
    int total = widths();
    // The font shrinks in steps of 0.5 pt until the names plus 4-pixel gaps fit, but never below 6
    // pt, so the options can still overflow.
    while (total + 4 * gaps > room && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        for (QRadioButton* option : m_options) {
            option->setFont(font);
        }
        total = widths();
    }
    // The leftover room is shared out as gaps, clamped between 2 and 14. With four gaps, room 536
    // and total 420: 116 / 4 = 29, which is clamped to 14.
    const int gap = std::clamp((room - total) / gaps, 2, 14);
    int x = 8;
    for (QRadioButton* option : m_options) {
        // Each option is centred vertically in the bar.
        option->move(x, (m_bar->height() - option->height()) / 2);
        x += option->width() + gap;
    }
}

}  // namespace pochetto
