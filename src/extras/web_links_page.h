// The web-links page of the main window: the bar with the user's favourite addresses and its
// three buttons, above the browser that shows them.
#pragma once

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;

namespace pochetto {

class Browser;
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
    WebLinksPage(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
                 QWidget* parent);
    ~WebLinksPage() override;

    // Captions and tool tips in the current language.
    void applyTexts();

    QWidget* bar() const { return m_bar; }
    HoverPictureButton* button(int index) const { return m_buttons[static_cast<std::size_t>(index)]; }
    QComboBox* links() const { return m_links; }
    // Shown while the page on screen is a film page.
    HoverPictureButton* captureButton() const { return m_capture; }
    // Null until the first address is opened.
    Browser* browser() const { return m_browser.get(); }

    // One of the program's own pages (the help) in the browser under the bar; false when the
    // browser cannot be had, the reason then shown in its place.
    bool showLocalPage(const QString& file);

    // The three buttons: open the chosen link, add the typed one, remove the chosen one.
    void webSearch();
    void addLinks();
    void delLinks();

signals:
    // The capture button's click: the film page at `address` is to be captured.
    void captureRequested(const QString& address);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillLinks();
    // The browser, made the first time a page is shown; null when the engine cannot be loaded.
    Browser* browserShown();
    void showCapture(bool shown);

    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    QWidget* m_bar = nullptr;
    QComboBox* m_links = nullptr;
    std::array<HoverPictureButton*, 3> m_buttons{};
    HoverPictureButton* m_capture = nullptr;
    QLabel* m_browserArea = nullptr;
    std::unique_ptr<Browser> m_browser;
    bool m_filled = false;
};

}  // namespace pochetto
