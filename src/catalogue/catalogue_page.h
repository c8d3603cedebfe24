// The catalogue page of the main window: the catalogue bar (the complete and downloaded list
// options, search and update) above the film lists of the catalogue.
#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QRadioButton;

namespace pochetto {

class AppFolders;
class HoverPictureButton;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

class CataloguePage : public QWidget
{
    Q_OBJECT
public:
    CataloguePage(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                  Prompts& prompts, QWidget* parent);

    // Captions and tool tips in the current language.
    void applyTexts();

    QWidget* bar() const { return m_bar; }
    QRadioButton* listOption(int index) const { return m_listOptions[static_cast<std::size_t>(index)]; }
    HoverPictureButton* searchButton() const { return m_search; }
    HoverPictureButton* updateButton() const { return m_update; }

private:
    const AppFolders& m_folders;
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    QWidget* m_bar = nullptr;
    std::array<QRadioButton*, 2> m_listOptions{};
    HoverPictureButton* m_search = nullptr;
    HoverPictureButton* m_update = nullptr;
    QLabel* m_lists = nullptr;
};

}  // namespace pochetto
