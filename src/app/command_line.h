// The command line: global options, and the commands that run without the window.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pochetto {

class AppFolders;
class SettingsStore;

struct GlobalOptions
{
    QString dataDir;
    QString settingsFile;
    QStringList command;  // the command and its arguments; empty = start the window
};

// Splits the global options from the command. Nothing when they are malformed (the reason
// goes to `error`).
std::optional<GlobalOptions> parseGlobalOptions(const QStringList& arguments, QString* error);

// Help and usage errors, answered before anything is created on disk: the exit status, or
// nothing when the command is to run.
std::optional<int> answerWithoutRunning(const GlobalOptions& options);
// Commands that draw a cover need the GUI platform and its fonts; the others run without.
bool commandDraws(const GlobalOptions& options);
// Commands that write into the program folder: they hold its lock while they run, and clear what
// killed runs left there first.
bool writesIntoProgramFolder(const QStringList& command);
// A trial run (an import with --dry-run): it writes nothing at all, not even the program folder or
// the files a first start installs.
bool isTrialRun(const QStringList& command);
// Runs a command that answerWithoutRunning let through; returns the exit status (0 done,
// 1 failed).
int runCommand(const GlobalOptions& options, const AppFolders& folders);

// The help, with every command, in the interface language of the settings `store` reads.
QString helpText(const SettingsStore& store);
// "pochetto" and the version, one line.
QString versionText();

}  // namespace pochetto
