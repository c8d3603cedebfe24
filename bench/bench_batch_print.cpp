// The whole library printed into one PDF against one cover's PDF, each by the real program. Goal:
// the batch costs at most 3 times the single cover's time per film, start-up counted once.
#include "core/app_folders.h"
#include "core/film_file.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

using namespace pochetto;

namespace {

constexpr int kFilms = 100;
QString benchDir;

struct Library
{
    QTemporaryDir dir;
    AppFolders folders{dir.path()};
    QString settings = dir.filePath(QStringLiteral("settings.ini"));

    Library()
    {
        QDir().mkpath(folders.moviesFolder());
        QDir().mkpath(folders.coversFolder());
        // One photo a film, of the size the catalogue sends.
        QImage photo(500, 700, QImage::Format_RGB32);
        for (int i = 0; i < kFilms; ++i) {
            photo.fill(QColor::fromHsv(i * 3 % 360, 200, 200));
            FilmRecord r;
            r.title = QStringLiteral("FILM %1").arg(i, 3, 10, QChar(u'0'));
            r.directors = QStringLiteral("Réalisateur %1").arg(i);
            r.story = QString(400, QChar(u'e'));
            r.frontPhoto = folders.coversFolder() + r.title + QStringLiteral(".JPG");
            photo.save(r.frontPhoto, "JPG");
            QString error;
            writeFilmRecord(folders.moviesFolder() + r.title + QStringLiteral(".film"), r, &error);
        }
    }

    double run(const QStringList& command) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        p.start(
            benchDir + QStringLiteral("/../pochetto"),
            QStringList{QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--settings"), settings} +
                command);
        p.waitForFinished(600000);
        return timer.nsecsElapsed() / 1e9;
    }
};

Library* library = nullptr;

QStringList singleCover()
{
    return {QStringLiteral("export"),   QStringLiteral("FILM 042"),
            QStringLiteral("--format"), QStringLiteral("dvd"),
            QStringLiteral("--output"), library->dir.filePath(QStringLiteral("one.pdf"))};
}

void BM_StartUpOnly(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(library->run({QStringLiteral("film"), QStringLiteral("list")}));
    }
}
BENCHMARK(BM_StartUpOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OneCoverPdf(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(library->run(singleCover()));
    }
}
BENCHMARK(BM_OneCoverPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LibraryPdf(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const double seconds =
            library->run({QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--format"),
                          QStringLiteral("dvd"), QStringLiteral("--output"),
                          library->dir.filePath(QStringLiteral("all.pdf"))});
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // Beside it, the single cover's command; start-up counted once: the batch less one start-up
    // (a command that prints nothing), shared among the films.
    const double single = library->run(singleCover());
    const double startUp = library->run({QStringLiteral("film"), QStringLiteral("list")});
    const double perCover = (total / static_cast<double>(state.iterations()) - startUp) / kFilms;
    state.counters["per_cover_ms"] = perCover * 1000;
    state.counters["single_cover_ms"] = single * 1000;
    state.counters["goal_ratio"] = perCover / single;  // at most 3
}
BENCHMARK(BM_LibraryPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchDir = QCoreApplication::applicationDirPath();
    Library made;
    library = &made;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
