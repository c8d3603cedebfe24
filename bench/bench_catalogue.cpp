// The catalogue at the size of the real service: 100 000 lines in movies.txt, 20 000 film files in
// movies/. Goals, measured side by side and printed at the end:
//  - loading the lists takes at most 2 times the floor (reading the file, decoding and splitting
//    its lines, and one listing of movies/);
//  - a search of the whole list takes under 10 ms (median);
//  - `pochetto catalogue list` on that data takes well under 3 s, process start included.
#include "catalogue/catalogue_lists.h"
#include "core/app_folders.h"
#include "core/cp1252.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 100000;
constexpr int kFilms = 20000;

const char* const kWords[] = {"AMOUR", "NUIT", "JUNGLE", "ÉTÉ",     "ROUGE",  "VILLE", "RETOUR", "GUERRE",
                              "MER",   "CŒUR", "OMBRE",  "DERNIER", "ÉTOILE", "SANG",  "MONDE",  "FEU"};
const char* const kTags[] = {"", "", "", " (LE)", " (LA)", " (LES)", " (L')", " (THE)", ""};

struct Catalogue
{
    QTemporaryDir dir;
    AppFolders folders{dir.path()};

    Catalogue()
    {
        QDir().mkpath(folders.moviesFolder());
        QString text = u"MOVIECOVERS - LISTE DES FILMS\r\n"_s;
        for (int i = 0; i < kLines; ++i) {
            QString name = QString::fromUtf8(kWords[i % 16]) + u' ' +
                           QString::fromUtf8(kWords[(i / 16) % 16]) + u" %1"_s.arg(i);
            if (i % 50 == 0) {
                name += u" : LA SUITE"_s;
            }
            if (i % 97 == 0) {
                name += u" %26 CIE"_s;
            }
            name += QString::fromUtf8(kTags[i % 9]);
            text += name + u"\r\n"_s;
            if (i % 100 == 0) {
                text += u"\r\n"_s;
            }
            // One film in five is downloaded.
            if (i % 5 == 0) {
                QFile film(folders.moviesFolder() + nomDeCle(cleCatalogue(name)).toLower() + u".film"_s);
                film.open(QIODevice::WriteOnly);
                film.write("TITRE\r\n");
            }
        }
        QFile file(folders.catalogueList());
        file.open(QIODevice::WriteOnly);
        file.write(toCp1252(text));
    }
};

Catalogue* data = nullptr;

// What any load must do at least: the file read, decoded and cut into lines, and movies/ listed.
// Both the floor and the load hand back what they built, so that neither pays for freeing it.
std::pair<QStringList, QStringList> floorWork()
{
    QFile file(data->folders.catalogueList());
    file.open(QIODevice::ReadOnly);
    const QString text = fromCp1252(file.readAll());
    QStringList lines = text.split(u"\r\n"_s);
    QStringList names;
    QDirIterator it(data->folders.moviesFolder(), QDir::Files);
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    return {std::move(lines), std::move(names)};
}

void BM_Floor(benchmark::State& state)
{
    for (auto _ : state) {
        auto built = floorWork();
        state.PauseTiming();
        built = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

void BM_LoadLists(benchmark::State& state)
{
    int entries = 0;
    for (auto _ : state) {
        auto lists = std::make_unique<CatalogueLists>();
        lists->ChargerMovieCovers(data->folders, [](int) {});
        state.PauseTiming();
        entries = lists->list(CatalogueLists::Complete).size();
        lists.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
}
BENCHMARK(BM_LoadLists)->Unit(benchmark::kMillisecond);

void BM_SearchComplete(benchmark::State& state)
{
    CatalogueLists lists;
    lists.ChargerMovieCovers(data->folders);
    for (auto _ : state) {
        lists.rechercher(u"jungle 12"_s, false, [](int) {});
    }
    state.counters["found"] = lists.list(CatalogueLists::Results).size();
}
BENCHMARK(BM_SearchComplete)->Unit(benchmark::kMillisecond);

double seconds(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The floor and the load alternate, so that both see the same state of the disk caches.
void printGoals()
{
    std::vector<double> floor;
    std::vector<double> load;
    for (int i = 0; i < 9; ++i) {
        std::pair<QStringList, QStringList> built;
        floor.push_back(seconds([&] { built = floorWork(); }));
        CatalogueLists fresh;
        load.push_back(seconds([&] { fresh.ChargerMovieCovers(data->folders, [](int) {}); }));
    }
    CatalogueLists lists;
    lists.ChargerMovieCovers(data->folders);
    std::vector<double> search;
    for (const QString& text : {u"jungle 12"_s, u"été"_s, u"zzz"_s, u"la suite"_s}) {
        for (int i = 0; i < 7; ++i) {
            search.push_back(seconds([&] { lists.rechercher(text, false, [](int) {}); }));
        }
    }
    std::vector<double> command;
    const QString exe = QCoreApplication::applicationDirPath() + u"/../pochetto"_s;
    QTemporaryDir settings;
    for (int i = 0; i < 5; ++i) {
        command.push_back(seconds([&] {
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            p.start(exe, {u"--data-dir"_s, data->dir.path(), u"--settings"_s, settings.filePath(u"s.ini"_s),
                          u"catalogue"_s, u"list"_s});
            p.waitForFinished(60000);
        }));
    }
    const double f = median(floor);
    const double l = median(load);
    const double s = median(search);
    const double c = median(command);
    std::printf("\nCatalogue of %d lines, %d film files (medians):\n", kLines, kFilms);
    std::printf("  floor (read, decode, split, list movies/) %8.1f ms\n", f * 1e3);
    std::printf("  load of the lists                          %8.1f ms  = %.2f x the floor (goal <= 2)  %s\n",
                l * 1e3, l / f, l <= 2 * f ? "met" : "MISSED");
    std::printf("  search of the complete list                %8.2f ms  (goal < 10 ms)  %s\n", s * 1e3,
                s < 0.010 ? "met" : "MISSED");
    std::printf("  pochetto catalogue list, process included  %8.1f ms  (goal well under 3 s)  %s\n", c * 1e3,
                c < 1.5 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Catalogue catalogue;
    data = &catalogue;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printGoals();
    return 0;
}
