// What a start must tell the user once, before anything is lost without a word: a program folder
// nothing can be saved in, a settings file refused whole, and settings that will not be kept. The window
// shows them in one message box, a command as lines on standard error.
#pragma once

#include <QStringList>

namespace pochetto {

class AppFolders;
class SettingsStore;
namespace i18n {
class Traduction;
}

// In the interface language of `texts`, one line each; none when everything can be saved.
// `store` nothing = a command that does not use the settings.
QStringList startNotices(const AppFolders& folders, const SettingsStore* store,
                         const i18n::Traduction& texts);

}  // namespace pochetto
