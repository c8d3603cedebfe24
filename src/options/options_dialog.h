// Options, the preferences dialog: four pages (colours and fonts, textures, printer and proxy,
// dimensions) chosen from the entries on its left; the page chosen last comes back at the next
// opening. Every change shows on the covers at once and is stored as it is made.
#pragma once

#include "core/widgets/draggable_dialog.h"

#include <array>

class QLabel;

namespace pochetto {

class AppFolders;
class CoverEditor;
class Prompts;
namespace i18n {
class Traduction;
}

class Options : public DraggableDialog
{
    Q_OBJECT
public:
    enum Page { Colours = 0, Textures = 1, PrinterAndProxy = 2, Dimensions = 3, PageCount };

    Options(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
            CoverEditor& covers, QWidget* parent = nullptr);

    void choosePage(int page);
    int currentPage() const { return m_page; }
    QWidget* page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    QLabel* pageEntry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const AppFolders& m_folders;
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    CoverEditor& m_covers;
    std::array<QLabel*, PageCount> m_entries{};
    std::array<QWidget*, PageCount> m_pages{};
    int m_page = -1;
};

}  // namespace pochetto
