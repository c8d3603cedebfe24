// FrmMain, the program's one window: the navigation column, the heading, the top bars, the
// cover area and the start-up, navigation and quitting that tie them together.
#pragma once

#include "cover/cover_format.h"

#include "print/print_job.h"
#include "window/navigation_entry.h"

#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;

namespace pochetto {

class AppFolders;
class Backdrop;
class CataloguePage;
class CoverEditor;
class CoverView;
class FormatBar;
class HoverPictureButton;
class Prompts;
class SettingsStore;
class WebLinksPage;
namespace i18n {
class Traduction;
}

class FrmMain : public QWidget
{
    Q_OBJECT
public:
    enum Entry { Jaquette = 0, MovieCovers, Movies, Options, Web, APropos, Aide, EntryCount };

    FrmMain(const AppFolders& folders, const SettingsStore& store, i18n::Traduction& texts, Prompts& prompts,
            QWidget* parent = nullptr);
    ~FrmMain() override;

    // The start-up sequence. False when the screen is too small: the user was told and the
    // program must end. `system` gives a first start its language.
    bool startUp(QSizeF screenTwips, const QLocale& system = QLocale::system());

    // What the user does, also used by the tests.
    void clickEntry(int entry);
    void clickFormatEntry(CoverFormat format);
    void chooseFormatOption(CoverFormat format);
    void clickLanguageFlag();
    // Quitting: asks first (about unsaved changes of the cover, when there are); true when the
    // program is ending.
    bool quit();
    // The keyboard's actions: a format's cover page (Ctrl+1/2/3), the film list to load from
    // (Ctrl+O), saving the shown film (Ctrl+S).
    void showCoverPage(CoverFormat format);
    void openFilmList();
    void saveCurrentFilm();
    void cycleBackdropMode();
    // The format bar's buttons: print the current cover, export it as jaquette.bmp.
    void printCurrentCover();
    // Its right-click: the page as the printer will receive it.
    void previewCurrentCover();
    // A film file dropped on the cover: shown, imported first when it is not in the library.
    void showDroppedFilm(const QString& file);
    void exportCurrentCover();
    PrinterChoice& printer() { return m_printer; }
    // The options dialog, modal; minimising it minimises the window, which reopens it when restored.
    void openOptions();
    bool optionsMinimised() const { return m_optionsMinimised; }
    void showFilm(const QString& name);
    // DefilerJaquette: a film of the catalogue lists on the three covers, shown in `format`.
    void defilerJaquette(const QString& displayedName, CoverFormat format);
    // The cover arrows: the previous or next downloaded film.
    void stepFilm(bool next);
    HoverPictureButton* previousButton() const;
    HoverPictureButton* nextButton() const;
    // Opens the field editor on a cover field ("Titre", "TitreSupp1", "TitreSupp2", "0".."7").
    void openFieldEditor(const QString& champ);
    // The films menu of a right click on a field or spine; shown at `globalPos` unless null.
    QMenu* filmsMenu(const QString& champ);

    void appliquerTextes();
    void afficherDrapeau(const QString& code);

    CoverEditor& covers() { return *m_covers; }
    CoverView* coverView() const { return m_coverView; }
    const QString& pageMarker() const { return m_pageMarker; }
    int currentEntry() const { return m_currentEntry; }
    int selectedFormatEntry() const { return m_selectedFormat; }
    QLabel* logo() const { return m_logo; }
    NavigationEntry* entry(int i) const { return m_menu[static_cast<std::size_t>(i)]; }
    NavigationEntry* formatEntry(int i) const { return m_smenu[static_cast<std::size_t>(i)]; }
    QWidget* formatBar() const;
    // The format the bar's options say the cover is, if any.
    std::optional<CoverFormat> chosenFormat() const;
    // Made when first asked for.
    CataloguePage* cataloguePage();
    WebLinksPage* webLinksPage();
    const QString& languageTag() const { return m_languageTag; }
    const QString& champModifie() const { return m_champModifie; }
    QLabel* flag() const { return m_flag; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Before the cover gives way to something else: its unsaved changes saved, dropped or kept.
    bool mayLeaveCover();
    void addShortcuts();
    void buildColumn();
    void classerMenu(bool open);
    void setCurrentEntry(int entry);
    void restoreCurrentAfterDialog(int entry);
    void hidePages();
    void startEmptyCover(CoverFormat format, bool force);
    void selectFormatEntry(int format);
    void keepWindowOnScreen();
    // The help in the interface language, in place of the pages.
    void showHelp();
    // Opens one of the program's files with the system's handler, or says where it is.
    void openOutside(const QString& file);

    const AppFolders& m_folders;
    const SettingsStore& m_store;
    i18n::Traduction& m_texts;
    Prompts& m_prompts;
    std::unique_ptr<CoverEditor> m_covers;

    Backdrop* m_backdrop = nullptr;
    QWidget* m_column = nullptr;
    QLabel* m_logo = nullptr;
    std::array<NavigationEntry*, EntryCount> m_menu{};
    std::array<NavigationEntry*, kFormatCount> m_smenu{};
    QLabel* m_flag = nullptr;
    QProgressBar* m_percent = nullptr;
    std::array<QLabel*, 2> m_title{};
    HoverPictureButton* m_quit = nullptr;
    HoverPictureButton* m_mini = nullptr;
    QLabel* m_messagePanel = nullptr;

    FormatBar* m_formatBar = nullptr;
    CataloguePage* m_cataloguePage = nullptr;
    WebLinksPage* m_webLinksPage = nullptr;
    CoverView* m_coverView = nullptr;

    PrinterChoice m_printer{m_store};  // kept from one run to the next
    QMenu m_chargerFilm;
    QTimer m_logoTimer;
    QTimer m_webTimer;
    QTimer m_moveSettled;
    std::vector<QImage> m_logoFrames;
    std::size_t m_logoFrame = 0;
    std::size_t m_webFrame = 0;

    QString m_pageMarker;
    int m_currentEntry = -1;
    int m_selectedFormat = -1;
    bool m_subListOpen = false;
    QString m_champModifie;
    QString m_languageTag = QStringLiteral("FR");
    QSizeF m_screenTwips{12000, 9000};
    bool m_quitting = false;
    bool m_optionsMinimised = false;  // the window's tag "Options"
};

}  // namespace pochetto
