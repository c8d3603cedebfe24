// How fast the film library is listed and its films loaded: the films menu is rebuilt at every
// right-click, so a library of a few thousand films must stay instant.
#include "core/app_folders.h"
#include "core/film_file.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace pochetto;

namespace {

struct Library
{
    QTemporaryDir dir;
    AppFolders folders{dir.path()};

    explicit Library(int films)
    {
        QDir().mkpath(folders.moviesFolder());
        for (int i = 0; i < films; ++i) {
            FilmRecord r;
            r.title = QStringLiteral("FILM NUMERO %1").arg(i);
            r.directors = QStringLiteral("Réalisateur %1").arg(i);
            r.story = QString(600, QChar(u'é'));
            QString error;
            writeFilmRecord(folders.moviesFolder() + r.title + QStringLiteral(".Film"), r, &error);
        }
    }
};

void BM_ListFilms(benchmark::State& state)
{
    Library library(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(listFilmNames(library.folders));
    }
}
BENCHMARK(BM_ListFilms)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_LoadFilm(benchmark::State& state)
{
    Library library(3000);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadFilm(library.folders, QStringLiteral("film numero %1").arg(i++ % 3000)));
    }
}
BENCHMARK(BM_LoadFilm)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
