// The covers of the main window without the widgets: the document, its pictures, the look from
// the settings, the geometry with the VHS preset and the fields placed after their labels, the
// spine pictures, and the capture of a cover. The window and the command line share it.
#pragma once

#include "cover/cover_document.h"
#include "cover/cover_geometry.h"
#include "cover/cover_layout.h"
#include "cover/cover_pictures.h"
#include "cover/cover_renderer.h"
#include "cover/spine_renderer.h"

#include <QObject>

namespace pochetto {

class AppFolders;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

// The captions of the fields' labels, by field index.
inline constexpr std::array<int, kInfoFields> kLabelCaptions = {54, 55, 59, 60, 56, 57, 58, 61};

class CoverEditor : public QObject
{
    Q_OBJECT
public:
    CoverEditor(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                QObject* parent = nullptr);

    // What the window's start-up applies to the covers from the settings store: text styles,
    // texture, VHS and Blu-ray presets with the fields placed, frames, the photo and title check boxes.
    void applyStartupState();

    // Shows a film (a displayed name) on the three covers, decoding each of its pictures once.
    LoadedFilm showFilm(const QString& displayedName);

    void chargerParamJaq();
    // One group's style as the options dialog changes it: on every cover at once, the fields
    // placed again after their labels and the spines redrawn at the next paint.
    void setTextStyle(StyleGroup group, const TextStyle& style);
    const TextStyle& textStyle(StyleGroup group) const;
    // A texture that cannot be read leaves the panels as they were; "" = the built-in texture.
    bool appliquerFond(const QString& path);
    void setFrames(bool frames);
    void dimensionnerVHS(int preset);
    void dimensionnerBluRay(int preset);
    void placerChamps();

    // Asks for the spine strip and titles to be rebuilt at the next paint; `paintPending` does it.
    void redessinEnAttente() { m_redrawPending = true; }
    bool redrawPending() const { return m_redrawPending; }
    void paintPending();
    // Redraws the spine pictures from the current strip, title and title style.
    void dessinerTitre();

    // The photo choosers: the user picks a picture file for a frame, which then shows it on every
    // cover that has that frame, and the film file is saved. False when nothing changed: the user
    // cancelled, or the file could not be read as a picture (the user is told).
    enum class PhotoSlot { Front, Back, Front2, Back2 };
    bool chargerNouvellePhoto(Prompts& prompts, PhotoSlot slot);
    // The same for a file that was not picked in the chooser (dropped on the frame).
    bool usePhoto(Prompts& prompts, PhotoSlot slot, const QString& file);
    // Where a chooser opens: the folder of the frame's current picture, else covers/.
    QString chooserFolder(PhotoSlot slot) const;
    // The check boxes whose state is kept in the settings as soon as they are clicked.
    void setTwoPhotosFront(bool on);
    void setTwoPhotosBack(bool on);

    const AppFolders& folders() const { return m_folders; }
    CoverDocument& document() { return m_document; }
    const CoverDocument& document() const { return m_document; }
    const CoverGeometry& geometry() const { return m_geometry; }
    const CoverLook& look() const { return m_look; }
    const CoverPictures& pictures() const { return m_pictures; }
    CoverPictures& pictures() { return m_pictures; }
    const SpinePictures& spines() const { return m_spines; }
    const QImage& strip() const { return m_strip; }

    CoverLayout layout(CoverFormat format) const;
    CoverTexts texts(CoverFormat format) const;
    // The cover as the window shows it, 15 twips a pixel times `scale`.
    QImage capture(CoverFormat format, double scale = 1.0);
    void paint(QPainter& painter, CoverFormat format) const;
    // A layout of this editor's covers with some elements changed (printing takes photos off).
    void paintLayout(QPainter& painter, const CoverLayout& layout) const;
    // The whole captured area of a layout, from its top-left corner: where the panels leave room
    // (the VCD back stands lower than its front), the window's backdrop shows, as on screen.
    void paintCapture(QPainter& painter, const CoverLayout& layout) const;

signals:
    void changed();

private:
    void reloadPictures();
    LabelSizes measureLabels() const;

    const AppFolders& m_folders;
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    CoverDocument m_document;
    CoverPictures m_pictures;
    CoverGeometry m_geometry = designGeometry();
    LabelSizes m_labelSizes{};  // measured whenever the label font or the language changes
    CoverLook m_look;
    QImage m_strip;
    SpinePictures m_spines;
    bool m_redrawPending = true;
    // The window's backdrop behind the last captured area.
    mutable QImage m_behind;
    mutable QRect m_behindArea;
};

}  // namespace pochetto
