/*
 * Builds the textures page from four parts: a list of the textures folder's pictures, a preview
 * label, an apply button and an animated web button. Each list row keeps its file's path under
 * kPathRole. A change of current row repaints the preview from that path, and valider hands the
 * path to the cover editor before storing it. chargerTextures refills the list and previews its
 * first row, and nextWebFrame steps the web button through its frames.
 */
#include "options/textures_page.h"

#include "core/app_folders.h"
#include "core/artwork.h"
#include "core/prompts.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/web_address.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "cover/cover_pictures.h"
#include "i18n/traduction.h"
#include "options/texture_list.h"
#include "options/web_animation.h"

#include <QLabel>
#include <QListWidget>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPathRole = Qt::UserRole;

}  // namespace

TexturesPage::TexturesPage(const AppFolders& folders, const SettingsStore& store,
                           const i18n::Traduction& texts, Prompts& prompts, CoverEditor& covers,
                           QWidget* parent)
    : QGroupBox(texts.caption(22), parent), m_folders(folders), m_store(store), m_texts(texts),
      m_prompts(prompts), m_covers(covers), m_webFrames(artwork::webAnimationFrames())
{
    m_list = new QListWidget(this);
    m_list->setObjectName(u"textures"_s);
    m_list->setAccessibleName(texts.caption(22).trimmed());
    m_list->setGeometry(twipsToPixelRect(120, 330, 3120, 5040));
    // The list lies on the picture of the main window's top bars.
    QPalette pal = m_list->palette();
    // The picture is drawn at the list's size, so the geometry set above has to come first.
    pal.setBrush(QPalette::Base, QBrush(artwork::topBar(m_list->size())));
    pal.setColor(QPalette::Text, Qt::white);
    m_list->setPalette(pal);
    connect(m_list, &QListWidget::currentRowChanged, this, &TexturesPage::previewSelected);

    auto* frame = new QGroupBox(texts.caption(23), this);
    frame->setGeometry(twipsToPixelRect(3480, 240, 3615, 3960));
    m_preview = new QLabel(frame);
    m_preview->setGeometry(twipsToPixelRect(120, 330, 3375, 3510));
    m_preview->setAutoFillBackground(true);

    m_valider = HoverPictureButton::create(this, artwork::Button::Wide,
                                           twipsToPixelRect(3480, 4560, 1815, 495), texts.caption(24));
    connect(m_valider, &QAbstractButton::clicked, this, [this] {
        valider();
        m_valider->setHighlighted(false);
    });

    m_site = new HoverPictureButton(this);
    m_site->setGeometry(twipsToPixelRect(6000, 4500, 600, 600));
    // Shows frame 0 at once and moves the counter to 1, so the button has a picture before the
    // timer's first tick.
    nextWebFrame();
    // Read once: the click handler keeps this copy of the address.
    const QString textures = m_store.read(keys::SiteTextures);
    if (isWebAddress(textures)) {
        m_site->setToolTip(texts.toolTip(5));
    } else {
        m_site->setEnabled(false);
        m_site->setToolTip(noWebAddressTip(keys::SiteTextures, texts));
    }
    connect(m_site, &QAbstractButton::clicked, this,
            [this, textures] { openWebAddress(textures, m_prompts, m_texts); });
}

void TexturesPage::chargerTextures()
{
    // Keeps currentRowChanged silent while rows are cleared and added, so the preview is painted
    // once below rather than once per row.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const TextureFile& texture : listTextures(m_folders.texturesFolder())) {
        auto* row = new QListWidgetItem(texture.name, m_list);
        row->setData(kPathRole, texture.path);
    }
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
        previewSelected();
    }
}

void TexturesPage::previewSelected()
{
    const QListWidgetItem* row = m_list->currentItem();
    // With no current row, the preview stays as it was.
    if (!row) {
        return;
    }
    QPalette pal = m_preview->palette();
    pal.setBrush(QPalette::Window, QBrush(readPictureFile(row->data(kPathRole).toString())));
    m_preview->setPalette(pal);
}

void TexturesPage::valider()
{
    const QListWidgetItem* row = m_list->currentItem();
    // A current row that is not selected gives an empty path, which the header describes as the
    // built-in texture.
    const QString path = row && row->isSelected() ? row->data(kPathRole).toString() : QString();
    // A picture that cannot be read is not stored: the covers and the settings keep the texture
    // the covers show, so a command prints the same covers.
    if (!m_covers.appliquerFond(path)) {
        m_prompts.tell(m_texts.extra(i18n::Extra::TextureUnreadable).arg(path), Prompts::Icon::Warning);
        return;
    }
    // Reached only when the covers took the picture, so the setting is never given a picture they
    // refused.
    m_store.write(keys::Texture, path);
    emit textureApplied();
}

void TexturesPage::nextWebFrame()
{
    // Without frames, both the picture and the counter stay as they were.
    if (m_webFrames.empty()) {
        return;
    }
    const QImage frame = m_webFrames[static_cast<std::size_t>(m_webFrame)];
    m_site->setPictures([frame] { return frame; }, [frame] { return frame; });
    // Wraps after the last frame: with 8 frames, frame 7 is followed by frame 0.
    m_webFrame = (m_webFrame + 1) % static_cast<int>(m_webFrames.size());
}

}  // namespace pochetto
