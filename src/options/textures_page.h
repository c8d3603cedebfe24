// The textures page of the options: the pictures of the textures folder with a preview, the
// button that lays the chosen one behind every cover panel, and the animated link to a page
// that offers more textures.
#pragma once

#include <QGroupBox>
#include <QImage>

#include <vector>

class QLabel;
class QListWidget;

namespace pochetto {

class AppFolders;
class CoverEditor;
class HoverPictureButton;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

class TexturesPage : public QGroupBox
{
    Q_OBJECT
public:
    TexturesPage(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                 Prompts& prompts, CoverEditor& covers, QWidget* parent = nullptr);

    // ChargerTextures: refills the list and previews its first row.
    void chargerTextures();
    void previewSelected();
    // Stores the selected texture and lays it on the covers; no selection means the built-in one.
    void valider();
    // The next picture of the web button's animation, from the main window's timer.
    void nextWebFrame();

    QListWidget* list() const { return m_list; }
    QLabel* preview() const { return m_preview; }
    HoverPictureButton* validerButton() const { return m_valider; }
    HoverPictureButton* siteButton() const { return m_site; }
    int webFrame() const { return m_webFrame; }

signals:
    // A texture was laid on the covers: the main window redraws them now.
    void textureApplied();

private:
    const AppFolders& m_folders;
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    CoverEditor& m_covers;
    QListWidget* m_list;
    QLabel* m_preview;
    HoverPictureButton* m_valider;
    HoverPictureButton* m_site;
    std::vector<QImage> m_webFrames;
    int m_webFrame = 0;
};

}  // namespace pochetto
