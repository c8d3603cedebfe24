/*
 * FrmMain is the fixed-size main window: a left column (logo, navigation entries, format
 * sub-entries, flag, progress bar), a format bar, the cover view, and catalogue and web-link pages
 * that are created on first use. A click on an entry goes through clickEntry. Entries that replace
 * the cover ask mayLeaveCover first, then show one page, relight the entries with setCurrentEntry
 * and lay out the column again with classerMenu. m_pageMarker records which page is showing ("0",
 * "1", "4", "6", or "99" for a bare format option), so that restoreCurrentAfterDialog can relight
 * the right entry after a modal dialog. startUp follows construction: it settles the language and
 * the layout, and it starts the timers only if the screen is large enough.
 */
#include "window/main_window.h"

#include "catalogue/catalogue_page.h"
#include "catalogue/catalogue_transfers.h"
#include "core/app_folders.h"
#include "core/art_kit.h"
#include "core/artwork.h"
#include "core/film_file.h"
#include "core/interface_language.h"
#include "core/prompts.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/start_notices.h"
#include "core/web_address.h"
#include "core/widgets/backdrop.h"
#include "core/widgets/backdrop_controls.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "cover/cover_view.h"
#include "cover/film_editing.h"
#include "extras/about_box.h"
#include "extras/web_links_page.h"
#include "i18n/traduction.h"
#include "options/options_dialog.h"
#include "partners/frm_partenaires.h"
#include "window/field_editor.h"
#include "window/format_bar.h"
#include "window/language_chooser.h"
#include "window/screen_rules.h"
#include "window/window_artwork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QWindow>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// The left column's width in twips; the cover view, the format bar and both pages start at this x.
constexpr double kColumnWidth = 1635;
constexpr double kMenuTop = 2760;
// The vertical step between entries while the format sub-list is closed.
constexpr double kMenuPitch = 500;
// From the first entry's top to the last one's, at most: the flag starts at 7560 twips.
constexpr double kMenuRoom = 7560 - 120 - 255 - kMenuTop;
// Caption indexes of the navigation entries.
constexpr std::array<int, FrmMain::EntryCount> kEntryCaptions = {38, 76, 77, 40, 67, 41, 42};

// The keyboard's way to the cover's actions, shown in their tool tips. Made when asked for: the
// standard keys come from the platform, which is there only once the application is.
enum class Keys { Load, Save, Print, Preview, Export, Help };
// Help falls out of the switch to F1. The return after the switch also catches any value outside
// the enum.
QKeySequence keysFor(Keys what)
{
    switch (what) {
    case Keys::Load:
        return QKeySequence::Open;
    case Keys::Save:
        return QKeySequence::Save;
    case Keys::Print:
        return QKeySequence::Print;
    case Keys::Preview:
        return Qt::CTRL | Qt::SHIFT | Qt::Key_P;
    case Keys::Export:
        return Qt::CTRL | Qt::Key_E;
    case Keys::Help:
        break;
    }
    return Qt::Key_F1;
}

// By format index: DVD, VHS, VCD, as the column lists them.
QKeySequence formatKeys(CoverFormat format)
{
    // Ctrl+1 for format index 0, Ctrl+2 for index 1, and so on. This relies on Qt's digit keys
    // having consecutive codes, which holds for indexes 0 to 8.
    return QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + formatIndex(format)));
}

// A tool tip with the shortcut that does the same, as the system writes it.
QString withShortcut(const QString& tip, const QKeySequence& keys)
{
    // For example, a tip "Export" with Ctrl+E becomes "Export (Ctrl+E)" on a platform that writes
    // the shortcut that way.
    return tip + u" ("_s + keys.toString(QKeySequence::NativeText) + u')';
}

}  // namespace

// ---- the window ----

FrmMain::FrmMain(const AppFolders& folders, const SettingsStore& store, i18n::Traduction& texts,
                 Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_folders(folders),
      m_store(store), m_texts(texts), m_prompts(prompts),
      m_covers(std::make_unique<CoverEditor>(folders, store, texts))
{
    setWindowTitle(u" Pochetto"_s);
    // The window is fixed at kMainWindowTwips converted to pixels; every layout rectangle below
    // assumes this size.
    const QPoint size = twipsToPixelPoint({kMainWindowTwips.width(), kMainWindowTwips.height()});
    setFixedSize(size.x(), size.y());

    m_backdrop = new Backdrop(this);
    // The backdrop covers the whole window. Its filter lets a left-button press anywhere on it
    // drag the window, since the window's own title bar is customised.
    m_backdrop->setGeometry(rect());
    m_backdrop->setPicture(artwork::backdrop(this->size()));
    m_backdrop->installEventFilter(this);

    // The cover view stays hidden until a format is chosen or a film is shown.
    m_coverView = new CoverView(*m_covers, m_prompts, m_texts, this);
    m_coverView->move(twipsToPixelPoint({kColumnWidth, 840}));
    m_coverView->hide();
    connect(m_coverView, &CoverView::fieldClicked, this, &FrmMain::openFieldEditor);
    connect(m_coverView, &CoverView::filmDropped, this, &FrmMain::showDroppedFilm);
    // The note is worked out when asked for, so it uses the view's format and the printer as they
    // stand at that moment.
    m_coverView->setPhotoNote([this](const QString& path) {
        return photoResolutionNote(*m_covers, m_coverView->format(), m_store, m_printer, path, m_texts);
    });
    // Drops on the window itself are archives and collections (see dropEvent); films dropped on
    // the cover arrive through filmDropped.
    setAcceptDrops(true);
    connect(m_coverView, &CoverView::fieldMenuRequested, this,
            [this](const QString& champ, const QPoint& at) { filmsMenu(champ)->popup(at); });

    // The catalogue and web-links pages are made when first shown or needed, not at start-up.

    buildColumn();
    m_formatBar = new FormatBar(this, twipsToPixelRect(kColumnWidth, 360, 10305, 480));
    connect(m_formatBar, &FormatBar::formatChosen, this, &FrmMain::chooseFormatOption);
    connect(m_formatBar, &FormatBar::stepRequested, this, &FrmMain::stepFilm);
    connect(m_formatBar, &FormatBar::printRequested, this, &FrmMain::printCurrentCover);
    connect(m_formatBar, &FormatBar::previewRequested, this, &FrmMain::previewCurrentCover);
    connect(m_formatBar, &FormatBar::exportRequested, this, &FrmMain::exportCurrentCover);
    // Tab goes down the column as it reads: Cover, its formats, the other entries, the flag.
    QWidget* previous = m_logo;
    auto chain = [&previous](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    chain(m_menu[Jaquette]);
    for (NavigationEntry* sub : m_smenu) {
        chain(sub);
    }
    for (int i = MovieCovers; i < EntryCount; ++i) {
        chain(m_menu[static_cast<std::size_t>(i)]);
    }
    chain(m_flag);

    // Two copies of the title: the black one is created first, so it lies beneath the white one
    // and shows 10 twips to the right and 30 twips lower as its shadow.
    m_title[1] = new QLabel(this);
    m_title[1]->move(twipsToPixelPoint({1930, 105}));
    m_title[0] = new QLabel(this);
    m_title[0]->move(twipsToPixelPoint({1920, 75}));
    for (std::size_t i = 0; i < 2; ++i) {
        m_title[i]->setStyleSheet(i == 0 ? u"QLabel { color: white; font-family: Verdana; font-size: 9.75pt; "
                                           u"font-weight: bold; }"_s
                                         : u"QLabel { color: black; font-family: Verdana; font-size: 9.75pt; "
                                           u"font-weight: bold; }"_s);
        // The filter catches double clicks on either copy to cycle the backdrop mode.
        m_title[i]->installEventFilter(this);
    }

    m_quit = HoverPictureButton::create(this, artwork::Button::Close, twipsToPixelRect(11600, 30, 330, 330));
    m_mini =
        HoverPictureButton::create(this, artwork::Button::Minimise, twipsToPixelRect(11265, 30, 330, 330));
    connect(m_quit, &QAbstractButton::clicked, this, [this] { quit(); });
    connect(m_mini, &QAbstractButton::clicked, this, [this] {
        m_mini->setHighlighted(true);
        showMinimized();
    });

    // One panel is shared: the catalogue page gets it through setPanels, and quit uses it for its
    // closing message.
    m_messagePanel = new QLabel(this);
    m_messagePanel->setAlignment(Qt::AlignCenter);
    m_messagePanel->setStyleSheet(u"QLabel { background: #10204a; color: white; border: 1px solid #5070c0; "
                                  u"font-weight: bold; padding: 12px; }"_s);
    m_messagePanel->hide();

    m_chargerFilm.setStyleSheet(u"QMenu { font-family: Verdana; }"_s);

    // The logo's frames are drawn as the animation first reaches them, not at start-up.
    m_logoFrames.resize(artwork::kLogoFrameCount);
    connect(&m_logoTimer, &QTimer::timeout, this, [this] {
        // The frame number wraps to 0 after the last frame, so the animation loops.
        m_logoFrame = (m_logoFrame + 1) % m_logoFrames.size();
        QImage& frame = m_logoFrames[m_logoFrame];
        if (frame.isNull()) {
            frame = artwork::logoFrame(static_cast<int>(m_logoFrame));
        }
        m_logo->setPixmap(QPixmap::fromImage(frame));
    });
    // This counter is only advanced here; the same timer object is handed to the options dialog.
    connect(&m_webTimer, &QTimer::timeout, this, [this] { ++m_webFrame; });
    // Each move restarts this single-shot timer, so keepWindowOnScreen runs once, 250 ms after the
    // window stops moving.
    m_moveSettled.setSingleShot(true);
    m_moveSettled.setInterval(250);
    connect(&m_moveSettled, &QTimer::timeout, this, &FrmMain::keepWindowOnScreen);
    // All captions and tool tips are rewritten whenever the texts announce a language change.
    connect(&m_texts, &i18n::Traduction::languageChanged, this, &FrmMain::appliquerTextes);
    addShortcuts();
}

HoverPictureButton* FrmMain::previousButton() const
{
    return m_formatBar->arrow(false);
}

HoverPictureButton* FrmMain::nextButton() const
{
    return m_formatBar->arrow(true);
}

QWidget* FrmMain::formatBar() const
{
    return m_formatBar->widget();
}

void FrmMain::addShortcuts()
{
    // Cover-only shortcuts do nothing while the cover view is hidden, so a key cannot print or
    // export a cover that is not shown.
    auto onCover = [this](const QKeySequence& keys, void (FrmMain::*action)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, action] {
            if (m_coverView->isVisible()) {
                (this->*action)();
            }
        });
    };
    onCover(keysFor(Keys::Print), &FrmMain::printCurrentCover);
    onCover(keysFor(Keys::Preview), &FrmMain::previewCurrentCover);
    onCover(keysFor(Keys::Export), &FrmMain::exportCurrentCover);
    onCover(keysFor(Keys::Save), &FrmMain::saveCurrentFilm);
    // Loading works from any page: openFilmList opens the cover page first when needed.
    connect(new QShortcut(keysFor(Keys::Load), this), &QShortcut::activated, this, &FrmMain::openFilmList);
    for (CoverFormat f : kCoverFormats) {
        connect(new QShortcut(formatKeys(f), this), &QShortcut::activated, this,
                [this, f] { showCoverPage(f); });
    }
    // F1 goes through clickEntry, so it asks about unsaved cover changes just as a click on Help
    // does.
    connect(new QShortcut(keysFor(Keys::Help), this), &QShortcut::activated, this,
            [this] { clickEntry(Aide); });
}

void FrmMain::showCoverPage(CoverFormat format)
{
    // From another page the cover is started afresh, as a click on Cover then on the format does.
    const bool elsewhere = !m_coverView->isVisible();
    if (elsewhere && !mayLeaveCover()) {
        return;
    }
    if (elsewhere || m_currentEntry != Jaquette) {
        hidePages();
        setCurrentEntry(Jaquette);
        m_pageMarker = u"0"_s;
        classerMenu(true);
    }
    // force equals elsewhere: coming from another page always restarts the cover. With the cover
    // already shown, choosing the same format does nothing, and choosing another format asks
    // first.
    startEmptyCover(format, elsewhere);
}

void FrmMain::openFilmList()
{
    if (!m_coverView->isVisible()) {
        // With no format selected yet, the cover page opens as DVD.
        showCoverPage(m_selectedFormat >= 0 ? static_cast<CoverFormat>(m_selectedFormat) : CoverFormat::DVD);
        // Still hidden means that the user chose to stay where they were, so no menu is shown.
        if (!m_coverView->isVisible()) {
            return;
        }
    }
    QMenu* menu = filmsMenu(u"Titre"_s);
    const QList<QAction*> actions = menu->actions();
    // The list of films itself; with no film in the library, the menu as it is.
    QMenu* films = actions.size() > 1 && actions[1]->menu() ? actions[1]->menu() : menu;
    films->popup(m_coverView->mapToGlobal(m_coverView->rect().center()));
    if (!films->actions().isEmpty()) {
        // The first film is made active, so the arrow keys and Enter work at once after Ctrl+O.
        films->setActiveAction(films->actions().first());
    }
}

void FrmMain::saveCurrentFilm()
{
    enregistrerJaquette(m_folders, m_prompts, m_texts, *m_covers);
}

FrmMain::~FrmMain() = default;

void FrmMain::buildColumn()
{
    m_column = new QWidget(this);
    m_column->setGeometry(twipsToPixelRect(0, 0, kColumnWidth, 8940));
    m_logo = new QLabel(m_column);
    m_logo->setGeometry(twipsToPixelRect(180, 240, 1305, 2025));
    m_logo->setCursor(Qt::PointingHandCursor);
    m_logo->installEventFilter(this);
    for (int i = 0; i < EntryCount; ++i) {
        auto* e = new NavigationEntry(NavigationEntry::Kind::Entry, m_column);
        // Every entry starts at the same place; classerMenu gives each its real position.
        e->setGeometry(twipsToPixelRect(120, kMenuTop, 1400, 255));
        connect(e, &NavigationEntry::clicked, this, [this, i] { clickEntry(i); });
        m_menu[static_cast<std::size_t>(i)] = e;
    }
    for (CoverFormat f : kCoverFormats) {
        auto* e = new NavigationEntry(NavigationEntry::Kind::SubEntry, m_column);
        e->setText(shownName(f));
        // Formats other than DVD and VHS get the wider 1215-twip entry for their longer names.
        const bool wide = f != CoverFormat::DVD && f != CoverFormat::VHS;
        e->setGeometry(twipsToPixelRect(240, kMenuTop, wide ? 1215 : 855, 255));
        connect(e, &NavigationEntry::clicked, this, [this, f] { clickFormatEntry(f); });
        // The sub-entries are stored by format index, so m_smenu[i] is always the entry for index
        // i, which selectFormatEntry relies on.
        m_smenu[static_cast<std::size_t>(formatIndex(f))] = e;
    }
    m_flag = new QLabel(m_column);
    m_flag->setGeometry(twipsToPixelRect(360, 7560, 975, 855));
    m_flag->setCursor(Qt::PointingHandCursor);
    m_flag->installEventFilter(this);
    // The logo and the flag are labels, so they are given tab focus here. The style sheet draws
    // the focus border only while their keyboardFocus property is "true".
    for (QLabel* picture : {m_logo, m_flag}) {
        picture->setFocusPolicy(Qt::TabFocus);
        followKeyboardFocus(*picture);
        picture->setStyleSheet(
            u"QLabel { border: 2px solid transparent; border-radius: 3px; } "
            u"QLabel[keyboardFocus=\"true\"] { border-color: %1; }"_s.arg(QLatin1String(kFocusMarkCss)));
    }
    // The bar is hidden here and handed to the catalogue page together with the message panel.
    m_percent = new QProgressBar(m_column);
    m_percent->setGeometry(twipsToPixelRect(110, 2295, 1415, 225));
    m_percent->setRange(0, 100);
    m_percent->setStyleSheet(
        u"QProgressBar { background: #10204a; color: white; border: 1px solid #5070c0; "
        u"text-align: center; font-size: 7pt; } QProgressBar::chunk { background: #3060c8; }"_s);
    m_percent->hide();
}

bool FrmMain::startUp(QSizeF screenTwips, const QLocale& system)
{
    // The screen size is kept for keepWindowOnScreen, which checks the screen again after every
    // move.
    m_screenTwips = screenTwips;
    // 1-2. Backdrop mode, spine redraw request, first logo picture.
    m_backdrop->setMode(m_store.backdropMode());
    m_covers->redessinEnAttente();
    m_logoFrames[0] = artwork::logoFrame(0);
    m_logo->setPixmap(QPixmap::fromImage(m_logoFrames[0]));
    // 4. Language: flag and tables (which rewrite the captions); an unknown code falls back to French,
    // and a first start takes the system's language and keeps it.
    m_languageTag = settleStartLanguage(m_store, system);
    m_texts.choisirLangue(m_languageTag);
    afficherDrapeau(m_languageTag);
    // A catalogue update that was stopped half-way is undone before anything reads the catalogue.
    restoreInterruptedUpdate(m_folders);
    if (const QStringList notices = startNotices(m_folders, &m_store, m_texts); !notices.isEmpty()) {
        m_prompts.tell(notices.join(u'\n'), Prompts::Icon::Warning);
    }
    // 6-7. The help page is shown by the system's browser when asked for; web links.
    ensureDefaultWebLinks(m_store);
    // 8-12. Layout: entries stacked with the sub-list closed, bars hidden.
    classerMenu(false);
    m_formatBar->widget()->hide();
    hidePages();
    // 3, 13-15, 17-18. Title boxes, texture, text styles, VHS preset, frames, "2 images" boxes.
    m_covers->applyStartupState();
    // 16. The screen check.
    const ScreenCheck check = checkScreen(screenTwips);
    // On a screen that is too small, the user is told, false is returned and the timers are never
    // started.
    if (check.tooSmall) {
        m_prompts.tell(minimumResolutionMessage(), Prompts::Icon::Critical);
        return false;
    }
    if (check.sameWidth) {
        // On a screen as wide as the window, the window is placed at the left edge and 300 twips
        // above the top.
        move(0, twipsToPixelPoint({0, -300}).y());
    }
    m_logoTimer.start(150);
    m_webTimer.start(150);
    return true;
}

void FrmMain::appliquerTextes()
{
    for (int i = 0; i < EntryCount; ++i) {
        m_menu[static_cast<std::size_t>(i)]->setText(
            m_texts.caption(kEntryCaptions[static_cast<std::size_t>(i)]));
    }
    // Both copies of the title get the same text and are resized to fit it, so the shadow stays
    // aligned.
    for (QLabel* title : m_title) {
        title->setText(m_texts.caption(43));
        title->adjustSize();
    }
    m_formatBar->printButton()->setText(m_texts.caption(44));
    // The '&' mnemonic and the blanks are stripped from the button caption before the shortcut is
    // added. A caption such as "&Print " would give "Print (Ctrl+P)", followed on a second line by
    // the preview tip with Ctrl+Shift+P.
    m_formatBar->printButton()->setToolTip(
        withShortcut(QString(m_texts.caption(44)).remove(u'&').trimmed(), keysFor(Keys::Print)) + u'\n' +
        withShortcut(m_texts.extra(i18n::Extra::PreviewTip), keysFor(Keys::Preview)));
    m_formatBar->exportButton()->setToolTip(
        withShortcut(m_texts.extra(i18n::Extra::ExportTip), keysFor(Keys::Export)));
    m_menu[Aide]->setToolTip(withShortcut(m_texts.caption(42), keysFor(Keys::Help)));
    for (CoverFormat f : kCoverFormats) {
        const auto i = static_cast<std::size_t>(formatIndex(f));
        m_smenu[i]->setText(formatName(f, m_texts));
        m_smenu[i]->setToolTip(withShortcut(formatName(f, m_texts), formatKeys(f)));
    }
    m_formatBar->applyTexts(m_texts);
    // Pages that do not exist yet are skipped; each page applies the texts itself when it is
    // created.
    if (m_cataloguePage != nullptr) {
        m_cataloguePage->applyTexts();
    }
    if (m_webLinksPage != nullptr) {
        m_webLinksPage->applyTexts();
    }
    // The logo only looks clickable, and only gets the normal tip, when the maker setting holds a
    // web address; otherwise its tip says that the address is missing.
    const bool makerLinked = isWebAddress(m_store.read(keys::SiteMaker));
    m_logo->setToolTip(makerLinked ? m_texts.toolTip(3) : noWebAddressTip(keys::SiteMaker, m_texts));
    m_logo->setCursor(makerLinked ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_formatBar->arrow(false)->setToolTip(m_texts.toolTip(8));
    m_formatBar->arrow(true)->setToolTip(m_texts.toolTip(9));
    m_quit->setToolTip(m_texts.toolTip(6));
    m_mini->setToolTip(m_texts.toolTip(7));
    m_flag->setToolTip(m_texts.extra(i18n::Extra::LanguageFlagTip));
    m_coverView->applyTexts();
}

void FrmMain::afficherDrapeau(const QString& code)
{
    m_flag->setPixmap(QPixmap::fromImage(artwork::largeFlag(code)));
    // The code is also kept as a property on the label.
    m_flag->setProperty("code", code);
}

void FrmMain::classerMenu(bool open)
{
    m_subListOpen = open;
    double top = kMenuTop;
    // With the formats open the column steps closer, so that its last entry stays above the flag.
    const double pitch =
        open ? std::min(kMenuPitch, kMenuRoom / (EntryCount - 1 + static_cast<int>(kFormatCount)))
             : kMenuPitch;
    m_menu[0]->move(twipsToPixelPoint({120, top}));
    // The sub-entries sit between entry 0 and entry 1, indented to 240 twips. When the list is
    // closed they are hidden and take no room.
    for (auto* sub : m_smenu) {
        sub->setVisible(open);
        if (open) {
            top += pitch;
            sub->move(twipsToPixelPoint({240, top}));
        }
    }
    for (int i = 1; i < EntryCount; ++i) {
        top += pitch;
        m_menu[static_cast<std::size_t>(i)]->move(twipsToPixelPoint({120, top}));
    }
}

// An entry of -1 (or any number outside the range) lights no entry.
void FrmMain::setCurrentEntry(int entry)
{
    for (int i = 0; i < EntryCount; ++i) {
        m_menu[static_cast<std::size_t>(i)]->setCurrent(i == entry);
    }
    m_currentEntry = entry;
}

CataloguePage* FrmMain::cataloguePage()
{
    if (m_cataloguePage != nullptr) {
        return m_cataloguePage;
    }
    // Each page holds its bar at its top, where the format bar is; it lies under the column and
    // the panels, as if made before them.
    m_cataloguePage = new CataloguePage(m_folders, m_store, m_texts, m_prompts, this);
    m_cataloguePage->setGeometry(twipsToPixelRect(kColumnWidth, 360, 10335, kMainWindowTwips.height() - 360));
    m_cataloguePage->hide();
    m_cataloguePage->stackUnder(m_column);
    m_cataloguePage->setPanels(m_messagePanel, m_percent);
    connect(m_cataloguePage, &CataloguePage::filmRequested, this, [this](const QString& name, int format) {
        defilerJaquette(name, static_cast<CoverFormat>(format));
    });
    connect(m_cataloguePage, &CataloguePage::arrowsChanged, m_formatBar, &FormatBar::showArrows);
    connect(m_cataloguePage, &CataloguePage::animationPaused, &m_logoTimer, &QTimer::stop);
    connect(m_cataloguePage, &CataloguePage::animationResumed, this,
            [this](int period) { m_logoTimer.start(period > 0 ? period : m_logoTimer.interval()); });
    m_cataloguePage->applyTexts();
    return m_cataloguePage;
}

WebLinksPage* FrmMain::webLinksPage()
{
    if (m_webLinksPage != nullptr) {
        return m_webLinksPage;
    }
    m_webLinksPage = new WebLinksPage(m_store, m_texts, m_prompts, this);
    // Placed like the catalogue page, but 50 twips wider.
    m_webLinksPage->setGeometry(
        twipsToPixelRect(kColumnWidth, 360, 10335 + 50, kMainWindowTwips.height() - 360));
    m_webLinksPage->hide();
    m_webLinksPage->stackUnder(m_column);
    connect(m_webLinksPage, &WebLinksPage::captureRequested, this, [this](const QString& address) {
        // A modal partners dialog, already holding the captured address, is opened for each
        // capture request.
        FrmPartenaires partners(m_folders, m_store, m_texts, m_prompts, this);
        partners.captureAddress(address);
        partners.exec();
    });
    m_webLinksPage->applyTexts();
    return m_webLinksPage;
}

void FrmMain::hidePages()
{
    if (m_webLinksPage != nullptr) {
        m_webLinksPage->hide();
    }
    if (m_cataloguePage != nullptr) {
        m_cataloguePage->hide();
    }
}

bool FrmMain::mayLeaveCover()
{
    return pochetto::mayLeaveCover(m_folders, m_prompts, m_texts, *m_covers);
}

void FrmMain::clickEntry(int entry)
{
    // The entries that put something else in the cover's place ask first about its unsaved changes.
    if ((entry == Jaquette || entry == MovieCovers || entry == Web || entry == Aide) && !mayLeaveCover()) {
        return;
    }
    setCurrentEntry(entry);
    switch (entry) {
    case Jaquette:
        // The title is cleared whenever the Cover entry is clicked, even if no format is selected
        // yet.
        m_covers->document().setTitle(QString());
        hidePages();
        if (m_selectedFormat >= 0) {
            // force is true because the question was asked above; the bar's format option is then
            // cleared, so the bar only shows the sub-entry's format.
            startEmptyCover(static_cast<CoverFormat>(m_selectedFormat), true);
            m_formatBar->clearChoice();
            m_formatBar->widget()->show();
        } else {
            m_formatBar->widget()->hide();
        }
        // The page markers are read back by restoreCurrentAfterDialog as entry numbers.
        m_pageMarker = u"0"_s;
        classerMenu(true);
        break;
    case MovieCovers:
        hidePages();
        m_formatBar->widget()->hide();
        m_coverView->hide();
        classerMenu(false);
        cataloguePage()->show();
        m_cataloguePage->open();
        m_pageMarker = u"1"_s;
        break;
    case Movies: {
        classerMenu(false);
        FrmPartenaires partners(m_folders, m_store, m_texts, m_prompts, this);
        partners.exec();
        // After a modal dialog closes, the entry of the page still on screen is lit again.
        restoreCurrentAfterDialog(entry);
        break;
    }
    case Options:
        classerMenu(false);
        openOptions();
        restoreCurrentAfterDialog(entry);
        break;
    case Web:
        m_coverView->hide();
        hidePages();
        m_formatBar->widget()->hide();
        webLinksPage()->show();
        m_pageMarker = u"4"_s;
        classerMenu(false);
        break;
    case APropos: {
        classerMenu(false);
        AboutBox about(m_store, m_texts, m_prompts, this);
        about.exec();
        restoreCurrentAfterDialog(entry);
        break;
    }
    case Aide:
        m_coverView->hide();
        hidePages();
        m_formatBar->widget()->hide();
        showHelp();
        m_pageMarker = u"6"_s;
        classerMenu(false);
        break;
    default:
        break;
    }
}

void FrmMain::showHelp()
{
    // In the program's own browser, where the web links show, so that no browser of the system is
    // needed; the system's handler only when the engine cannot be had.
    const QString page = m_folders.helpPage(m_languageTag);
    WebLinksPage* links = webLinksPage();
    links->show();
    // When the local page cannot be shown there, the file goes to the system's handler instead.
    if (!links->showLocalPage(page)) {
        openOutside(page);
    }
}

void FrmMain::openOptions()
{
    pochetto::Options options(m_folders, m_store, m_texts, m_prompts, *m_covers, m_printer, m_webTimer, this);
    const int closed = options.exec();
    // The options may have changed the catalogue settings, so the texts are pointed at them again
    // whether or not anything changed.
    m_texts.setCatalogue(catalogueDomain(m_store), catalogueSite(m_store));
    if (closed == pochetto::Options::Minimised) {
        m_optionsMinimised = true;
        showMinimized();
    }
}

void FrmMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The options dialog went down with the window: it comes back with it, once the window is
    // back on the screen.
    if (event->type() == QEvent::WindowStateChange && m_optionsMinimised && !isMinimized()) {
        m_optionsMinimised = false;
        // The dialog is reopened from the event loop, after this state change has been fully
        // handled.
        QTimer::singleShot(0, this, &FrmMain::openOptions);
    }
}

void FrmMain::restoreCurrentAfterDialog(int entry)
{
    // The dialog's entry goes back to normal in any case; with no current page ("99", a format
    // option was used) no other entry is lit.
    m_menu[static_cast<std::size_t>(entry)]->setCurrent(false);
    if (m_pageMarker == u"99") {
        m_currentEntry = -1;
        return;
    }
    // An empty marker stands for entry 0; otherwise the marker's number is the entry to light.
    setCurrentEntry(m_pageMarker.isEmpty() ? 0 : m_pageMarker.toInt());
}

void FrmMain::selectFormatEntry(int format)
{
    m_selectedFormat = format;
    // Passing -1 lights no sub-entry, and it also means that no format counts as selected for
    // startEmptyCover.
    for (int i = 0; i < static_cast<int>(kFormatCount); ++i) {
        m_smenu[static_cast<std::size_t>(i)]->setCurrent(i == format);
    }
}

void FrmMain::clickFormatEntry(CoverFormat format)
{
    startEmptyCover(format, false);
}

void FrmMain::startEmptyCover(CoverFormat format, bool force)
{
    // Without force, choosing the format already selected does nothing, and choosing another one
    // asks about unsaved changes. Every caller that passes true has asked already.
    if (!force && m_selectedFormat == formatIndex(format)) {
        return;
    }
    if (!force && !mayLeaveCover()) {
        return;
    }
    hidePages();
    m_covers->document().startEmpty(format);
    // The bar says what the cover is: this format, and no film of a list to step through.
    m_formatBar->choose(format);
    // A new empty cover has no list to step through, so both arrows are hidden.
    m_formatBar->showArrows(false, false);
    m_coverView->setFormat(format);
    m_coverView->show();
    m_formatBar->widget()->show();
    selectFormatEntry(formatIndex(format));
}

std::optional<CoverFormat> FrmMain::chosenFormat() const
{
    return m_formatBar->chosen();
}

// Used for a format option on the bar and for a film from the catalogue. Unlike startEmptyCover,
// it keeps the document and only changes how it is shown.
void FrmMain::chooseFormatOption(CoverFormat format)
{
    m_formatBar->choose(format);
    m_coverView->setFormat(format);
    m_coverView->show();
    if (m_subListOpen) {
        classerMenu(false);
    }
    // With no sub-entry selected, the next click on any format sub-entry always starts a new empty
    // cover.
    selectFormatEntry(-1);
    m_pageMarker = u"99"_s;
    // The cover has taken the page's place: the entry of the page it came from is lit no more.
    setCurrentEntry(-1);
}

void FrmMain::printCurrentCover()
{
    printCover(*m_covers, m_coverView->format(), m_store, m_printer, m_prompts, m_texts);
    // The click left the button lit; it is unlit once printing returns.
    m_formatBar->printButton()->setHighlighted(false);
}

void FrmMain::previewCurrentCover()
{
    previewCover(*m_covers, m_coverView->format(), m_store, m_printer, m_prompts, m_texts, this);
    m_formatBar->printButton()->setHighlighted(false);
}

namespace {

// The one local archive or film collection being dragged, or "".
QString droppedArchive(const QMimeData* mime)
{
    // Only a drag of exactly one local file is considered.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().first().isLocalFile()) {
        return {};
    }
    const QString file = mime->urls().first().toLocalFile();
    const bool taken = file.endsWith(u".zip"_s, Qt::CaseInsensitive) || CataloguePage::isCollectionFile(file);
    // The name must end in .zip (in any case) or be a collection file, and the path must be an
    // existing regular file.
    return taken && QFileInfo(file).isFile() ? file : QString();
}

}  // namespace

void FrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    // The same test runs on enter, on move and on drop, so the cursor's promise matches what the
    // drop does.
    if (!droppedArchive(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void FrmMain::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedArchive(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void FrmMain::dropEvent(QDropEvent* event)
{
    const QString archive = droppedArchive(event->mimeData());
    if (archive.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The catalogue page is created if needed, so a drop works even before that page has been
    // opened.
    cataloguePage()->importDropped(archive);
}

void FrmMain::showDroppedFilm(const QString& file)
{
    if (!mayLeaveCover()) {
        return;
    }
    const QFileInfo info(file);
    // A film already in the movies folder is shown at once; any other file is imported first, and
    // nothing is shown if the import fails.
    const bool inLibrary = QDir(info.absolutePath()) == QDir(m_folders.moviesFolder());
    if (!inLibrary && !cataloguePage()->importDropped(file).ok()) {
        return;
    }
    // The film is found by its base name without the last suffix; "My Film.v2.xyz" gives "My
    // Film.v2".
    showFilm(info.completeBaseName());
}

void FrmMain::exportCurrentCover()
{
    // A wait cursor covers the export, and the normal cursor comes back before any file is opened.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = exportBitmap(*m_covers, m_coverView->format(), m_folders, m_prompts, m_texts);
    QGuiApplication::restoreOverrideCursor();
    if (written) {
        // The written capture is opened with the system's handler so the user sees the result.
        openOutside(m_folders.coverCapture());
    }
    m_formatBar->exportButton()->setHighlighted(false);
}

void FrmMain::openOutside(const QString& file)
{
    // Without a program for the file nothing would happen at all: the user is told where it is.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
        m_prompts.tell(m_texts.extra(i18n::Extra::CannotOpenFile).arg(QDir::toNativeSeparators(file)),
                       Prompts::Icon::Warning);
    }
}

void FrmMain::showFilm(const QString& name)
{
    if (!mayLeaveCover()) {
        return;
    }
    const LoadedFilm film = m_covers->showFilm(name);
    // A non-empty problem text means that the file could not be read; the warning names only the
    // file, without its folder.
    if (!film.problem.isEmpty()) {
        m_prompts.tell(
            m_texts.extra(i18n::Extra::FilmNotRead).arg(QFileInfo(film.path).fileName(), film.problem),
            Prompts::Icon::Warning);
    }
}

void FrmMain::defilerJaquette(const QString& displayedName, CoverFormat format)
{
    if (!mayLeaveCover()) {
        return;
    }
    m_formatBar->widget()->show();
    // The film is loaded before chooseFormatOption shows the view, so the view never shows the old
    // document in the new format.
    m_covers->showFilm(displayedName);
    hidePages();
    chooseFormatOption(format);
}

void FrmMain::stepFilm(bool next)
{
    if (!mayLeaveCover()) {
        // The arrow is unlit on every path, including when the user decides to stay.
        m_formatBar->arrow(next)->setHighlighted(false);
        return;
    }
    Arrows arrows;
    // The catalogue page reports whether there is a film before and after the new one. The arrows
    // are updated only when a film came back.
    const std::optional<QString> name = cataloguePage()->stepFilm(next, &arrows);
    if (name) {
        // The format shown: the one whose option is chosen, VCD when none is.
        defilerJaquette(*name, m_formatBar->chosen().value_or(CoverFormat::VCD));
        m_formatBar->showArrows(arrows.previous, arrows.next);
    }
    m_formatBar->arrow(next)->setHighlighted(false);
}

QMenu* FrmMain::filmsMenu(const QString& champ)
{
    // The field is remembered, so the edit action at the top of the menu edits the field the menu
    // was opened for.
    m_champModifie = champ;
    // The menu is rebuilt each time it opens, so the film list always matches the movies folder at
    // that moment.
    m_chargerFilm.clear();
    QAction* modif = m_chargerFilm.addAction(m_texts.menu(7));
    connect(modif, &QAction::triggered, this, [this] { openFieldEditor(m_champModifie); });
    const QStringList films = listFilmNames(m_folders);
    if (!films.isEmpty()) {
        QMenu* list = m_chargerFilm.addMenu(m_texts.menu(8));
        for (const QString& name : films) {
            QAction* film = list->addAction(name);
            connect(film, &QAction::triggered, this, [this, name] { showFilm(name); });
        }
    }
    m_chargerFilm.addSeparator();
    QAction* collection = m_chargerFilm.addAction(m_texts.extra(i18n::Extra::ImportCollection));
    connect(collection, &QAction::triggered, this, [this] { cataloguePage()->importCollection(); });
    return &m_chargerFilm;
}

void FrmMain::openFieldEditor(const QString& champ)
{
    m_champModifie = champ;
    FrmModif editor(m_folders, m_store, m_texts, m_prompts, *m_covers, champ, this);
    editor.exec();
}

void FrmMain::clickLanguageFlag()
{
    FrmPays chooser(m_store, m_texts, m_languageTag, this);
    connect(&chooser, &FrmPays::confirmed, this, [this](const QString& code) {
        // The window is hidden while its captions are rewritten and shown again afterwards. The
        // choice is saved in the settings, and a help page that is showing is reloaded in the new
        // language.
        hide();
        m_languageTag = code;
        afficherDrapeau(code);
        m_texts.choisirLangue(code);
        m_store.write(keys::Language, code);
        if (m_currentEntry == Aide) {
            showHelp();
        }
        show();
    });
    chooser.exec();
}

void FrmMain::cycleBackdropMode()
{
    // The stored mode goes 0 → 1 → 2 → 0, so the settings are the only record of the mode in use.
    int mode = m_store.backdropMode() + 1;
    if (mode > 2) {
        mode = 0;
    }
    m_backdrop->setMode(mode);
    m_store.writeInt(keys::BackdropMode, mode);
}

bool FrmMain::quit()
{
    // A cover with unsaved changes asks about them instead: that answer is the one that matters.
    const bool ending = m_covers->document().hasUnsavedChanges()
                            ? mayLeaveCover()
                            : m_prompts.ask(m_texts.caption(37), Prompts::Buttons::YesNo,
                                            Prompts::Icon::Question) == Prompts::Answer::Yes;
    if (!ending) {
        // Refusing unlights the close button and leaves everything as it was.
        m_quit->setHighlighted(false);
        return false;
    }
    m_messagePanel->setText(m_texts.message(1));
    m_messagePanel->adjustSize();
    // The panel is centred: a 200-pixel panel in an 800-pixel-wide window lands at x = 300.
    m_messagePanel->move((width() - m_messagePanel->width()) / 2, (height() - m_messagePanel->height()) / 2);
    m_messagePanel->show();
    m_messagePanel->raise();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const CoverState& s = m_covers->document().state();
    // The two extra-title flags are the only cover state saved on the way out.
    m_store.writeBool(keys::ExtraTitleTop, s.extraTitleShown[0]);
    m_store.writeBool(keys::ExtraTitleBottom, s.extraTitleShown[1]);
    QGuiApplication::restoreOverrideCursor();
    // The flag must be set before close(), which runs closeEvent again; with the flag set,
    // closeEvent accepts without asking a second time.
    m_quitting = true;
    close();
    return true;
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // Closing from the system (a window manager's close) asks the same question.
    if (!m_quitting && !quit()) {
        event->ignore();
        return;
    }
    event->accept();
}

void FrmMain::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    m_moveSettled.start();
}

void FrmMain::keepWindowOnScreen()
{
    // The window's position is converted to twips, kept within the screen and converted back to
    // pixels.
    const QPointF kept = keepOnScreen(pixelsToTwips(pos()), kMainWindowTwips, m_screenTwips);
    const QPoint target = twipsToPixelPoint(kept);
    // The window is not moved back on a screen exactly as wide as the window, where startUp placed
    // it partly above the top edge.
    if (target != pos() && !checkScreen(m_screenTwips).sameWidth) {
        move(target);
    }
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // A left-button release, or a key that activates the focused widget, counts as a click on the
    // flag or the logo.
    const bool release =
        (event->type() == QEvent::MouseButtonRelease &&
         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) ||
        (event->type() == QEvent::KeyPress && activatesFocused(*static_cast<QKeyEvent*>(event)));
    if (watched == m_flag && release) {
        clickLanguageFlag();
        return true;
    }
    if (watched == m_logo && release) {
        openWebAddress(m_store.read(keys::SiteMaker), m_prompts, m_texts);
        return true;
    }
    if ((watched == m_title[0] || watched == m_title[1]) && event->type() == QEvent::MouseButtonDblClick) {
        cycleBackdropMode();
        return true;
    }
    // The move is left to the window system; it needs the native window, which may not exist yet.
    if (watched == m_backdrop && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    // Every other event goes on untouched.
    return QWidget::eventFilter(watched, event);
}

}  // namespace pochetto
