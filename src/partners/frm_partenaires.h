// FrmPartenaires, the partner window: the two partner sites browsed inside the program, and the
// film page on screen captured into a film file.
#pragma once

#include <QDialog>

#include <array>

class QLabel;

namespace pochetto {

class AppFolders;
class Backdrop;
class HoverPictureButton;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

class FrmPartenaires : public QDialog
{
    Q_OBJECT
public:
    FrmPartenaires(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                   Prompts& prompts, QWidget* parent = nullptr);

    HoverPictureButton* quitButton() const { return m_quit; }

private:
    const AppFolders& m_folders;
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    Backdrop* m_backdrop = nullptr;
    std::array<QLabel*, 2> m_title{};
    HoverPictureButton* m_quit = nullptr;
};

}  // namespace pochetto
