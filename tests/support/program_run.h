// The real program in a separate process, as a user runs it from a shell.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <utility>

namespace pochetto::test {

struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

// Runs the program built with the tests, without POCHETTO_HOME, in the C locale. `fileLimit` > 0:
// it runs on a file system that refuses to grow any file past it. `environment`: variables set on
// top of ours.
Outcome pochettoRun(const QStringList& args, rlim_t fileLimit = 0,
                    const QList<std::pair<QString, QString>>& environment = {});

}  // namespace pochetto::test
