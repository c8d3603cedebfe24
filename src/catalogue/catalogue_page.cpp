/*
 * Builds the catalogue page: a top bar, three stacked list views over the CatalogueLists models,
 * the pop-up menus, and a panel shown when a list is empty. The bar holds two radio buttons
 * choosing the complete or downloaded list, a search box and two buttons. showOnly shows one view
 * at a time and, through CatalogueLists::emptiness, decides whether the empty panel shows and what
 * it says. Event filters on the views and their viewports turn right clicks, Enter, the Menu key
 * and Shift+F10 into a selection followed by the download menu m_telec or the film menu m_choix.
 * Transfers and imports run through functions given context(), whose Feedback shows progress and
 * blocks the window's input while they work. The constructor leaves captions empty and the radio
 * buttons unplaced, so applyTexts must run before the page is shown.
 */
#include "catalogue/catalogue_page.h"

#include "catalogue/catalogue_transfers.h"
#include "catalogue/collection_import.h"
#include "core/app_folders.h"
#include "core/artwork.h"
#include "core/prompts.h"
#include "core/widgets/backdrop.h"
#include "core/widgets/backdrop_controls.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {
// The page's own frame, in twips: the bar at its top, the lists 500 below its top.
constexpr double kBarWidth = 10305;
// Converted to pixels by twipsToPixelRect. The lists start 500 twips down and end at 8100, so the
// views are 7600 twips tall.
constexpr double kBarHeight = 480;
constexpr double kListsTop = 500;
constexpr double kListsWidth = 10280;
constexpr double kListsHeight = 8100;
// The status panel of a download stands this far above the middle of the window.
constexpr double kRaisedStatus = 450;

// Icon 1: a film in the catalogue only; icon 2: a film in movies/.
QIcon listIcon(bool downloaded)
{
    // A 16 by 16 picture in premultiplied ARGB, so its antialiased edges blend over the list's
    // translucent background.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(downloaded ? QColor(70, 190, 90) : QColor(170, 180, 205));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
    p.setBrush(QColor(30, 30, 30));
    // Three small holes along the top and the bottom edge of the rounded frame.
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(3 + i * 4, 4, 2, 1.5));
        p.drawRect(QRectF(3 + i * 4, 10.5, 2, 1.5));
    }
    if (downloaded) {
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5, 8), QPointF(7, 10));
        p.drawLine(QPointF(7, 10), QPointF(11, 5.5));
    }
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

// The window during a transfer: the hourglass, the status panel and the progress bar, repainted
// as they change; clicks and keys of the window are swallowed until the transfer ends, while
// the boxes the transfer shows still take theirs.
class CataloguePage::Feedback : public QObject, public TransferFeedback
{
public:
    explicit Feedback(CataloguePage& page) : m_page(page) {}

    QLabel* statusPanel = nullptr;
    QProgressBar* percent = nullptr;

    void begin() override
    {
        // begin and end nest by depth. The cursor and the filter are set on the first begin and
        // removed on the matching last end, so a transfer started inside another does not release
        // input early.
        if (m_depth++ == 0) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            qApp->installEventFilter(this);
        }
    }
    void end() override
    {
        // An end without a begin is ignored, so the depth never goes below zero.
        if (m_depth > 0 && --m_depth == 0) {
            qApp->removeEventFilter(this);
            QGuiApplication::restoreOverrideCursor();
        }
    }
    void status(const QString& caption, bool raised) override
    {
        if (!statusPanel) {
            return;
        }
        QWidget* window = statusPanel->parentWidget();
        statusPanel->setText(caption);
        statusPanel->adjustSize();
        // A raised panel sits kRaisedStatus twips above the centre of the window, converted to
        // pixels for the current screen.
        const int lift = raised ? twipsToPixelRect(0, 0, 0, kRaisedStatus).height() : 0;
        statusPanel->move((window->width() - statusPanel->width()) / 2,
                          (window->height() - statusPanel->height()) / 2 - lift);
        statusPanel->show();
        statusPanel->raise();
        // The work runs on this thread between events, so the panel is painted right away rather
        // than when the work returns.
        repaintNow();
    }
    void hideStatus() override
    {
        if (statusPanel) {
            statusPanel->hide();
        }
    }
    void progress(int value) override
    {
        if (!percent) {
            return;
        }
        // A negative value hides the bar.
        if (value < 0) {
            percent->hide();
            return;
        }
        percent->setValue(value);
        // The first value after the bar appears always paints. Later ones paint at most once per
        // 40 ms, except 100, which always paints so the bar is seen full.
        if (!percent->isVisible()) {
            percent->show();
        } else if (m_sincePaint.isValid() && m_sincePaint.elapsed() < 40 && value < 100) {
            return;  // a bar redrawn for each of 100 000 lines would cost more than the load
        }
        repaintNow();
    }
    void windowCaption(const QString& caption) override { m_page.window()->setWindowTitle(caption); }
    void pauseAnimation() override { emit m_page.animationPaused(); }
    void resumeAnimation(int periodMs) override { emit m_page.animationResumed(periodMs); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Shortcut:
            // The whole window is compared, not the single widget, so every child of the page's
            // window is covered. Returning true drops the event before it reaches its target.
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget && widget->window() == m_page.window()) {
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void repaintNow()
    {
        m_sincePaint.restart();
        // ExcludeUserInputEvents leaves clicks and keys queued rather than run, while paints and
        // timers go through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    CataloguePage& m_page;
    int m_depth = 0;
    QElapsedTimer m_sincePaint;
};

CataloguePage::CataloguePage(const AppFolders& folders, const SettingsStore& store,
                             const i18n::Traduction& texts, Prompts& prompts, QWidget* parent)
    : QWidget(parent), m_folders(folders), m_store(store), m_texts(texts), m_prompts(prompts),
      m_zip(folders, prompts), m_feedback(std::make_unique<Feedback>(*this))
{
    // Slot 0 is empty so that an entry's icon number indexes the array directly: 1 for catalogue
    // only, 2 for downloaded.
    m_icons = {QIcon(), listIcon(false), listIcon(true)};
    const QRect barRect = twipsToPixelRect(0, 0, kBarWidth, kBarHeight);
    m_bar = Backdrop::topBar(this, barRect);
    for (std::size_t i = 0; i < 2; ++i) {
        m_listOptions[i] = new QRadioButton(m_bar);
        setBackdropLook(*m_listOptions[i]);
        // Each radio button passes its index as the list number: 0 for the complete list, 1 for
        // the downloaded list.
        connect(m_listOptions[i], &QRadioButton::clicked, this,
                [this, i] { chooseList(static_cast<int>(i)); });
    }
    m_listOptions[0]->setChecked(true);
    const int h = barRect.height();
    // Placed from the bar's right end for now; applyTexts sets their final places once the
    // captions are known.
    m_search =
        HoverPictureButton::create(m_bar, artwork::Button::Wide, QRect(barRect.width() - 290, 1, 121, h - 2));
    m_update =
        HoverPictureButton::create(m_bar, artwork::Button::Wide, QRect(barRect.width() - 165, 1, 160, h - 2));
    m_searchBox = new QLineEdit(m_bar);
    m_searchBox->setStyleSheet(
        u"QLineEdit { background: white; color: black; border: 1px solid #30406a; }"_s);
    // Enter in the box and the search button both run the same search.
    connect(m_searchBox, &QLineEdit::returnPressed, this, &CataloguePage::rechercher);
    connect(m_search, &QAbstractButton::clicked, this, &CataloguePage::rechercher);
    connect(m_update, &QAbstractButton::clicked, this, &CataloguePage::TelechargerMovieTxt);

    const QRect listRect = twipsToPixelRect(0, kListsTop, kListsWidth, kListsHeight - kListsTop);
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        const int which = static_cast<int>(i);
        auto* view = new QListView(this);
        view->setGeometry(listRect);
        // The views show the lists in the order Complete, Downloaded, Results. All three models
        // point at m_icons, a member of this page.
        view->setModel(&m_lists.list(which));
        m_lists.list(which).setIcons(&m_icons);
        // One height for every row: the view never measures 100 000 texts.
        view->setUniformItemSizes(true);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setStyleSheet(
            u"QListView { background: rgba(12, 22, 52, 215); color: white; border: 1px solid #5070c0; "
            u"font-family: Verdana; font-size: 9pt; } "
            u"QListView::item:selected { background: #c83030; color: white; }"_s);
        // Right clicks land on the viewport, not on the view, so the viewport is filtered for
        // them.
        view->viewport()->installEventFilter(this);
        // Enter, the Menu key and Shift+F10 act on the entry the arrows are on.
        view->installEventFilter(this);
        // Moving the current row in a view updates the stored selection. The selectionChanged
        // handler below moves a view back only when it differs, so the two never loop.
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, which](const QModelIndex& current) { m_lists.select(which, current.row()); });
        view->hide();
        m_views[i] = view;
    }
    // Any change to any of the three lists may change what the empty panel says.
    for (int which = 0; which < 3; ++which) {
        const CatalogueModel* model = &m_lists.list(which);
        for (auto changed : {&CatalogueModel::rowsInserted, &CatalogueModel::rowsRemoved}) {
            connect(model, changed, this, &CataloguePage::showEmptyState);
        }
        connect(model, &CatalogueModel::modelReset, this, &CataloguePage::showEmptyState);
    }
    connect(&m_lists, &CatalogueLists::selectionChanged, this, [this](int which, int row) {
        QListView* view = m_views[static_cast<std::size_t>(which)];
        const QModelIndex index = m_lists.list(which).index(row);
        if (view->currentIndex() != index) {
            view->setCurrentIndex(index);
        }
        // An invalid index means the selection cleared, and there is nothing to scroll to.
        if (index.isValid()) {
            view->scrollTo(index);
        }
    });
    buildMenus();
    buildEmptyPanel();
}

CataloguePage::~CataloguePage() = default;

void CataloguePage::buildMenus()
{
    m_telec.setStyleSheet(u"QMenu { font-family: Verdana; }"_s);
    m_choix.setStyleSheet(u"QMenu { font-family: Verdana; }"_s);
    // Actions start with empty text; applyTexts names them.
    m_telecharge = m_telec.addAction(QString());
    m_telec.addSeparator();
    m_zipAction = m_telec.addAction(QString());
    m_filmAction = m_telec.addAction(QString());
    connect(m_telecharge, &QAction::triggered, this, [this] {
        const QString film = m_lists.telecTag();
        // The film is the text that prepareMenu remembered when the menu opened. A message shows
        // only when the download reports Done.
        if (pochetto::TelechargerMovie(context(), m_lists, film).kind == TransferOutcome::Done) {
            m_prompts.tell(m_texts.extra(i18n::Extra::FilmDownloaded).arg(film), Prompts::Icon::Information);
        }
    });
    connect(m_zipAction, &QAction::triggered, this, [this] { importerZip(context(), m_lists); });
    connect(m_filmAction, &QAction::triggered, this, [this] { importerFilm(context(), m_lists); });
    m_collectionAction = m_telec.addAction(QString());
    connect(m_collectionAction, &QAction::triggered, this, [this] { importCollection(); });
    for (std::size_t i = 0; i < m_choixX.size(); ++i) {
        m_choixX[i] = m_choix.addAction(QString());
        connect(m_choixX[i], &QAction::triggered, this, [this, i] {
            // The entry is the selection of the list the menu was opened on, read through
            // choixTag. The action's index goes with it as the second argument of filmRequested.
            if (const CatalogueEntry* e = m_lists.selectedEntry(m_lists.choixTag())) {
                emit filmRequested(e->text, static_cast<int>(i));
            }
        });
    }
    m_choix.addSeparator();
    m_supprimer = m_choix.addAction(QString());
    connect(m_supprimer, &QAction::triggered, this, [this] { supprimerFiche(context(), m_lists); });
    m_imports.setStyleSheet(u"QMenu { font-family: Verdana; }"_s);
    for (std::size_t i = 0; i < m_importActions.size(); ++i) {
        m_importActions[i] = m_imports.addAction(QString());
        // The first import action imports an archive, the second a film file.
        connect(m_importActions[i], &QAction::triggered, this, [this, i] { importFromDisk(i == 0); });
    }
    m_collectionImport = m_imports.addAction(QString());
    connect(m_collectionImport, &QAction::triggered, this, [this] { importCollection(); });
}

void CataloguePage::buildEmptyPanel()
{
    m_emptyPanel = new QFrame(this);
    m_emptyPanel->setObjectName(u"EmptyList"_s);
    m_emptyPanel->setStyleSheet(u"#EmptyList { background: rgba(12, 22, 52, 235); border: 1px solid #5070c0; "
                                u"border-radius: 6px; }"_s);
    auto* column = new QVBoxLayout(m_emptyPanel);
    column->setContentsMargins(24, 20, 24, 22);
    column->setSpacing(12);
    m_emptyTitle = new QLabel(m_emptyPanel);
    m_emptyHint = new QLabel(m_emptyPanel);
    for (QLabel* label : {m_emptyTitle, m_emptyHint}) {
        label->setTextFormat(Qt::PlainText);  // the title may hold what the user searched for
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column->addWidget(label);
    }
    m_emptyTitle->setStyleSheet(u"QLabel { color: white; font-family: Verdana; font-size: 11pt; "
                                u"font-weight: bold; }"_s);
    m_emptyHint->setStyleSheet(u"QLabel { color: #c8d2ec; font-family: Verdana; font-size: 9pt; }"_s);
    // The update on a row of its own, the two imports under it.
    const QRect size = twipsToPixelRect(0, 0, 2700, 495);
    // Button 0 goes on the first row and buttons 1 and 2 on the second.
    std::array<QHBoxLayout*, 2> rows{new QHBoxLayout, new QHBoxLayout};
    for (std::size_t i = 0; i < m_emptyButtons.size(); ++i) {
        m_emptyButtons[i] = HoverPictureButton::create(m_emptyPanel, artwork::Button::Wide, size);
        rows[i == 0 ? 0 : 1]->addWidget(m_emptyButtons[i]);
    }
    for (QHBoxLayout* row : rows) {
        row->setSpacing(10);
        // A stretch on both sides centres the buttons of each row.
        row->insertStretch(0);
        row->addStretch();
        column->addLayout(row);
    }
    connect(m_emptyButtons[0], &QAbstractButton::clicked, this, [this] {
        TelechargerMovieTxt();
        // The button is unhighlighted once the download has returned, whatever its outcome.
        m_emptyButtons[0]->setHighlighted(false);
    });
    connect(m_emptyButtons[1], &QAbstractButton::clicked, this, [this] { importFromDisk(true); });
    connect(m_emptyButtons[2], &QAbstractButton::clicked, this, [this] { importFromDisk(false); });
    m_emptyPanel->hide();
}

void CataloguePage::showEmptyState()
{
    using Empty = CatalogueLists::Empty;
    const Empty empty = m_lists.emptiness(m_shown, QFileInfo::exists(m_folders.catalogueList()));
    // The panel also stays hidden while the shown list's view is hidden. During a search, for
    // instance, the searched view is hidden before the results reset.
    if (empty == Empty::No || !m_views[static_cast<std::size_t>(m_shown)]->isVisibleTo(this)) {
        m_emptyPanel->hide();
        return;
    }
    using i18n::Extra;
    // The hint and the download button appear only when there is no usable catalogue.
    const bool noCatalogue = empty == Empty::NoCatalogue || empty == Empty::NoFilmInCatalogue;
    switch (empty) {
    case Empty::NoCatalogue:
        m_emptyTitle->setText(m_texts.extra(Extra::CatalogueMissing));
        break;
    case Empty::NoFilmInCatalogue:
        m_emptyTitle->setText(m_texts.extra(Extra::CatalogueWithoutFilms));
        break;
    case Empty::NothingDownloaded:
        m_emptyTitle->setText(m_texts.extra(Extra::NothingDownloaded).arg(m_texts.caption(47).trimmed()));
        break;
    case Empty::NothingFound:
    // No has already returned above; it shares this case only so that the switch covers every
    // value.
    case Empty::No:
        m_emptyTitle->setText(m_texts.extra(Extra::NothingFound).arg(m_searched));
        break;
    }
    m_emptyHint->setText(m_texts.extra(Extra::CatalogueMissingHint));
    m_emptyHint->setVisible(noCatalogue);
    const std::array<QString, 3> captions = {m_texts.extra(Extra::DownloadCatalogue),
                                             m_texts.extra(Extra::ImportArchive),
                                             m_texts.extra(Extra::ImportFilmFile)};
    for (std::size_t i = 0; i < m_emptyButtons.size(); ++i) {
        HoverPictureButton* button = m_emptyButtons[i];
        button->setText(captions[i]);
        // Each button is at least 2700 twips wide, and wider if its caption needs it, with 16
        // pixels to spare.
        button->setFixedWidth(std::max(twipsToPixelRect(0, 0, 2700, 0).width(), button->captionWidth() + 16));
        // The imports are offered in every state except a search that found nothing.
        button->setVisible(i == 0 ? noCatalogue : empty != Empty::NothingFound);
    }
    // In the middle of the lists' width, a third of the way down.
    const QRect lists = m_views[0]->geometry();
    const int width = std::min(lists.width() - 40, 660);
    m_emptyPanel->setFixedWidth(width);
    m_emptyPanel->adjustSize();
    // Lists 700 pixels wide give a 660-wide panel at left + 20. The panel then sits a third of the
    // free height down, never less than 20 pixels.
    m_emptyPanel->move(lists.left() + (lists.width() - width) / 2,
                       lists.top() + std::max(20, (lists.height() - m_emptyPanel->height()) / 3));
    m_emptyPanel->show();
    m_emptyPanel->raise();
}

void CataloguePage::applyTexts()
{
    m_listOptions[0]->setText(m_texts.caption(47));
    m_listOptions[1]->setText(m_texts.caption(48));
    m_views[CatalogueLists::Complete]->setAccessibleName(m_texts.caption(47).trimmed());
    m_views[CatalogueLists::Downloaded]->setAccessibleName(m_texts.caption(48).trimmed());
    m_views[CatalogueLists::Results]->setAccessibleName(m_texts.caption(49).trimmed());
    m_searchBox->setAccessibleName(m_texts.caption(49).trimmed());
    // At their design places, widened where a language's caption needs more room.
    m_listOptions[0]->setGeometry(twipsToPixelRect(10, 90, 1815, 300));
    // The first option grows to its size hint when its caption needs more than 1815 twips.
    m_listOptions[0]->resize(std::max(m_listOptions[0]->width(), m_listOptions[0]->sizeHint().width()),
                             m_listOptions[0]->height());
    // The second option starts at 1800 twips or 8 pixels past the first, whichever is further
    // right.
    const int second =
        std::max(twipsToPixelRect(1800, 0, 0, 0).left(), m_listOptions[0]->geometry().right() + 8);
    m_listOptions[1]->setGeometry(
        second, m_listOptions[0]->y(),
        std::max(twipsToPixelRect(0, 0, 2300, 0).width(), m_listOptions[1]->sizeHint().width()),
        m_listOptions[0]->height());
    // The two buttons keep to the bar's right end, the update button as wide as its caption.
    m_search->setText(m_texts.caption(49));
    m_update->setText(m_texts.caption(50));
    const int updateWidth = std::max(160, m_update->captionWidth());
    // The update button ends 5 pixels from the bar's right edge and is at least 160 wide. The
    // search button sits 4 pixels to its left.
    m_update->setGeometry(m_bar->width() - 5 - updateWidth, 1, updateWidth, m_update->height());
    m_search->move(m_update->x() - 4 - m_search->width(), 1);
    const int boxLeft = m_listOptions[1]->geometry().right() + 10;
    const int boxHeight = m_listOptions[0]->height() + 2;
    // The search box fills from 10 pixels past the second option to 8 pixels before the search
    // button. It is 2 pixels taller than the options and centred on the bar.
    m_searchBox->setGeometry(boxLeft, (m_bar->height() - boxHeight) / 2, m_search->x() - 8 - boxLeft,
                             boxHeight);
    m_telecharge->setText(m_texts.menu(4));
    m_zipAction->setText(m_texts.menu(5));
    m_filmAction->setText(m_texts.menu(6));
    for (std::size_t i = 0; i < m_choixX.size(); ++i) {
        // The film-menu actions take menu texts 0 and up, in order.
        m_choixX[i]->setText(m_texts.menu(static_cast<int>(i)));
    }
    m_supprimer->setText(m_texts.menu(3));
    m_importActions[0]->setText(m_texts.menu(5));
    m_importActions[1]->setText(m_texts.menu(6));
    m_collectionAction->setText(m_texts.extra(i18n::Extra::ImportCollection));
    m_collectionImport->setText(m_texts.extra(i18n::Extra::ImportCollection));
    // Captions change the empty panel's texts and widths, so it is laid out again.
    showEmptyState();
}

void CataloguePage::setPanels(QLabel* status, QProgressBar* percent)
{
    m_feedback->statusPanel = status;
    m_feedback->percent = percent;
}

CatalogueContext CataloguePage::context()
{
    // Built anew for each call. Its Feedback is the page's own, so progress and input blocking
    // land on this window.
    return {m_folders, m_store, m_texts, m_prompts, m_zip, *m_feedback};
}

void CataloguePage::showOnly(int which)
{
    m_shown = which;
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        m_views[i]->setVisible(static_cast<int>(i) == which);
    }
    showEmptyState();
}

void CataloguePage::open()
{
    // The lists are loaded only while the complete list is empty, so an empty catalogue is loaded
    // again on every open.
    if (m_lists.list(CatalogueLists::Complete).size() == 0) {
        chargerListes(context(), m_lists);
    }
    showOnly(m_listOptions[0]->isChecked() ? CatalogueLists::Complete : CatalogueLists::Downloaded);
}

void CataloguePage::chooseList(int which)
{
    m_listOptions[static_cast<std::size_t>(which)]->setChecked(true);
    showOnly(which);
}

void CataloguePage::rechercher()
{
    const bool downloaded = !m_listOptions[0]->isChecked();
    // The searched list is hidden before the search runs, so its empty state is not shown while
    // the results build. showOnly then shows the results view.
    m_views[downloaded ? 1 : 0]->hide();
    m_feedback->begin();
    m_feedback->progress(0);
    // m_searched keeps the trimmed text for the empty panel's message. The lists trim the text
    // they search by themselves.
    m_searched = m_searchBox->text().trimmed();
    m_lists.rechercher(m_searchBox->text(), downloaded, [this](int p) { m_feedback->progress(p); });
    showOnly(CatalogueLists::Results);
    // progress(-1) hides the bar before end() gives input back to the window.
    m_feedback->progress(-1);
    m_feedback->end();
    m_search->setHighlighted(false);
}

void CataloguePage::TelechargerMovieTxt()
{
    if (pochetto::TelechargerMovieTxt(context(), m_lists).kind == TransferOutcome::Done) {
        // The entry count is formatted with the locale's digit grouping.
        m_prompts.tell(m_texts.extra(i18n::Extra::ListUpdated)
                           .arg(QLocale().toString(m_lists.list(CatalogueLists::Complete).size())),
                       Prompts::Icon::Information);
    }
    m_update->setHighlighted(false);
}

QMenu* CataloguePage::menuFor(int which, int row)
{
    // Selecting first lets prepareMenu remember this row's list and text. The result is null when
    // the row is out of range.
    m_lists.select(which, row);
    m_lists.prepareMenu(which);
    const CatalogueEntry* e = m_lists.selectedEntry(which);
    if (!e) {
        return nullptr;
    }
    // A film that is not yet downloaded, shown in the complete list or the results, gets the
    // download menu. A downloaded film, or any entry of the downloaded list, gets the film menu.
    if (which != CatalogueLists::Downloaded && e->icon != kIconDownloaded) {
        return &m_telec;
    }
    return &m_choix;
}

void CataloguePage::afterMenu(int which)
{
    if (const std::optional<Arrows> arrows = m_lists.afterMenu(which)) {
        emit arrowsChanged(arrows->previous, arrows->next);
    }
}

std::optional<QString> CataloguePage::stepFilm(bool next, Arrows* arrows)
{
    std::optional<QString> name = m_lists.step(next);
    // The arrows follow the selection after the step, whether or not it moved.
    if (arrows) {
        *arrows = m_lists.arrowsAt(m_lists.selected(CatalogueLists::Downloaded));
    }
    return name;
}

void CataloguePage::activateEntry(int which)
{
    const QModelIndex index = m_views[static_cast<std::size_t>(which)]->currentIndex();
    QMenu* menu = index.isValid() ? menuFor(which, index.row()) : nullptr;
    if (!menu) {
        return;
    }
    // A film not yet downloaded is downloaded; one that is here shows on the covers.
    QAction* main = menu == &m_telec ? m_telecharge : m_choixX[0];
    if (main->isEnabled() && main->isVisible()) {
        main->trigger();
    }
    // Runs as after a menu, so a downloaded film is selected in the downloaded list and the arrows
    // follow.
    afterMenu(which);
}

void CataloguePage::openMenu(int which, const QModelIndex& index, QPoint at)
{
    if (!index.isValid()) {
        // Beside the entries, or in an empty list: what can be brought in without one.
        m_imports.exec(at);
    } else if (QMenu* menu = menuFor(which, index.row())) {
        // exec blocks until the menu closes; afterMenu then brings the downloaded selection and
        // the arrows in line.
        menu->exec(at);
        afterMenu(which);
    }
}

void CataloguePage::openMenuFromKeyboard(int which)
{
    QListView* view = m_views[static_cast<std::size_t>(which)];
    const QModelIndex index = view->currentIndex();
    openMenu(
        which, index,
        view->viewport()->mapToGlobal(index.isValid() ? view->visualRect(index).bottomLeft() : QPoint(8, 8)));
}

bool CataloguePage::eventFilter(QObject* watched, QEvent* event)
{
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        // The views watched while the later ones are still being made.
        if (!m_views[i]) {
            break;
        }
        // On the view itself, Enter activates the entry, and Menu or Shift+F10 opens its menu. Any
        // other key goes on to the view.
        if (watched == m_views[i] && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const int which = static_cast<int>(i);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                activateEntry(which);
                return true;
            }
            if (key->key() == Qt::Key_Menu ||
                (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
                openMenuFromKeyboard(which);
                return true;
            }
            break;
        }
        // A context-menu event from the keyboard is handled here. A mouse one is left to the
        // viewport handling below.
        if (watched == m_views[i] && event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            openMenuFromKeyboard(static_cast<int>(i));
            return true;
        }
        if (watched != m_views[i]->viewport()) {
            continue;
        }
        const int which = static_cast<int>(i);
        // Only right-button presses and releases on a viewport are handled. Everything else goes
        // on to the view.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) {
            break;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) {
            break;
        }
        const QModelIndex index = m_views[i]->indexAt(mouse->position().toPoint());
        // The press only selects the row, or nothing on blank space, and is consumed so the view
        // does not act on it. The release opens the menu.
        if (event->type() == QEvent::MouseButtonPress) {
            if (index.isValid()) {
                m_lists.select(which, index.row());
            }
            return true;
        }
        // An invalid index, beside the entries, opens the import menu instead.
        openMenu(which, index, mouse->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CataloguePage::importFromDisk(bool archive)
{
    const TransferOutcome outcome =
        archive ? importerZip(context(), m_lists) : importerFilm(context(), m_lists);
    // The empty panel's matching button is unhighlighted whatever the outcome.
    m_emptyButtons[archive ? 1 : 2]->setHighlighted(false);
    if (outcome.kind != TransferOutcome::Done) {
        return;
    }
    // The film it brought, on the covers: where the user goes on with it, with or without a list.
    for (const QString& file : outcome.written) {
        // Only the first film file written under movies/ is requested.
        if (file.startsWith(u"movies/"_s) && file.endsWith(u".film"_s, Qt::CaseInsensitive)) {
            emit filmRequested(QFileInfo(file).completeBaseName(), 0);
            return;
        }
    }
}

bool CataloguePage::isCollectionFile(const QString& file)
{
    // The suffix is compared without case, so 'list.CSV' counts. 'list.csv.zip' does not, since
    // its suffix is 'zip'.
    static const QStringList suffixes{u"tc"_s, u"gcs"_s, u"xml"_s, u"csv"_s};
    return suffixes.contains(QFileInfo(file).suffix(), Qt::CaseInsensitive);
}

TransferOutcome CataloguePage::importCollection(const QString& file)
{
    // The summary names at most this many entries: the rest is counted.
    constexpr int kSummaryLines = 15;
    const CollectionImport result = importerCollection(context(), m_lists, file);
    if (result.kind != TransferOutcome::Done) {
        // A refusal or a cancellation passes straight through, with no summary and no written
        // files.
        return {result.kind, {}, result.refusal};
    }
    // A warning icon shows when the collection was not imported in full.
    m_prompts.tell(collectionSummary(m_texts, result, kSummaryLines),
                   result.complete() ? Prompts::Icon::Information : Prompts::Icon::Warning);
    showEmptyState();
    // A film is requested only when something was imported: the first written path under movies/.
    if (!result.imported.isEmpty()) {
        for (const QString& written : result.written) {
            if (written.startsWith(u"movies/"_s)) {
                emit filmRequested(QFileInfo(written).completeBaseName(), 0);
                break;
            }
        }
    }
    return {TransferOutcome::Done, result.written, {}};
}

TransferOutcome CataloguePage::importDropped(const QString& file)
{
    // Collection files are recognised first. After that, '.zip' in any case means an archive, and
    // anything else is taken as a film file.
    if (isCollectionFile(file)) {
        return importCollection(file);
    }
    return file.endsWith(u".zip"_s, Qt::CaseInsensitive) ? importerZip(context(), m_lists, file)
                                                         : importerFilm(context(), m_lists, file);
}

}  // namespace pochetto
