// FrmMain, the program's one window.
#pragma once

#include <QMainWindow>

namespace pochetto {

class AppFolders;
class SettingsStore;
class Prompts;
namespace i18n {
class Traduction;
}

class FrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // A parent, when given, owns the window as with any QWidget.
    FrmMain(const AppFolders& folders, const SettingsStore& store, i18n::Traduction& texts, Prompts& prompts,
            QWidget* parent = nullptr);

private:
    // These are references, not copies: the folders, store, texts and prompts given to the
    // constructor must outlive the window.
    const AppFolders& m_folders;
    const SettingsStore& m_store;
    i18n::Traduction& m_texts;
    Prompts& m_prompts;
};

}  // namespace pochetto
