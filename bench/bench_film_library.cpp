// How fast the film library is listed and its films loaded: the films menu is rebuilt at every
// right-click, so a library of a few thousand films must stay instant.
#include "core/app_folders.h"
#include "core/film_file.h"
#include "core/folder_index.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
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
            // Written plainly: the program's writer waits for the disk after each file, which
            // would make the set-up the longest part of the run.
            QStringList lines;
            for (int n = 0; n < FilmRecord::kFieldCount; ++n) {
                lines << r.line(n);
            }
            QFile file(folders.moviesFolder() + r.title + QStringLiteral(".Film"));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(encodeFilmLines(lines));
            }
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

// A lookup within one operation (its folder listed once, kept in an index): the same cost in a
// folder of three films and in one of twenty thousand. The same three films are looked up in
// both, so that only the size of the folder differs. Goal: 20 000 within 1.5 times 3.
void BM_FindFilmInListedFolder(benchmark::State& state)
{
    Library library(static_cast<int>(state.range(0)));
    const FolderIndex index(library.folders.moviesFolder());
    // Asked for in another case than written, as the loader asks: the index must answer.
    const QString names[] = {QStringLiteral("film numero 0.film"), QStringLiteral("film numero 1.film"),
                             QStringLiteral("film numero 2.film")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.find(names[i++ % 3]));
    }
}
BENCHMARK(BM_FindFilmInListedFolder)->Arg(3)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The same film looked up on its own, as `film show` does: one listing of the folder.
void BM_FindFilmOnce(benchmark::State& state)
{
    const int films = static_cast<int>(state.range(0));
    Library library(films);
    for (auto _ : state) {
        benchmark::DoNotOptimize(library.folders.findFilmFile(QStringLiteral("film numero 1")));
    }
}
BENCHMARK(BM_FindFilmOnce)->Arg(3)->Arg(20000)->Unit(benchmark::kMicrosecond);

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
