/*
 * Builds the options dialog: five pages share one area on the right, and a column of clickable
 * entries on the left shows one page at a time. The constructor makes the backdrop, the minimise
 * button and the pages, and turns the captions of every label and option white. It then loads the
 * pages in a set order, restores the last page from the settings and starts the shared timer that
 * animates the textures page. choosePage reloads the texture and font lists before switching. The
 * event filter turns hover, left click and keyboard activation on an entry into styling or a page
 * change.
 */
#include "options/options_dialog.h"

#include "core/art_kit.h"
#include "core/artwork.h"
#include "core/settings_store.h"
#include "core/widgets/backdrop.h"
#include "core/widgets/backdrop_controls.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"
#include "options/colours_page.h"
#include "options/dimensions_page.h"
#include "options/printer_proxy_page.h"
#include "options/sites_page.h"
#include "options/textures_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Captions of the page entries, by page number. The entries stand top to bottom in the order
// colours, textures, dimensions, printer and proxy, sites.
QString entryCaption(int page, const i18n::Traduction& texts)
{
    // Caption numbers for the first four pages, indexed by page: Colours 6, Textures 7,
    // PrinterAndProxy 9, Dimensions 8. The Sites page takes an extra text instead, so the array
    // stops before Sites and is never read at that index.
    constexpr std::array<int, Options::Sites> kCaptions = {6, 7, 9, 8};
    return page == Options::Sites ? texts.extra(i18n::Extra::SitesEntry)
                                  : texts.caption(kCaptions[static_cast<std::size_t>(page)]);
}
// Entry tops in twips, 500 apart, indexed by page number. The printer page's 2460 lies below the
// dimensions page's 1960, so the order on screen differs from the page numbers.
constexpr std::array<double, Options::PageCount> kEntryTops = {960, 1460, 2460, 1960, 2960};
// The pages' left edge in twips, shared by the page geometry and the backdrop's column so that the
// two meet.
constexpr double kPagesLeft = 1800;

// One style sheet serves the whole dialog. %1 receives the focus mark colour, so focused check
// boxes, option buttons, lists and line edits all show the same border. The transparent 2-pixel
// border keeps a check box or option button the same size when the focus border appears.
constexpr auto kLook = R"(
QGroupBox { color: white; font-weight: bold; border: 1px solid rgba(150, 180, 240, 150); border-radius: 4px;
            margin-top: 8px; background: rgba(5, 10, 28, 150); }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }
QLabel#printerName { background: black; color: yellow; border: 1px inset #5070c0; padding-left: 4px; }
QLabel#proxyRow { border: 1px solid rgba(150, 180, 240, 120); }
QListWidget#fonts { background: black; color: white; }
QLineEdit { lineedit-password-character: 42; }
QCheckBox, QRadioButton { border: 2px solid transparent; border-radius: 3px; }
QCheckBox:focus, QRadioButton:focus, QListWidget:focus, QLineEdit:focus { border: 2px solid %1; border-radius: 3px; }
)";

}  // namespace

Options::Options(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                 Prompts& prompts, CoverEditor& covers, PrinterChoice& printer, QTimer& webTimer,
                 QWidget* parent)
    : DraggableDialog(store, keys::OptionsPosition, QSizeF(9555, 6570), parent), m_covers(covers),
      m_store(store), m_webTimer(webTimer)
{
    setBackground(artwork::kNight);
    setStyleSheet(QString::fromLatin1(kLook).arg(QLatin1String(kFocusMarkCss)));
    setHeaderCaption(u"Pochetto"_s);
    setCloseToolTip(texts.toolTip(6));

    // SOptions: the backdrop that fills the dialog and drags it like the header.
    m_backdrop = new Backdrop(this);
    // The backdrop covers the whole dialog at the size the base class gave it.
    m_backdrop->setGeometry(rect());
    // Its column reaches the pages, so that no page entry runs over the column's edge.
    m_backdrop->setPicture([size = size()] {
        return artwork::backdrop(size, twipsToPixelPoint({kPagesLeft, 0}).x());
    });
    m_backdrop->lower();
    addDragArea(m_backdrop);

    // The minimise button takes the close button's size and sits just left of it, 2 pixels away.
    const QRect close = closeButton()->geometry();
    m_minimise =
        HoverPictureButton::create(this, artwork::Button::Minimise, close.translated(-close.width() - 2, 0));
    m_minimise->setToolTip(texts.toolTip(7));
    connect(m_minimise, &QAbstractButton::clicked, this, &Options::minimise);

    // Each page is a child of the dialog and is deleted with it. m_pages lists them in Page order,
    // printer third and dimensions fourth, which the entries and choosePage index by.
    m_colours = new ColoursPage(store, texts, prompts, covers, this);
    m_textures = new TexturesPage(folders, store, texts, prompts, covers, this);
    m_printer = new PrinterProxyPage(folders, store, texts, prompts, printer, this);
    m_dimensions = new DimensionsPage(store, texts, covers, this);
    m_sites = new SitesPage(store, texts, prompts, this);
    m_pages = {m_colours, m_textures, m_printer, m_dimensions, m_sites};
    // A texture applied on its page repaints the main window at once instead of waiting for the
    // close.
    connect(m_textures, &TexturesPage::textureApplied, this, &Options::redrawMainWindow);
    // White captions through each control's own palette: a style sheet's colour would also paint
    // the marks of option buttons and check boxes white on their white boxes, and a framed group
    // hands no palette down to what it holds.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control) ||
            qobject_cast<QLabel*>(control)) {
            QPalette pal = control->palette();
            pal.setColor(QPalette::WindowText, Qt::white);
            pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6a, 0x73, 0x90));
            control->setPalette(pal);
        }
    }
    // Each entry is a label that takes Tab focus and is watched by this dialog's event filter.
    // Every page starts hidden until choosePage shows one.
    for (int i = 0; i < PageCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        m_entries[n] = new PressableLabel(entryCaption(i, texts), this);
        m_entries[n]->setGeometry(twipsToPixelRect(120, kEntryTops[n], 1560, 300));
        m_entries[n]->setCursor(Qt::PointingHandCursor);
        m_entries[n]->setFocusPolicy(Qt::TabFocus);
        m_entries[n]->installEventFilter(this);
        m_pages[n]->hide();
    }

    // Loading, in its order.
    m_backdrop->setMode(store.backdropMode());
    m_dimensions->selectStoredDvd();
    m_dimensions->selectStoredBluRay();
    m_printer->fillProxy();
    // Every page takes the same rectangle to the right of the entries, and only one is visible at
    // a time.
    for (QWidget* page : m_pages) {
        page->setGeometry(twipsToPixelRect(kPagesLeft, 720, 7215, 5535));
    }
    // A stored page is used only if it reads as a number in 0..4. Anything else, such as 7 or
    // text, opens the colours page.
    bool stored = false;
    const int index = store.read(keys::OptionsPage).toInt(&stored);
    const int first = stored && index >= 0 && index < PageCount ? index : Colours;
    // choosePage writes the page back to the settings, so even the fallback becomes the stored
    // page.
    choosePage(first);
    if (parent) {
        setWindowIcon(parent->windowIcon());
    }
    m_printer->fillPrinter();
    m_dimensions->selectStoredVhsAndFrames();
    // The shared timer ticks every 50 ms while the dialog is open and advances the web button's
    // frames; done stops it.
    m_webTimer.start(50);
    connect(&m_webTimer, &QTimer::timeout, m_textures, &TexturesPage::nextWebFrame);
    // The window is placed last, once all its contents are built.
    placeAtSavedPosition();
}

void Options::choosePage(int page)
{
    // An out-of-range page is ignored, and the current page and the stored setting stay as they
    // were.
    if (page < 0 || page >= PageCount) {
        return;
    }
    // The texture and font lists and the colours page's view are reloaded on every page change,
    // whichever page is chosen.
    m_textures->chargerTextures();
    m_colours->chargerPolices();
    m_colours->showTexture();
    m_colours->showGroup(m_colours->group());
    m_page = page;
    // Every entry is restyled from m_page, so the chosen one turns red and the one chosen before
    // loses its mark.
    for (int i = 0; i < PageCount; ++i) {
        m_pages[static_cast<std::size_t>(i)]->setVisible(i == page);
        styleEntry(i, false);
    }
    m_store.writeInt(keys::OptionsPage, page);
}

void Options::styleEntry(int index, bool hover)
{
    // The chosen page's entry is red and bold whatever the pointer does. Any other entry is bold
    // green under the pointer and plain white otherwise.
    QColor colour = Qt::white;
    QString weight = u"normal"_s;
    if (index == m_page) {
        colour = artwork::kLitRed;
        weight = u"bold"_s;
    } else if (hover) {
        colour = QColor(0, 255, 0);
        weight = u"bold"_s;
    }
    // Reached by Tab, with the program's focus mark.
    m_entries[static_cast<std::size_t>(index)]->setStyleSheet(
        u"QLabel { color: %1; font-family: Verdana; font-size: 9.75pt; font-weight: %2; "
        u"border: 2px solid transparent; border-radius: 3px; } QLabel:focus { border-color: %3; }"_s.arg(
            colour.name(), weight, QLatin1String(kFocusMarkCss)));
}

void Options::minimise()
{
    m_minimise->setHighlighted(false);
    // Going through the done override below means the addresses are kept and the timer stops, as
    // on any close.
    done(Minimised);
}

void Options::done(int result)
{
    // keepAll may show one warning for each address that is not a site address, before the dialog
    // goes.
    m_sites->keepAll();
    m_webTimer.stop();
    // The main window is repainted only when the cover editor reports a pending redraw.
    if (m_covers.redrawPending()) {
        redrawMainWindow();
    }
    DraggableDialog::done(result);
}

void Options::redrawMainWindow()
{
    // The editor paints what is pending first, then the parent, when there is one, is asked to
    // repaint.
    m_covers.paintPending();
    if (parentWidget()) {
        parentWidget()->update();
    }
}

bool Options::eventFilter(QObject* watched, QEvent* event)
{
    // The loop looks for the entry that sent the event. Events from any other object fall through
    // to the base class filter.
    for (int i = 0; i < PageCount; ++i) {
        if (watched != m_entries[static_cast<std::size_t>(i)]) {
            continue;
        }
        switch (event->type()) {
        case QEvent::Enter:
            styleEntry(i, true);
            break;
        case QEvent::Leave:
            styleEntry(i, false);
            break;
        case QEvent::MouseButtonRelease:
            // Only a left-button release chooses a page, and it consumes the event; releases of
            // other buttons pass on.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                choosePage(i);
                return true;
            }
            break;
        case QEvent::KeyPress: {
            // activatesFocused decides which keys activate the focused entry.
            if (activatesFocused(*static_cast<QKeyEvent*>(event))) {
                choosePage(i);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // Enter and Leave events are styled but still reach the base filter, as do presses that were
    // not consumed above.
    return DraggableDialog::eventFilter(watched, event);
}

}  // namespace pochetto
