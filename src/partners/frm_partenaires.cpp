/*
 * The partner window: a fixed-size dialog laid out in twips, with a toolbar, an embedded browser
 * (or a label saying why none could load) and a detail panel that covers the browser area once a
 * page is captured. FilmPageWatch drives the capture button: its offer shows the button and
 * records the site and film number, and a withdrawal hides it. analyse hands the page on screen to
 * capturePage, fills the panel and hides the browsing widgets; the return button brings them back,
 * and the create button writes the panel as a film file through saveCapture. captureAddress sets
 * m_captureWhenOffered so that the next offer runs analyse by itself; a page without a film or a
 * failed load clears it. The fetched photo file is removed when the user returns from the panel
 * and when the window closes.
 */
#include "partners/frm_partenaires.h"

#include "core/app_folders.h"
#include "core/artwork.h"
#include "core/film_file.h"
#include "core/prompts.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/widgets/backdrop.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"
#include "partners/browser.h"
#include "partners/film_page_watch.h"
#include "partners/partner_capture.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QUrl>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Twips: the browser and the detail panel that covers it, the status line under them.
constexpr double kAreaLeft = 105;
constexpr double kAreaTop = 660;
constexpr double kAreaWidth = 11745;
constexpr double kAreaHeight = 7305;
// The photo frame of the panel and the picture's default place in it.
constexpr double kFrameWidth = 4575;
constexpr double kFrameHeight = 6255;
constexpr double kPhotoLeft = 240;
constexpr double kPhotoWidth = 4095;
// Top and height are int because a capture's photoTop and photoHeight, which are optional ints,
// take their place.
constexpr int kPhotoTop = 240;
constexpr int kPhotoHeight = 5775;

// A bare list of declarations: each style sheet below wraps it in its own selector braces.
const QString kFieldStyle = u"color: white; background: black; font-family: Verdana; font-size: 8.25pt;"_s;

}  // namespace

FrmPartenaires::FrmPartenaires(const AppFolders& folders, const SettingsStore& store,
                               const i18n::Traduction& texts, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_folders(folders),
      m_store(store), m_texts(texts), m_prompts(prompts), m_fetch(store, texts)
{
    setWindowTitle(u" Pochetto"_s);
    // Every geometry here is given in twips and converted, the window's own size included.
    setFixedSize(twipsToPixelRect(0, 0, 11970, 8955).size());

    m_backdrop = new Backdrop(this);
    m_backdrop->setGeometry(rect());
    // The size is captured once at construction, which holds because the window has a fixed size.
    m_backdrop->setPicture([size = size()] { return artwork::backdrop(size); });
    m_backdrop->setMode(store.backdropMode());

    // The heading in white over a black copy of itself, its shadow.
    m_title[1] = new QLabel(texts.caption(43), this);
    m_title[1]->move(twipsToPixelPoint({4930, 105}));
    // Created second, so it is stacked above its black shadow: a later sibling is painted over an
    // earlier one. Index 0 sits 10 twips left of and 30 twips above index 1.
    m_title[0] = new QLabel(texts.caption(43), this);
    m_title[0]->move(twipsToPixelPoint({4920, 75}));
    for (std::size_t i = 0; i < 2; ++i) {
        m_title[i]->setStyleSheet(i == 0 ? u"QLabel { color: white; font-family: Verdana; font-size: 9.75pt; "
                                           u"font-weight: bold; }"_s
                                         : u"QLabel { color: black; font-family: Verdana; font-size: 9.75pt; "
                                           u"font-weight: bold; }"_s);
        m_title[i]->adjustSize();
    }

    m_quit = HoverPictureButton::create(this, artwork::Button::Close, twipsToPixelRect(11580, 30, 330, 330));
    m_quit->setToolTip(m_texts.toolTip(6));
    connect(m_quit, &QAbstractButton::clicked, this, &QDialog::reject);

    // Must come before the browser's connections below, which use m_analyse and m_navigation;
    // connecting before they exist would connect null pointers.
    buildToolbar();

    const QRect area = twipsToPixelRect(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight);
    m_navi = new QLabel(this);
    m_navi->setGeometry(twipsToPixelRect(kAreaLeft, kAreaTop + kAreaHeight + 30, kAreaWidth, 255));
    m_navi->setStyleSheet(u"QLabel { color: white; font-family: Verdana; font-size: 8.25pt; }"_s);

    QString reason;
    m_browser = Browser::create(this, &reason);
    if (m_browser) {
        m_browserArea = m_browser->view();
        m_browser->setErrorPageTexts(&texts);
        auto* watch = new FilmPageWatch(*m_browser, store, this);
        connect(watch, &FilmPageWatch::offered, this, &FrmPartenaires::offerCapture);
        // Only the capture button is hidden here; a pending capture flag survives, because the
        // page may still prove to be a film page by its markup.
        connect(watch, &FilmPageWatch::withdrawn, m_analyse, &QWidget::hide);
        // A page handed over to be captured that proves no film page is not captured later.
        connect(watch, &FilmPageWatch::noFilm, this, [this] { m_captureWhenOffered = false; });
        // A failed load drops a pending capture, so a captureAddress that never loads does not
        // capture some later page.
        connect(m_browser.get(), &Browser::pageLoaded, this, [this](bool ok) {
            if (!ok) {
                m_captureWhenOffered = false;
            }
        });
        connect(m_browser.get(), &Browser::documentLoaded, this, &FrmPartenaires::showAddress);
        // The back and forward buttons are created disabled; in this file only these browser
        // signals enable them.
        connect(m_browser.get(), &Browser::backAvailable, m_navigation[0], &QWidget::setEnabled);
        connect(m_browser.get(), &Browser::forwardAvailable, m_navigation[1], &QWidget::setEnabled);
        connect(m_browser.get(), &Browser::statusTextChanged, m_navi, &QLabel::setText);
    } else {
        auto* missing = new QLabel(reason, this);
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        missing->setStyleSheet(u"QLabel { color: white; background: black; }"_s);
        m_browserArea = missing;
    }
    // Whichever widget stands in the area, the view or the message, takes the same rectangle.
    m_browserArea->setGeometry(area);

    // Built after the browser area, so the panel is stacked over it when shown.
    buildDetailPanel();
    m_detail->setGeometry(area);
    m_detail->hide();

    // Navigation comes last, after every connection, so the first page's signals reach their
    // slots.
    if (m_browser) {
        m_browser->navigate(folders.partnerStartPage(texts.code()));
    }
}

FrmPartenaires::~FrmPartenaires() = default;

void FrmPartenaires::buildToolbar()
{
    const auto navigationButton = [this](artwork::Button kind, double left, const QString& tip) {
        HoverPictureButton* b = HoverPictureButton::create(this, kind, twipsToPixelRect(left, 90, 480, 480));
        b->setToolTip(tip);
        b->setEnabled(false);
        return b;
    };
    m_navigation[0] =
        navigationButton(artwork::Button::Previous, 120, m_texts.extra(i18n::Extra::PartnerPrevious));
    m_goTo = HoverPictureButton::create(this, artwork::Button::Wide, twipsToPixelRect(660, 82, 1815, 495),
                                        u"DVDScore"_s);
    m_goTo->setToolTip(m_texts.extra(i18n::Extra::PartnerVisitSite) + m_store.read(keys::SiteDvdScore));
    m_navigation[1] = navigationButton(artwork::Button::Next, 2535, m_texts.extra(i18n::Extra::PartnerNext));
    m_analyse = HoverPictureButton::create(this, artwork::Button::Wide, twipsToPixelRect(3075, 82, 1815, 495),
                                           m_texts.extra(i18n::Extra::PartnerCapture));
    m_analyse->setToolTip(m_texts.extra(i18n::Extra::PartnerCaptureTip));
    m_analyse->hide();

    m_progress = new QProgressBar(this);
    m_progress->setGeometry(twipsToPixelRect(4920, 390, 1800, 180));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_comment = new QLabel(this);
    m_comment->setGeometry(twipsToPixelRect(6840, 345, 4700, 255));
    m_comment->setStyleSheet(u"QLabel { color: yellow; font-family: Verdana; font-size: 8.25pt; }"_s);
    m_comment->hide();

    // Any film page of the web, typed here; the capture button appears when it describes a film.
    m_address = new QLineEdit(this);
    m_address->setGeometry(twipsToPixelRect(4920, 345, 6600, 270));
    m_address->setPlaceholderText(m_texts.extra(i18n::Extra::AddressBox));
    m_address->setToolTip(m_texts.extra(i18n::Extra::AddressBoxTip));
    m_address->setAccessibleName(m_texts.extra(i18n::Extra::AddressBox));
    m_address->setStyleSheet(u"QLineEdit { color: white; background: black; border: 1px solid #808080; "
                             u"font-family: Verdana; font-size: 8.25pt; }"_s);
    connect(m_address, &QLineEdit::returnPressed, this, &FrmPartenaires::openTypedAddress);

    // No null check: within this file these buttons are enabled only by the browser's own signals.
    // The capture step is hidden at once; the watch offers the next page when it loads.
    connect(m_navigation[0], &QAbstractButton::clicked, this, [this] {
        m_browser->goBack();
        hideCaptureStep();
    });
    connect(m_navigation[1], &QAbstractButton::clicked, this, [this] {
        m_browser->goForward();
        hideCaptureStep();
    });
    // This button is always enabled, so the browser is checked here.
    connect(m_goTo, &QAbstractButton::clicked, this, [this] {
        if (m_browser) {
            m_browser->navigate(dvdScoreStartPage(m_store));
        }
    });
    connect(m_analyse, &QAbstractButton::clicked, this, &FrmPartenaires::analyse);
}

void FrmPartenaires::buildDetailPanel()
{
    m_detail = new QWidget(this);
    m_detail->setObjectName(u"Detail"_s);
    // Without this attribute a plain QWidget would not paint its style sheet background. The alpha
    // of 150 out of 255 lets the page show dimly behind the panel.
    m_detail->setAttribute(Qt::WA_StyledBackground);
    m_detail->setStyleSheet(u"#Detail { background: rgba(0, 0, 0, 150); }"_s);

    m_frame = new QFrame(m_detail);
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setStyleSheet(u"QFrame { color: white; background: black; }"_s);
    m_frame->setGeometry(twipsToPixelRect(120, 120, kFrameWidth, kFrameHeight));
    m_photo = new QLabel(m_frame);
    m_photo->setScaledContents(true);
    // Why a photo was not taken stands where it would be.
    m_photo->setWordWrap(true);
    m_photo->setAlignment(Qt::AlignCenter);
    m_photo->setGeometry(twipsToPixelRect(kPhotoLeft, kPhotoTop, kPhotoWidth, kPhotoHeight));

    // 120 + 6255 + 150 = 6525 twips: the buttons sit under the photo frame.
    const double buttonsTop = 120 + kFrameHeight + 150;
    m_create = HoverPictureButton::create(m_detail, artwork::Button::Wide,
                                          twipsToPixelRect(240, buttonsTop, 1815, 495),
                                          m_texts.extra(i18n::Extra::PartnerCreate));
    m_create->setToolTip(m_texts.extra(i18n::Extra::PartnerCreateTip));
    m_return = HoverPictureButton::create(m_detail, artwork::Button::Wide,
                                          twipsToPixelRect(2520, buttonsTop, 1815, 495),
                                          m_texts.extra(i18n::Extra::PartnerBack));
    m_return->setToolTip(m_texts.extra(i18n::Extra::PartnerBackTip));
    connect(m_create, &QAbstractButton::clicked, this, &FrmPartenaires::creerFilm);
    // The page under the panel is still the captured film page, so the capture button is shown
    // again. The photo file is removed so that a later capture never takes it for its own; the
    // progress bar, hidden by analyse, stays hidden.
    connect(m_return, &QAbstractButton::clicked, this, [this] {
        m_detail->hide();
        showBrowsing();
        m_analyse->show();
        QFile::remove(m_folders.partnerPhoto());
    });

    // The labels of the fields read from the page, in the interface language.
    const double labelLeft = 4920;
    const double valueLeft = 6720;
    const double valueWidth = 4860;
    const auto label = [this, labelLeft](const QString& text, double top) {
        auto* l = new QLabel(text, m_detail);
        l->setGeometry(twipsToPixelRect(labelLeft, top, 1740, 285));
        l->setStyleSheet(
            u"QLabel { color: white; font-family: Verdana; font-size: 8.25pt; font-weight: bold; }"_s);
    };
    double top = 120;
    label(m_texts.extra(i18n::Extra::PartnerTitleLabel), top);
    m_titre = new QPlainTextEdit(m_detail);
    m_titre->setGeometry(twipsToPixelRect(valueLeft, top, valueWidth, 570));
    m_titre->setStyleSheet(u"QPlainTextEdit { "_s + kFieldStyle + u" }"_s);
    // The title box is 570 twips tall, plus a gap of 120.
    top += 690;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const double height = i == 1 ? 510 : 285;  // the actors take two lines
        // The label is the Extra value offset by i from PartnerFieldLabels, so the eight label
        // texts must be consecutive in that enum and in the same order as m_fields.
        label(m_texts.extra(static_cast<i18n::Extra>(static_cast<int>(i18n::Extra::PartnerFieldLabels) +
                                                     static_cast<int>(i))),
              top);
        m_fields[i] = new QLabel(m_detail);
        m_fields[i]->setGeometry(twipsToPixelRect(valueLeft, top, valueWidth, height));
        m_fields[i]->setFrameShape(QFrame::Box);
        m_fields[i]->setWordWrap(i == 1);
        m_fields[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_fields[i]->setStyleSheet(u"QLabel { "_s + kFieldStyle + u" border: 1px solid #808080; }"_s);
        // Traced from a top of 810: field 0 at 810, field 1 at 1185, field 2 at 1785, then 375
        // twips apart up to field 7 at 4035; top ends at 4410.
        top += height + 90;
    }
    m_histoire = new QPlainTextEdit(m_detail);
    // With top 4410 the story starts at 4470 and is 7305 - 4410 - 180 = 2715 twips tall, spanning
    // 11580 - 4920 = 6660 twips from the labels' left edge to the values' right edge.
    m_histoire->setGeometry(
        twipsToPixelRect(labelLeft, top + 60, valueLeft + valueWidth - labelLeft, kAreaHeight - top - 180));
    m_histoire->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_histoire->setStyleSheet(u"QPlainTextEdit { "_s + kFieldStyle + u" }"_s);
}

void FrmPartenaires::showAddress(const QString& address)
{
    const QString top = m_browser->currentAddress();
    // Only the top document's load updates the box, not a frame's, and a local file's address
    // leaves what was typed in place.
    if (address == top && !QUrl(top).isLocalFile()) {
        m_address->setText(QUrl(top).toDisplayString());
    }
}

void FrmPartenaires::offerCapture(const FilmPage& page)
{
    m_site = page.site;
    // A page with no number leaves the previous number in place; only the CineAction capture uses
    // it.
    if (page.filmNumber) {
        m_filmNumber = *page.filmNumber;
    }
    // A page finishing behind the detail panel offers nothing until the user is back.
    if (m_detail->isVisible()) {
        return;
    }
    m_analyse->show();
    if (m_captureWhenOffered) {
        m_captureWhenOffered = false;
        // Deferred to the event loop, so the capture does not run inside the watch's signal
        // emission.
        QTimer::singleShot(0, this, &FrmPartenaires::analyse);
    }
}

void FrmPartenaires::openTypedAddress()
{
    const QString typed = m_address->text().trimmed();
    if (typed.isEmpty() || !m_browser) {
        return;
    }
    // As any browser's address box reads it: "www.site.org/film" is a web address, "/home/..." a file.
    const QUrl url = QUrl::fromUserInput(typed);
    if (url.isValid()) {
        // A local file is handed to the browser as a path, anything else as the full address.
        m_browser->navigate(url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
}

void FrmPartenaires::captureAddress(const QString& address)
{
    if (!m_browser) {
        return;
    }
    // Set before navigating, so the offer that follows this load is the one that runs the capture.
    m_captureWhenOffered = true;
    m_address->setText(address);
    m_browser->navigate(address);
}

void FrmPartenaires::hideCaptureStep()
{
    m_analyse->hide();
    m_comment->hide();
}

void FrmPartenaires::showBrowsing()
{
    // The capture button and the progress bar are left as they are; callers show or hide them.
    for (QWidget* w : {static_cast<QWidget*>(m_navigation[0]), static_cast<QWidget*>(m_navigation[1]),
                       static_cast<QWidget*>(m_goTo), static_cast<QWidget*>(m_address), m_browserArea}) {
        w->show();
    }
}

void FrmPartenaires::analyse()
{
    // m_site is empty until a first offer, so a click before any film page was offered does
    // nothing.
    if (!m_browser || m_site.isEmpty()) {
        return;
    }
    const QString address = m_browser->currentAddress();
    setWindowTitle(address);
    // The whole dialog is disabled while the capture runs synchronously inside this call; both
    // exits below enable it again.
    setEnabled(false);
    m_progress->setValue(0);
    m_progress->show();
    m_comment->setText(m_texts.extra(i18n::Extra::CaptureReading));
    m_address->hide();  // the step shows where the address box stands
    m_comment->show();
    // Set once here and restored once on each exit path, so the cursor stack stays balanced.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    const bool dvdScore = m_site == kSiteDvdScore;
    // DVDScore captures show no story box.
    m_histoire->setVisible(!dvdScore);
    m_photo->clear();
    // The lambdas keep a raw pointer; capturePage calls them only during this synchronous call,
    // while m_browser lives.
    Browser* browser = m_browser.get();
    const CapturedPage page{address, [browser] { return browser->documentText(); },
                            [browser] { return browser->documentMarkup(); }};
    // An empty step text keeps the previous step on the status label while the bar moves.
    const CaptureResult result = capturePage(m_folders, m_store, m_fetch, m_texts, m_site, m_filmNumber, page,
                                             [this](int percent, const QString& step) {
                                                 m_progress->setValue(percent);
                                                 if (!step.isEmpty()) {
                                                     m_comment->setText(step);
                                                 }
                                             });
    if (!result.refusal.isEmpty()) {
        // Nothing was read: the user stays on the page, told why.
        m_progress->hide();
        m_comment->hide();
        m_address->show();
        QGuiApplication::restoreOverrideCursor();
        setEnabled(true);
        m_prompts.tell(result.refusal, Prompts::Icon::Warning);
        return;
    }

    const PartnerPanel& panel = result.panel;
    m_titre->setPlainText(panel.title);
    // Same order as m_fields and their labels; creerFilm reads the fields back by these same
    // indices.
    const QString* values[] = {&panel.originalTitle, &panel.actors, &panel.directors, &panel.country,
                               &panel.runningTime,   &panel.year,   &panel.genre,     &panel.distributor};
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->setText(*values[i]);
    }
    m_histoire->setPlainText(panel.story);
    // When a capture sets no place, the photo keeps the place set by the last capture that did.
    if (result.photoTop && result.photoHeight) {
        const QRect place = twipsToPixelRect(kPhotoLeft, *result.photoTop, kPhotoWidth, *result.photoHeight);
        m_photo->setGeometry(place);
    }
    if (!result.photo.isNull()) {
        m_photo->setPixmap(QPixmap::fromImage(result.photo));
    } else if (!result.photoNotTaken.isEmpty()) {
        // Said where the photo would be: the user sees why the frame is empty.
        m_photo->setText(
            m_texts.extra(i18n::Extra::PhotoNotTaken).arg(result.imageAddress, result.photoNotTaken));
    }
    // Kept until creerFilm, which passes it on with the film.
    m_photoNotSaved = result.photoNotSaved;

    m_comment->setText(m_texts.extra(i18n::Extra::CapturePictureDone));
    m_progress->setValue(100);
    m_detail->show();
    m_detail->raise();
    m_comment->hide();
    setWindowTitle(u"terminé ..."_s);
    QGuiApplication::restoreOverrideCursor();
    // The browsing widgets and the progress bar are hidden; the return button shows all but the
    // bar again.
    for (QWidget* w : {m_browserArea, static_cast<QWidget*>(m_analyse),
                       static_cast<QWidget*>(m_navigation[0]), static_cast<QWidget*>(m_navigation[1]),
                       static_cast<QWidget*>(m_goTo), static_cast<QWidget*>(m_progress)}) {
        w->hide();
    }
    setEnabled(true);
}

void FrmPartenaires::creerFilm()
{
    // Field indices follow the order in analyse: 1 actors, 2 directors, 3 country, 4 running time,
    // 5 year, 6 genre, 7 distributor.
    CapturedFilm film;
    film.title = m_titre->toPlainText();
    film.directors = m_fields[2]->text();
    film.year = m_fields[5]->text();
    film.country = m_fields[3]->text();
    film.genre = m_fields[6]->text();
    film.runningTime = m_fields[4]->text();
    film.actors = m_fields[1]->text();
    film.story = m_histoire->toPlainText();
    film.distributors = m_fields[7]->text();
    film.photoNotSaved = m_photoNotSaved;
    saveCapture(m_folders, m_prompts, m_texts, film);
}

void FrmPartenaires::done(int result)
{
    // The quit button's reject also ends here, so the photo file is removed on every way of
    // closing.
    QDialog::done(result);
    QFile::remove(m_folders.partnerPhoto());
}

}  // namespace pochetto
