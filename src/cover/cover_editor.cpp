#include "cover/cover_editor.h"

#include "core/app_folders.h"
#include "core/artwork.h"
#include "core/bundled_resources.h"
#include "core/film_file.h"
#include "core/output_file.h"
#include "core/prompts.h"
#include "core/settings_store.h"
#include "cover/screen_units.h"
#include "i18n/traduction.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// The picture types the chooser offers, "*.BMP;*.GIF;*.JPG;*.JPEG": those a film file keeps the
// path of. A picture of another type would show until the film is next loaded, then be lost.
// Both cases are listed for file choosers that match names with case.
QString pictureFileFilter()
{
    QStringList patterns;
    for (const QString& suffix : filmPictureSuffixes()) {
        patterns << u'*' + suffix.toUpper();
    }
    QStringList matched = patterns;
    for (const QString& pattern : patterns) {
        matched << pattern.toLower();
    }
    return patterns.join(u';') + u" ("_s + matched.join(u' ') + u')';
}

}  // namespace

CoverEditor::CoverEditor(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                         QObject* parent)
    : QObject(parent), m_folders(folders), m_store(store), m_texts(texts)
{
    m_look.texture = defaultTexture();
    connect(&m_document, &CoverDocument::picturesChanged, this, &CoverEditor::reloadPictures);
    connect(&m_document, &CoverDocument::titleChanged, this, &CoverEditor::dessinerTitre);
    connect(&m_document, &CoverDocument::changed, this, &CoverEditor::changed);
    connect(&m_texts, &i18n::Traduction::languageChanged, this, &CoverEditor::placerChamps);
}

void CoverEditor::applyStartupState()
{
    chargerParamJaq();
    const QString texture = m_store.read(keys::Texture);
    if (texture.isEmpty() || !appliquerFond(texture)) {
        appliquerFond(QString());
    }
    dimensionnerVHS(clampVhsPreset(m_store.readInt(keys::VhsPreset)));
    dimensionnerBluRay(m_store.readInt(keys::BluRayPreset));
    setFrames(m_store.readInt(keys::Frames) == 0);
    m_document.setTwoPhotosFront(m_store.readBool(keys::TwoPhotosFront));
    m_document.setTwoPhotosBack(m_store.readBool(keys::TwoPhotosBack));
    m_document.setExtraTitleShown(0, m_store.readBool(keys::ExtraTitleTop));
    m_document.setExtraTitleShown(1, m_store.readBool(keys::ExtraTitleBottom));
    redessinEnAttente();
}

LoadedFilm CoverEditor::showFilm(const QString& displayedName)
{
    // Every load decodes its pictures afresh: a file may have changed since the last time.
    m_pictures.clear();
    return m_document.chargerJaquette(m_folders, displayedName);
}

void CoverEditor::chargerParamJaq()
{
    m_look.labels = startupTextStyle(m_store, StyleGroup::Labels);
    m_look.title = startupTextStyle(m_store, StyleGroup::Title);
    m_look.info = startupTextStyle(m_store, StyleGroup::Info);
    placerChamps();
    redessinEnAttente();
    emit changed();
}

void CoverEditor::setTextStyle(StyleGroup group, const TextStyle& style)
{
    switch (group) {
    case StyleGroup::Labels:
        m_look.labels = style;
        break;
    case StyleGroup::Title:
        m_look.title = style;
        break;
    case StyleGroup::Info:
        m_look.info = style;
        break;
    }
    // Bold and italic change the labels' widths as much as a font does: the fields follow each
    // change, so the window shows what a command run from the same settings prints.
    placerChamps();
    redessinEnAttente();
}

const TextStyle& CoverEditor::textStyle(StyleGroup group) const
{
    switch (group) {
    case StyleGroup::Labels:
        return m_look.labels;
    case StyleGroup::Title:
        return m_look.title;
    case StyleGroup::Info:
        break;
    }
    return m_look.info;
}

bool CoverEditor::appliquerFond(const QString& path)
{
    const QImage texture = path.isEmpty() ? defaultTexture() : readPictureFile(path);
    if (texture.isNull()) {
        return false;
    }
    m_look.texture = texture;
    redessinEnAttente();
    emit changed();
    return true;
}

void CoverEditor::setFrames(bool frames)
{
    m_look.frames = frames;
    emit changed();
}

void CoverEditor::dimensionnerVHS(int preset)
{
    pochetto::dimensionnerVHS(m_geometry, clampVhsPreset(preset));
    placerChamps();
}

void CoverEditor::dimensionnerBluRay(int preset)
{
    pochetto::dimensionnerBluRay(m_geometry, clampBluRayPreset(preset));
    placerChamps();
    // The spine's picture follows the case's spine width.
    redessinEnAttente();
}

void CoverEditor::placerChamps()
{
    m_labelSizes = measureLabels();
    const LabelSizes& sizes = m_labelSizes;
    LabelWidths widths{};
    for (auto& format : widths) {
        for (std::size_t i = 0; i < kInfoFields; ++i) {
            format[i] = sizes[i].width();
        }
    }
    pochetto::placerChamps(m_geometry, widths);
    emit changed();
}

LabelSizes CoverEditor::measureLabels() const
{
    const QFontMetricsF metrics(labelFont(m_look.labels), &designScreen());
    LabelSizes sizes{};
    for (std::size_t i = 0; i < kInfoFields; ++i) {
        const QString& caption = m_texts.caption(kLabelCaptions[i]);
        sizes[i] = QSizeF(std::ceil(metrics.horizontalAdvance(caption)), std::ceil(metrics.height())) *
                   kTwipsPerPixel;
    }
    return sizes;
}

void CoverEditor::paintPending()
{
    if (!m_redrawPending) {
        return;
    }
    // The panels' texture is the one of the settings, already read (or the built-in one).
    m_strip = tileTexture(m_look.texture, spineStripSize(m_geometry));
    // Only a trace of the strip for the user's eyes: the strip in memory is what is drawn.
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    QString ignored;
    if (m_strip.save(&bmp, "BMP")) {
        refreshDerivedFile(m_folders.spineStrip(), bmp.data(), &ignored);
    }
    dessinerTitre();
    m_redrawPending = false;
}

void CoverEditor::dessinerTitre()
{
    if (m_strip.isNull()) {
        m_strip = readPictureFile(m_folders.spineStrip());
    }
    m_spines = pochetto::dessinerTitre(m_strip, m_geometry, m_document.state().title, m_look.title);
    emit changed();
}

void CoverEditor::reloadPictures()
{
    const CoverState& s = m_document.state();
    QStringList paths(s.frontShown.begin(), s.frontShown.end());
    paths << s.backShown << s.frontPhoto2 << s.backPhoto2;
    m_pictures.load(paths);
}

QString CoverEditor::chooserFolder(PhotoSlot slot) const
{
    const CoverState& s = m_document.state();
    QString current;
    switch (slot) {
    case PhotoSlot::Front:
        current = s.frontPhoto;
        if (current.isEmpty() && s.format) {
            current = s.frontFor(*s.format);
        }
        break;
    case PhotoSlot::Back:
        current = s.backShown.isEmpty() ? s.backPhoto : s.backShown;
        break;
    case PhotoSlot::Front2:
        current = s.frontPhoto2;
        break;
    case PhotoSlot::Back2:
        current = s.backPhoto2;
        break;
    }
    if (!current.isEmpty()) {
        const QDir folder = QFileInfo(current).absoluteDir();
        if (folder.exists()) {
            return folder.absolutePath();
        }
    }
    return m_folders.coversFolder();
}

bool CoverEditor::chargerNouvellePhoto(Prompts& prompts, PhotoSlot slot)
{
    const auto file = prompts.openFile(QString(), pictureFileFilter(), chooserFolder(slot));
    if (!file || file->isEmpty()) {
        return false;
    }
    return usePhoto(prompts, slot, *file);
}

bool CoverEditor::usePhoto(Prompts& prompts, PhotoSlot slot, const QString& chosen)
{
    const QString* file = &chosen;
    // A file that does not decode would leave the frame empty: the frame keeps its picture.
    // What is read now is what the frames show, even if an older read of the file is held.
    CoverPicture picture = readCoverPicture(*file, CoverPictures::kScreenMaxSide);
    if (picture.isNull()) {
        prompts.tell(m_texts.extra(i18n::Extra::PictureUnreadable).arg(QDir::toNativeSeparators(*file)),
                     Prompts::Icon::Warning);
        return false;
    }
    m_pictures.put(*file, std::move(picture));
    switch (slot) {
    case PhotoSlot::Front:
        m_document.setFrontPhoto(*file);
        setTwoPhotosFront(m_document.state().twoPhotosFront);
        break;
    case PhotoSlot::Back:
        m_document.setBackPhoto(*file);
        break;
    case PhotoSlot::Front2:
        m_document.setFrontPhoto2(*file);
        setTwoPhotosFront(m_document.state().twoPhotosFront);
        break;
    case PhotoSlot::Back2:
        m_document.setBackPhoto2(*file);
        setTwoPhotosBack(m_document.state().twoPhotosBack);
        break;
    }
    if (saveAfterPhotoChange(m_folders, prompts, m_texts, m_document.record()) == SaveOutcome::Saved) {
        m_document.markSaved();
    }
    return true;
}

void CoverEditor::setTwoPhotosFront(bool on)
{
    m_document.setTwoPhotosFront(on);
    m_store.writeBool(keys::TwoPhotosFront, on);
}

void CoverEditor::setTwoPhotosBack(bool on)
{
    m_document.setTwoPhotosBack(on);
    m_store.writeBool(keys::TwoPhotosBack, on);
}

CoverLayout CoverEditor::layout(CoverFormat format) const
{
    return layoutCover(format, m_geometry, m_document.state(), m_pictures, m_labelSizes);
}

CoverTexts CoverEditor::texts(CoverFormat format) const
{
    CoverTexts t;
    for (std::size_t i = 0; i < kInfoFields; ++i) {
        t.labels[i] = m_texts.caption(kLabelCaptions[i]);
    }
    t.fields = m_document.state().info[static_cast<std::size_t>(formatIndex(format))];
    t.extraTitles = m_document.state().extraTitles;
    t.title = m_document.state().title;
    return t;
}

void CoverEditor::paint(QPainter& painter, CoverFormat format) const
{
    paintLayout(painter, layout(format));
}

void CoverEditor::paintLayout(QPainter& painter, const CoverLayout& layout) const
{
    paintCover(painter, layout, m_look, texts(layout.format), m_spines, m_pictures);
}

void CoverEditor::paintCapture(QPainter& painter, const CoverLayout& layout) const
{
    // The cover area lies at a fixed place on the window's backdrop, which is drawn at the
    // window's own size whatever its fitting mode.
    const QRectF behind = twipsToPixels(layout.capture.translated(kCoverArea.topLeft()));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn from one picture of the pixels around the area, the same for every cover of the same
    // place, so that a PDF of many covers stores it once.
    const QRect around = behind.toAlignedRect();
    if (m_behindArea != around || m_behind.isNull()) {
        m_behind = artwork::backdrop().copy(around);
        m_behindArea = around;
    }
    painter.setClipRect(QRectF(QPointF(), behind.size()), Qt::IntersectClip);
    painter.drawImage(QRectF(QPointF(around.topLeft()) - behind.topLeft(), QSizeF(around.size())), m_behind);
    painter.restore();
    paintLayout(painter, layout);
}

QImage CoverEditor::capture(CoverFormat format, double scale)
{
    paintPending();
    const QRectF area = captureArea(m_geometry[format], format);
    const QSize size(static_cast<int>(std::lround(area.width() / kTwipsPerPixel * scale)),
                     static_cast<int>(std::lround(area.height() / kTwipsPerPixel * scale)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintCapture(painter, layout(format));
    return image;
}

}  // namespace pochetto
