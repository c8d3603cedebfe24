// Publishing the library as a catalogue: 2 000, 4 000 and 8 000 films, each with its cover
// picture, their files named as the program's writers name them (".Film", ".FILM", pictures in
// ".JPG"), so that every lookup differs from the file's name in case. Goal: linear in the films,
// the time per film the same at every size (the fitted complexity O(N)). The yardstick does the
// least the same job needs: reading every film file and picture once and writing one archive's
// worth of bytes per film, without the catalogue's rules.
#include "catalogue/catalogue_publish.h"
#include "core/app_folders.h"
#include "i18n/traduction.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <memory>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

QByteArray coverJpeg()
{
    QImage image(300, 420, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

struct Library
{
    QTemporaryDir dir;
    AppFolders folders{dir.path()};

    explicit Library(int films)
    {
        QDir().mkpath(folders.moviesFolder());
        QDir().mkpath(folders.coversFolder());
        const QByteArray picture = coverJpeg();
        for (int i = 0; i < films; ++i) {
            const QString name = u"FILM NUMERO %1"_s.arg(i, 5, 10, QChar(u'0'));
            write(folders.moviesFolder() + name + (i % 2 ? u".Film"_s : u".FILM"_s),
                  "Film numero " + QByteArray::number(i) +
                      "\r\nJean Renoir\r\n1937\r\nFrance\r\nDrame\r\n114 min\r\nJean Gabin\r\n"
                      "Un camp de prisonniers.\r\nRAC\r\n");
            write(folders.coversFolder() + name + u".JPG"_s, picture);
        }
    }
};

Library& library(int films)
{
    static std::map<int, std::unique_ptr<Library>> made;
    auto& one = made[films];
    if (!one) {
        one = std::make_unique<Library>(films);
    }
    return *one;
}

void BM_Publish(benchmark::State& state)
{
    const int films = static_cast<int>(state.range(0));
    Library& lib = library(films);
    i18n::Traduction texts;
    texts.choisirLangue(u"FR"_s);
    for (auto _ : state) {
        QTemporaryDir site;
        const PublishOutcome outcome = publierCatalogue(lib.folders, site.path(), {}, texts);
        if (outcome.films != films) {
            state.SkipWithError("not every film was published");
        }
    }
    state.SetComplexityN(films);
}

void BM_Yardstick_ReadAndWrite(benchmark::State& state)
{
    const int films = static_cast<int>(state.range(0));
    Library& lib = library(films);
    for (auto _ : state) {
        QTemporaryDir site;
        const QStringList movies = QDir(lib.folders.moviesFolder()).entryList(QDir::Files);
        const QStringList covers = QDir(lib.folders.coversFolder()).entryList(QDir::Files);
        for (qsizetype i = 0; i < movies.size(); ++i) {
            QFile film(lib.folders.moviesFolder() + movies[i]);
            film.open(QIODevice::ReadOnly);
            QFile cover(lib.folders.coversFolder() + covers.value(i));
            cover.open(QIODevice::ReadOnly);
            write(site.filePath(QString::number(i)), film.readAll() + cover.readAll());
        }
    }
    state.SetComplexityN(films);
}

void librarySizes(benchmark::internal::Benchmark* b)
{
    b->Arg(2000)
        ->Arg(4000)
        ->Arg(8000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BM_Publish)->Apply(librarySizes);
BENCHMARK(BM_Yardstick_ReadAndWrite)->Apply(librarySizes);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
