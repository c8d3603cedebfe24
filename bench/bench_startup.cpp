// Process start to the main window's first paint, against a bare window with the same backdrop
// started the same way. Goal: the program takes at most 1.5 times the bare window.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString benchDir;

double runOnce(const QString& program, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("POCHETTO_EXIT_AT_FIRST_PAINT"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    p.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    p.waitForFinished(30000);
    return timer.nsecsElapsed() / 1e9;
}

void BM_BareWindowFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(runOnce(benchDir + QStringLiteral("/bare_window"), {}));
    }
}
BENCHMARK(BM_BareWindowFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_PochettoFirstPaint(benchmark::State& state)
{
    QTemporaryDir data;
    const QStringList args{QStringLiteral("--data-dir"), data.path(), QStringLiteral("--settings"),
                           data.filePath(QStringLiteral("settings.ini"))};
    runOnce(benchDir + QStringLiteral("/../pochetto"), args);  // the first start installs the samples
    for (auto _ : state) {
        state.SetIterationTime(runOnce(benchDir + QStringLiteral("/../pochetto"), args));
    }
}
BENCHMARK(BM_PochettoFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchDir = QCoreApplication::applicationDirPath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
