// The command line: global options, and the commands that run without the window.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pochetto {

struct GlobalOptions
{
    QString dataDir;
    QString settingsFile;
    QStringList command;  // the command and its arguments; empty = start the window
};

// Splits the global options from the command. Nothing when they are malformed (the reason
// goes to `error`).
std::optional<GlobalOptions> parseGlobalOptions(const QStringList& arguments, QString* error);

// Runs a command; returns the exit status (0 done, 1 failed, 2 usage error).
int runCommand(const GlobalOptions& options, const QString& executableFolder);

QString usageText();

}  // namespace pochetto
