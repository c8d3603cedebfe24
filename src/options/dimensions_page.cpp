/*
 * Builds the dimensions page as framed groups of radio buttons, one group per cover size, each
 * placed in twips and turned into pixels. Clicking a VHS, DVD, Blu-ray or frames option runs its
 * choose method, which checks the button and writes the index to the settings. All of them except
 * the DVD's also tell the cover editor at once. The selectStored methods only check buttons from
 * the stored indices, clamped into range, so the page shows the saved state without resizing any
 * cover again. The VCD, CD and disc groups each hold one checked option with no handler.
 */
#include "options/dimensions_page.h"

#include "core/settings_store.h"
#include "core/widgets/draggable_dialog.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"
#include "print/print_layout.h"

#include <QButtonGroup>
#include <QLocale>
#include <QRadioButton>

#include <cmath>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Two blanks, the width, " * ", the height: the whole flat cover in millimetres.
QString presetCaption(QSizeF mm)
{
    // Each side is rounded to the nearest whole millimetre: a size of 187.6 by 254.2 reads "  188
    // * 254".
    return u"  %1 * %2"_s.arg(std::lround(mm.width())).arg(std::lround(mm.height()));
}

// Every option is made here: the button is moved to its twips position inside its group, then
// sized to its caption. Its parent group owns it and deletes it.
QRadioButton* option(const QString& caption, QWidget* parent, QPointF topLeftTwips)
{
    auto* b = new QRadioButton(caption, parent);
    b->move(twipsToPixelPoint(topLeftTwips));
    b->adjustSize();
    return b;
}

}  // namespace

DimensionsPage::DimensionsPage(const SettingsStore& store, const i18n::Traduction& texts, CoverEditor& covers,
                               QWidget* parent)
    : QGroupBox(texts.caption(20), parent), m_store(store), m_covers(covers)
{
    // Six VHS presets stand in one column, 435 twips apart from 390, so the sixth stands at 390 +
    // 435 * 5 = 2565. Each caption shows realCoverSize for that preset.
    auto* vhs = new QGroupBox(shownName(CoverFormat::VHS), this);
    vhs->setGeometry(twipsToPixelRect(120, 300, 3360, 3060));
    for (int i = 0; i < 6; ++i) {
        QRadioButton* b =
            option(presetCaption(realCoverSize(CoverFormat::VHS, 0, i)), vhs, {240, 390.0 + 435 * i});
        // The lambda captures the index, so each button reports its own preset. clicked fires on
        // user action and not on setChecked, so loading never comes back through here.
        connect(b, &QRadioButton::clicked, this, [this, i] { chooseVhs(i); });
        m_vhs[static_cast<std::size_t>(i)] = b;
    }
    auto* dvd = new QGroupBox(shownName(CoverFormat::DVD), this);
    dvd->setGeometry(twipsToPixelRect(3720, 300, 3375, 1380));
    for (int i = 0; i < 2; ++i) {
        // The DVD presets vary realCoverSize's second argument, where the VHS presets vary its
        // third.
        QRadioButton* b =
            option(presetCaption(realCoverSize(CoverFormat::DVD, i, 0)), dvd, {240, 390.0 + 435 * i});
        connect(b, &QRadioButton::clicked, this, [this, i] { chooseDvd(i); });
        m_dvd[static_cast<std::size_t>(i)] = b;
    }
    auto* bluRay = new QGroupBox(shownName(CoverFormat::BluRay), this);
    bluRay->setGeometry(twipsToPixelRect(120, 3480, 3360, 1380));
    // The caption fills the translated text with the case's width and height rounded to
    // millimetres and its spine written by the user's locale, so a fractional spine keeps the
    // locale's decimal mark.
    for (int i = 0; i < static_cast<int>(kBluRayCases.size()); ++i) {
        const BluRayCase& c = kBluRayCases[static_cast<std::size_t>(i)];
        QRadioButton* b = option(texts.extra(i18n::Extra::BluRayCaseOption)
                                     .arg(std::lround(c.widthMm))
                                     .arg(std::lround(c.heightMm))
                                     .arg(QLocale().toString(c.spineMm)),
                                 bluRay, {240, 390.0 + 435 * i});
        connect(b, &QRadioButton::clicked, this, [this, i] { chooseBluRay(i); });
        m_bluRay[static_cast<std::size_t>(i)] = b;
    }

    // The sizes with nothing to choose, each shown as its one chosen option, as the VCD's.
    auto single = [this](const QString& title, const QString& caption, double top) {
        auto* group = new QGroupBox(title, this);
        group->setGeometry(twipsToPixelRect(3720, top, 3375, 780));
        QRadioButton* b = option(caption, group, {240, 360});
        b->setChecked(true);
        return b;
    };
    // The option names the size the cover is known by; it prints 277 x 121 mm.
    m_vcd = single(shownName(CoverFormat::VCD), u"  275 * 120"_s, 1800);
    // Tops 900 apart with groups 780 high leave 120 twips between the VCD, CD and disc frames. The
    // frames group at 4500 sits under the disc's 3600 + 780.
    single(formatName(CoverFormat::CD, texts), u"  120 * 120 + 151 * 118"_s, 2700);
    single(formatName(CoverFormat::Disc, texts), u"  \u00d8 118 / 41"_s, 3600);

    // Two frames options share one row, 1560 twips apart, and option i takes caption 52 + i.
    auto* frames = new QGroupBox(texts.caption(21), this);
    frames->setGeometry(twipsToPixelRect(3720, 4500, 3375, 960));
    for (int i = 0; i < 2; ++i) {
        QRadioButton* b = option(texts.caption(52 + i), frames, {240.0 + 1560 * i, 420});
        connect(b, &QRadioButton::clicked, this, [this, i] { chooseFrames(i); });
        m_frames[static_cast<std::size_t>(i)] = b;
    }
}

void DimensionsPage::selectStoredDvd()
{
    // A stored value outside 0..1 falls to the nearer preset: 5 checks preset 1 and -3 checks
    // preset 0.
    m_dvd[static_cast<std::size_t>(std::clamp(m_store.readInt(keys::DvdPreset), 0, 1))]->setChecked(true);
}

void DimensionsPage::selectStoredBluRay()
{
    // The stored index passes through clampBluRayPreset before it indexes the array.
    m_bluRay[static_cast<std::size_t>(clampBluRayPreset(m_store.readInt(keys::BluRayPreset)))]->setChecked(
        true);
}

void DimensionsPage::chooseBluRay(int preset)
{
    // The button is checked here too, so a call made from code shows the same choice as a click.
    // `preset` indexes the array unchecked.
    m_bluRay[static_cast<std::size_t>(preset)]->setChecked(true);
    m_store.writeInt(keys::BluRayPreset, preset);
    m_covers.dimensionnerBluRay(preset);
}

void DimensionsPage::selectStoredVhsAndFrames()
{
    m_vhs[static_cast<std::size_t>(clampVhsPreset(m_store.readInt(keys::VhsPreset)))]->setChecked(true);
    // A stored 0 checks option 0; any other value checks option 1.
    m_frames[m_store.readInt(keys::Frames) == 0 ? 0 : 1]->setChecked(true);
}

void DimensionsPage::chooseVhs(int preset)
{
    m_vhs[static_cast<std::size_t>(preset)]->setChecked(true);
    m_store.writeInt(keys::VhsPreset, preset);
    m_covers.dimensionnerVHS(preset);
}

void DimensionsPage::chooseDvd(int preset)
{
    // The DVD choice is only checked and stored; unlike chooseVhs and chooseBluRay, it resizes no
    // cover here.
    m_dvd[static_cast<std::size_t>(preset)]->setChecked(true);
    m_store.writeInt(keys::DvdPreset, preset);
}

void DimensionsPage::chooseFrames(int option)
{
    m_frames[static_cast<std::size_t>(option)]->setChecked(true);
    m_store.writeInt(keys::Frames, option);
    // Option 0 turns frames on and option 1 turns them off, so the editor gets true only for 0.
    m_covers.setFrames(option == 0);
}

}  // namespace pochetto
