// The catalogue page of the main window: the catalogue bar (the complete and downloaded list
// options, search and update) above the three film lists, with their pop-up menus. An empty list
// gives way to a panel that says why and offers what to do. The flows behind it (lists, search,
// update, download, imports) are the logic library's; the page shows them and keeps the window
// still and repainted while they run.
#pragma once

#include "catalogue/catalogue_lists.h"
#include "catalogue/catalogue_transfers.h"
#include "catalogue/zip_extraction.h"

#include <QIcon>
#include <QMenu>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QRadioButton;

namespace pochetto {

class AppFolders;
class HoverPictureButton;
class Prompts;
class SettingsStore;
struct CatalogueContext;
namespace i18n {
class Traduction;
}

class CataloguePage : public QWidget
{
    Q_OBJECT
public:
    CataloguePage(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                  Prompts& prompts, QWidget* parent);
    ~CataloguePage() override;

    // Captions and tool tips in the current language.
    void applyTexts();
    // The main window's status panel (FConnect) and progress bar (Pourcent).
    void setPanels(QLabel* status, QProgressBar* percent);

    // Opening the page: the lists are loaded the first time, and the chosen one shown.
    void open();
    void chooseList(int which);
    void rechercher();
    void TelechargerMovieTxt();
    // The menu a right click on `row` of list `which` shows (Telec or choix), its tags set.
    QMenu* menuFor(int which, int row);
    // What follows the menu: the arrows of the cover bar.
    void afterMenu(int which);
    // The previous or next downloaded film, for the cover arrows; nothing when there is none.
    std::optional<QString> stepFilm(bool next, Arrows* arrows);

    CatalogueLists& lists() { return m_lists; }
    QWidget* bar() const { return m_bar; }
    QRadioButton* listOption(int index) const { return m_listOptions[static_cast<std::size_t>(index)]; }
    QLineEdit* searchBox() const { return m_searchBox; }
    HoverPictureButton* searchButton() const { return m_search; }
    HoverPictureButton* updateButton() const { return m_update; }
    QListView* view(int which) const { return m_views[static_cast<std::size_t>(which)]; }
    QMenu* telecMenu() { return &m_telec; }
    QMenu* choixMenu() { return &m_choix; }
    // A file dropped on the window: an archive or a film file, imported as their menu entries do.
    TransferOutcome importDropped(const QString& file);
    // The page's own imports, from its empty panel or a right click beside the entries: an
    // archive or a film file chosen on disk, then shown on the covers.
    void importFromDisk(bool archive);
    QMenu* importMenu() { return &m_imports; }
    // A film collection of another program (`file` "" asks for one), with its summary shown, and
    // then its first film on the covers.
    TransferOutcome importCollection(const QString& file = {});
    // Files that a drop hands to the collection import.
    static bool isCollectionFile(const QString& file);
    // What stands in place of an empty list: why, and buttons for the update (0) and the two
    // imports (1: archive, 2: film file), those that help.
    QFrame* emptyPanel() const { return m_emptyPanel; }
    QLabel* emptyTitle() const { return m_emptyTitle; }
    QLabel* emptyHint() const { return m_emptyHint; }
    HoverPictureButton* emptyButton(int index) const
    {
        return m_emptyButtons[static_cast<std::size_t>(index)];
    }

signals:
    // "Voir la jaquette format ...": the film of the entry, on the covers in that format.
    void filmRequested(const QString& displayedName, int format);
    void arrowsChanged(bool previous, bool next);
    void animationPaused();
    void animationResumed(int periodMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Feedback;
    CatalogueContext context();
    void showOnly(int which);
    void buildMenus();
    void buildEmptyPanel();
    void showEmptyState();
    // The keyboard's ways to an entry: its main action (Enter) and its menu (Menu, Shift+F10).
    void activateEntry(int which);
    void openMenuFromKeyboard(int which);
    // The entry's menu at `at`, or the imports' menu where no entry is.
    void openMenu(int which, const QModelIndex& index, QPoint at);

    const AppFolders& m_folders;
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    CatalogueLists m_lists;
    ZipExtractor m_zip;
    std::unique_ptr<Feedback> m_feedback;
    std::array<QIcon, 3> m_icons;

    QWidget* m_bar = nullptr;
    std::array<QRadioButton*, 2> m_listOptions{};
    QLineEdit* m_searchBox = nullptr;
    HoverPictureButton* m_search = nullptr;
    HoverPictureButton* m_update = nullptr;
    std::array<QListView*, 3> m_views{};
    QMenu m_telec;
    QMenu m_choix;
    std::array<QAction*, 3> m_choixX{};
    QAction* m_telecharge = nullptr;
    QAction* m_zipAction = nullptr;
    QAction* m_filmAction = nullptr;
    QAction* m_supprimer = nullptr;
    QAction* m_collectionAction = nullptr;
    QAction* m_collectionImport = nullptr;
    QMenu m_imports;
    std::array<QAction*, 2> m_importActions{};

    int m_shown = CatalogueLists::Complete;
    QString m_searched;
    QFrame* m_emptyPanel = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyHint = nullptr;
    std::array<HoverPictureButton*, 3> m_emptyButtons{};
};

}  // namespace pochetto
