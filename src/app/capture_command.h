// `pochetto capture URL [--title TEXT] [--yes|--no]`: a film page (a partner's, or any page that
// describes its film in structured data) captured without a window.
#pragma once

#include <QStringList>

namespace pochetto {

class AppFolders;
class SettingsStore;

// `args` starts with "capture". Returns the exit status.
int captureCommand(const AppFolders& folders, const SettingsStore& store, const QStringList& args);

}  // namespace pochetto
