// The whole library printed into one PDF against one cover's PDF, each by the real program. Goals:
// the batch costs at most 3 times the single cover's time per film, start-up counted once; the
// batch's file is at most one single cover's PDF plus the films' own photos, byte for byte (what
// every page shares, the background and the spine textures, is in the file once).
#include "core/app_folders.h"
#include "core/film_file.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>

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
        // One photo a film, each its own, of the size the catalogue sends.
        QImage photo(500, 700, QImage::Format_RGB32);
        std::uint32_t grain = 1;
        for (int i = 0; i < kFilms; ++i) {
            for (int y = 0; y < photo.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
                for (int x = 0; x < photo.width(); ++x) {
                    grain = grain * 1664525u + 1013904223u;
                    const int noise = static_cast<int>(grain >> 28) - 8;
                    const QColor c = QColor::fromHsv((i * 37 + y / 8) % 360, 160 + x / 8 % 60, 120 + noise);
                    line[x] = c.rgb();
                }
            }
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

qint64 bytesOf(const QString& path)
{
    return QFileInfo(path).size();
}

// The size of the batch against one cover's PDF and the photos, printed with its goal.
void reportSizes()
{
    const QString all = library->dir.filePath(QStringLiteral("all.pdf"));
    const QString one = library->dir.filePath(QStringLiteral("one.pdf"));
    library->run({QStringLiteral("export"), QStringLiteral("--all"), QStringLiteral("--format"),
                  QStringLiteral("dvd"), QStringLiteral("--output"), all});
    library->run(singleCover());
    qint64 photos = 0;
    for (const QFileInfo& photo : QDir(library->folders.coversFolder()).entryInfoList(QDir::Files)) {
        photos += photo.size();
    }
    const double kb = 1024;
    const qint64 batch = bytesOf(all);
    const qint64 single = bytesOf(one);
    const qint64 allowed = single + photos;
    std::printf("Batch PDF of %d films with their own photos: %.1f KB, %.1f KB per cover\n", kFilms,
                batch / kb, batch / kb / kFilms);
    std::printf("  one cover's PDF %.1f KB; the photos' own bytes %.1f KB per cover\n", single / kb,
                photos / kb / kFilms);
    std::printf(
        "  goal: at most one single-cover PDF plus the photos (%.1f KB, %.1f KB per cover): %.2fx, %s\n",
        allowed / kb, allowed / kb / kFilms, double(batch) / double(allowed),
        batch > 0 && batch <= allowed ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchDir = QCoreApplication::applicationDirPath();
    Library made;
    library = &made;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    reportSizes();
    return 0;
}
