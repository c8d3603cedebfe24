// The web-links page of the main window: the bar with the user's favourite addresses and its
// three buttons, above the browser that shows them.
#pragma once

#include <QWidget>

#include <array>

class QLabel;

namespace pochetto {

class HoverPictureButton;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

class WebLinksPage : public QWidget
{
    Q_OBJECT
public:
    WebLinksPage(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts, QWidget* parent);

    // Captions and tool tips in the current language.
    void applyTexts();

    QWidget* bar() const { return m_bar; }
    HoverPictureButton* button(int index) const { return m_buttons[static_cast<std::size_t>(index)]; }

private:
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    QWidget* m_bar = nullptr;
    std::array<HoverPictureButton*, 3> m_buttons{};
    QLabel* m_browserArea = nullptr;
};

}  // namespace pochetto
