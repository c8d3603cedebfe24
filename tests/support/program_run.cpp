#include "support/program_run.h"

#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace pochetto::test {

Outcome pochettoRun(const QStringList& args, rlim_t fileLimit,
                    const QList<std::pair<QString, QString>>& environment)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("POCHETTO_HOME"));
    // A system that speaks none of the program's languages, unless a test names one: a first start
    // is then French whoever runs the tests.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    for (const auto& [name, value] : environment) {
        env.insert(name, value);
    }
    p.setProcessEnvironment(env);
    if (fileLimit > 0) {
        p.setChildProcessModifier([fileLimit] { FileSizeLimit::applyInChild(fileLimit); });
    }
    p.start(QString::fromUtf8(POCHETTO_EXE), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    // A program killed by a signal has no exit status of its own to pass for a failure's.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << args.join(u' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace pochetto::test
