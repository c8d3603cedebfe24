// Loading a film onto the three covers, fitted and rendered, against the floor of decoding its
// four pictures once at the size the covers need. Goal: the load costs at most 1.5 times the floor.
#include "core/app_folders.h"
#include "core/film_file.h"
#include "core/settings_store.h"
#include "cover/cover_editor.h"
#include "cover/cover_pictures.h"
#include "i18n/traduction.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

using namespace pochetto;

namespace {

// Four 3000 × 2000 JPEG photos in a temporary folder and one film record that names them as front,
// back, second front and second back photo; texts are in French.
struct Fixture
{
    QTemporaryDir dir;
    AppFolders folders{dir.path()};
    SettingsStore store{dir.filePath(QStringLiteral("settings.ini")),
                        SecretBox(dir.filePath(QStringLiteral("key")))};
    i18n::Traduction texts;
    QStringList photos;

    Fixture()
    {
        texts.choisirLangue(QStringLiteral("FR"));
        QDir().mkpath(folders.moviesFolder());
        FilmRecord r;
        r.title = QStringLiteral("BENCH");
        for (int i = 0; i < 4; ++i) {
            QImage image(3000, 2000, QImage::Format_RGB32);
            QPainter p(&image);
            QLinearGradient g(0, 0, 3000, 2000);
            g.setColorAt(0, QColor::fromHsv(i * 80, 200, 220));
            g.setColorAt(1, QColor::fromHsv(i * 80 + 40, 120, 60));
            p.fillRect(image.rect(), g);
            // Three hundred coloured squares give each photo hard edges on top of its smooth
            // gradient.
            for (int k = 0; k < 300; ++k) {
                p.fillRect(QRect((k * 97 + i * 13) % 3000, (k * 61) % 2000, 40, 40),
                           QColor::fromHsv(k % 360, 255, 255));
            }
            p.end();
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
            image.save(path, "JPG", 90);
            photos << path;
        }
        r.frontPhoto = photos[0];
        r.backPhoto = photos[1];
        r.frontPhoto2 = photos[2];
        r.backPhoto2 = photos[3];
        QString error;
        writeFilmRecord(folders.moviesFolder() + QStringLiteral("BENCH.Film"), r, &error);
    }
};

// A function-local static is built at the first call, after main has created the QGuiApplication,
// and is then shared by both benchmarks.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The floor decodes at the scale the covers decode at: a floor at full size would hide a cover
// load that lost its scaled decoding.
void BM_DecodeFourPhotos(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& path : fixture().photos) {
            QImageReader reader(path);
            // The size is worked out from the file's own size and the cover's screen limit, as the
            // covers decode.
            reader.setScaledSize(decodedSize(reader.size(), CoverPictures::kScreenMaxSide));
            QImage image;
            reader.read(&image);
            benchmark::DoNotOptimize(image);
        }
    }
}
BENCHMARK(BM_DecodeFourPhotos)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_LoadFilmOnThreeCovers(benchmark::State& state)
{
    Fixture& f = fixture();
    CoverEditor covers(f.folders, f.store, f.texts);
    // Two photos on each side and the back image are switched on so that showFilm uses all four
    // photos; paintPending runs before timing starts, so the first round does not carry that
    // start-up work.
    covers.applyStartupState();
    covers.document().setTwoPhotosFront(true);
    covers.document().setTwoPhotosBack(true);
    covers.document().setBackImage(true);
    covers.paintPending();
    for (auto _ : state) {
        // Each round loads the film and captures every format in kCoverFormats; DoNotOptimize
        // keeps each capture from being optimised away.
        covers.showFilm(QStringLiteral("BENCH"));
        for (CoverFormat format : kCoverFormats) {
            benchmark::DoNotOptimize(covers.capture(format));
        }
    }
}
BENCHMARK(BM_LoadFilmOnThreeCovers)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv)
{
    // Offscreen unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
