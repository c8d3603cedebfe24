// FrmPartenaires, the partner window: the two partner sites browsed inside the program, and the
// film page on screen captured into a film file.
#pragma once

#include "core/web_fetch.h"

#include <QDialog>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace pochetto {

class AppFolders;
class Backdrop;
class Browser;
class HoverPictureButton;
class Prompts;
class SettingsStore;
struct FilmPage;
namespace i18n {
class Traduction;
}

class FrmPartenaires : public QDialog
{
    Q_OBJECT
public:
    FrmPartenaires(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                   Prompts& prompts, QWidget* parent = nullptr);
    ~FrmPartenaires() override;

    // Closing by any way leaves no fetched photo behind.
    void done(int result) override;

    HoverPictureButton* quitButton() const { return m_quit; }
    HoverPictureButton* backButton() const { return m_navigation[0]; }
    HoverPictureButton* forwardButton() const { return m_navigation[1]; }
    HoverPictureButton* siteButton() const { return m_goTo; }
    HoverPictureButton* captureButton() const { return m_analyse; }
    HoverPictureButton* createButton() const { return m_create; }
    HoverPictureButton* returnButton() const { return m_return; }
    // Null when the engine could not be loaded.
    Browser* browser() const { return m_browser.get(); }
    QWidget* detailPanel() const { return m_detail; }
    QLabel* statusLine() const { return m_navi; }
    QLabel* stepLabel() const { return m_comment; }
    QPlainTextEdit* titleBox() const { return m_titre; }
    QPlainTextEdit* storyBox() const { return m_histoire; }
    QLabel* photo() const { return m_photo; }
    QLineEdit* addressBox() const { return m_address; }
    // Titre original, Acteurs, Réalisateurs, Pays, Durée, Année, Genre, Distributeur, in that order.
    QLabel* field(int index) const { return m_fields[static_cast<std::size_t>(index)]; }
    const QString& currentSite() const { return m_site; }
    const QString& filmNumber() const { return m_filmNumber; }

    // The capture button's click: the page on screen read into the detail panel.
    void analyse();
    // Opens `address` and captures it as soon as it shows as a film page (the web links page's
    // capture goes through here).
    void captureAddress(const QString& address);
    // The create button's click: the panel written as a film file.
    void creerFilm();

private:
    void buildToolbar();
    void buildDetailPanel();
    void showAddress(const QString& address);
    void offerCapture(const FilmPage& page);
    void openTypedAddress();
    void showBrowsing();
    void hideCaptureStep();

    const AppFolders& m_folders;
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    WebFetch m_fetch;
    std::unique_ptr<Browser> m_browser;
    QString m_site;
    QString m_filmNumber;
    QString m_photoNotSaved;  // of the last capture, told when its film file is created
    bool m_captureWhenOffered = false;

    Backdrop* m_backdrop = nullptr;
    std::array<QLabel*, 2> m_title{};
    HoverPictureButton* m_quit = nullptr;
    std::array<HoverPictureButton*, 2> m_navigation{};
    HoverPictureButton* m_goTo = nullptr;
    HoverPictureButton* m_analyse = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_comment = nullptr;
    QLineEdit* m_address = nullptr;
    QWidget* m_browserArea = nullptr;
    QLabel* m_navi = nullptr;

    QWidget* m_detail = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_photo = nullptr;
    HoverPictureButton* m_create = nullptr;
    HoverPictureButton* m_return = nullptr;
    QPlainTextEdit* m_titre = nullptr;
    std::array<QLabel*, 8> m_fields{};
    QPlainTextEdit* m_histoire = nullptr;
};

}  // namespace pochetto
