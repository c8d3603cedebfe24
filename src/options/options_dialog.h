// Options, the preferences dialog: five pages (colours and fonts, textures, printer and proxy,
// dimensions, the sites' addresses) chosen from the entries on its left; the page chosen last comes
// back at the next opening. Every change shows on the covers at once and is stored as it is made.
#pragma once

#include "core/widgets/draggable_dialog.h"

#include <array>

class QLabel;
class QTimer;

namespace pochetto {

class AppFolders;
class Backdrop;
class ColoursPage;
class CoverEditor;
class DimensionsPage;
class HoverPictureButton;
class PrinterChoice;
class PrinterProxyPage;
class SitesPage;
class Prompts;
class TexturesPage;
namespace i18n {
class Traduction;
}

class Options : public DraggableDialog
{
    Q_OBJECT
public:
    enum Page { Colours = 0, Textures = 1, PrinterAndProxy = 2, Dimensions = 3, Sites = 4, PageCount };
    // What exec() returns when the user minimised the dialog: the main window minimises and
    // opens the dialog again when it is restored.
    static constexpr int Minimised = 2;

    // `webTimer` is the main window's animation timer: it turns the textures page's web button
    // while the dialog is open and stops when the dialog closes.
    Options(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
            Prompts& prompts, CoverEditor& covers, PrinterChoice& printer, QTimer& webTimer,
            QWidget* parent = nullptr);

    void choosePage(int page);
    int currentPage() const { return m_page; }
    QWidget* page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    QLabel* pageEntry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }
    ColoursPage* coloursPage() const { return m_colours; }
    TexturesPage* texturesPage() const { return m_textures; }
    PrinterProxyPage* printerPage() const { return m_printer; }
    DimensionsPage* dimensionsPage() const { return m_dimensions; }
    SitesPage* sitesPage() const { return m_sites; }
    HoverPictureButton* minimiseButton() const { return m_minimise; }
    Backdrop* backdrop() const { return m_backdrop; }

    void minimise();
    // Closing, however it comes: the addresses typed are kept, the web button stops and the spines
    // are redrawn when a change asked for it.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void styleEntry(int index, bool hover);
    void redrawMainWindow();

    CoverEditor& m_covers;
    const SettingsStore& m_store;
    QTimer& m_webTimer;
    Backdrop* m_backdrop;
    HoverPictureButton* m_minimise;
    std::array<QLabel*, PageCount> m_entries{};
    std::array<QWidget*, PageCount> m_pages{};
    ColoursPage* m_colours;
    TexturesPage* m_textures;
    PrinterProxyPage* m_printer;
    DimensionsPage* m_dimensions;
    SitesPage* m_sites;
    int m_page = -1;
};

}  // namespace pochetto
