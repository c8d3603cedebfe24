/*
 * Builds the about box on a draggable dialog: the animation, two captions, the version and licence
 * lines, and a link to the product site read from settings. A site that isWebAddress accepts turns
 * the picture and link into clickable targets with hand cursors; otherwise they get the no-address
 * tip and the link is disabled. A 150 ms timer steps through the frames built once at
 * construction. The event filter turns hovering into the link's style and a left-button release on
 * the picture or link into opening the site.
 */
#include "extras/about_box.h"

#include "core/settings_store.h"
#include "core/sites.h"
#include "core/web_address.h"
#include "extras/about_artwork.h"
#include "i18n/traduction.h"

#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

namespace pochetto {

using namespace Qt::StringLiterals;

AboutBox::AboutBox(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
                   QWidget* parent)
    : DraggableDialog(store, keys::AboutPosition, QSizeF(7950, 2700), parent), m_texts(texts),
      m_prompts(prompts), m_site(store.read(keys::SiteProduct).trimmed()), m_frames(artwork::aboutFrames())
{
    // Decided once from the trimmed setting; cursor, tool tips, link text and enabled state all
    // follow from it.
    const bool linked = isWebAddress(m_site);
    setBackground(Qt::black);
    setHeaderCaption(texts.caption(0));
    setCloseToolTip(texts.toolTip(6));

    m_picture = new QLabel(this);
    m_picture->setGeometry(twipsToPixelRect(240, 600, 3645, 1275));
    m_picture->setToolTip(linked ? texts.toolTip(4) : noWebAddressTip(keys::SiteProduct, texts));
    m_picture->setCursor(linked ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_picture->setScaledContents(true);
    // Clicks on the picture reach eventFilter through this filter, just as the link's do.
    m_picture->installEventFilter(this);

    auto* panel = new QWidget(this);
    panel->setGeometry(twipsToPixelRect(3960, 600, 3855, 1275));
    auto* first = new QLabel(texts.caption(1), panel);
    // The panel is split in two equal rows, one caption in each, both centred and wrapped.
    first->setGeometry(0, 0, panel->width(), panel->height() / 2);
    first->setAlignment(Qt::AlignCenter);
    first->setWordWrap(true);
    first->setStyleSheet(
        u"QLabel { color: yellow; font-family: Verdana; font-size: 9.75pt; font-weight: bold; }"_s);
    auto* second = new QLabel(texts.caption(2), panel);
    second->setGeometry(0, panel->height() / 2, panel->width(), panel->height() / 2);
    second->setAlignment(Qt::AlignCenter);
    second->setWordWrap(true);
    second->setStyleSheet(u"QLabel { color: white; font-family: Verdana; font-size: 9pt; }"_s);

    auto* version =
        new QLabel(texts.extra(i18n::Extra::AboutVersion).arg(QStringLiteral(POCHETTO_VERSION)), this);
    version->setGeometry(twipsToPixelRect(240, 2040, 3645, 375));
    version->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    version->setStyleSheet(u"QLabel { color: #c8c8c8; font-family: Verdana; font-size: 8pt; }"_s);

    // Under the version, in the strip the dialog keeps below its other lines.
    auto* licence = new QLabel(texts.extra(i18n::Extra::AboutLicence).arg(u"GPL-3.0-or-later"_s), this);
    licence->setGeometry(twipsToPixelRect(240, 2415, 3645, 270));
    licence->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    licence->setStyleSheet(version->styleSheet());

    const QString host = QUrl(m_site).host();
    // A web address shows only its host; an empty setting shows an en dash; any other text shows
    // as it stands.
    m_link = new QLabel(linked ? host : m_site.isEmpty() ? u"\u2013"_s : m_site, this);
    m_link->setGeometry(twipsToPixelRect(5400, 2040, 2175, 375));
    m_link->setAlignment(Qt::AlignCenter);
    m_link->setToolTip(linked ? texts.toolTip(3) : noWebAddressTip(keys::SiteProduct, texts));
    m_link->setCursor(linked ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_link->setAutoFillBackground(true);
    m_link->setEnabled(linked);
    m_link->installEventFilter(this);
    // Sets the link's resting style before any hover event arrives.
    setLinkHover(false);

    connect(&m_timer, &QTimer::timeout, this, &AboutBox::nextFrame);
    m_timer.start(150);
    // Called once here so the picture has a frame before the timer's first tick.
    nextFrame();
    placeAtSavedPosition();
}

void AboutBox::nextFrame()
{
    // With no frames the picture is left as it is.
    if (m_frames.empty()) {
        return;
    }
    const int count = static_cast<int>(m_frames.size());
    // m_position counts from 1 to count and wraps to 1 once it reaches count; with 10 frames, 10
    // goes to 1, which shows frame index 0.
    m_position = m_position >= count ? 1 : m_position + 1;
    m_picture->setPixmap(QPixmap::fromImage(m_frames[static_cast<std::size_t>(m_position - 1)]));
}

void AboutBox::setLinkHover(bool hover)
{
    // A deeper red than pure red, which reads at only 4:1 on the link's white.
    m_link->setStyleSheet(
        hover ? u"QLabel { background: white; color: rgb(192,0,0); text-decoration: underline; "
                u"font-family: Verdana; }"_s
              : u"QLabel { background: white; color: rgb(0,0,255); font-family: Verdana; } "
                u"QLabel:disabled { color: rgb(96,96,96); }"_s);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // Hover only restyles an enabled link, so a disabled link keeps its grey text.
    if (watched == m_link && m_link->isEnabled() &&
        (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        setLinkHover(event->type() == QEvent::Enter);
    }
    // A left release on the link or the picture opens m_site and is consumed; every other event
    // goes on to the dialog's own filter.
    if ((watched == m_link || watched == m_picture) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        openWebAddress(m_site, m_prompts, m_texts);
        return true;
    }
    return DraggableDialog::eventFilter(watched, event);
}

}  // namespace pochetto
