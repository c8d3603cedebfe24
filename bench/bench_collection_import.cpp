// Importing a film collection of another program: a Tellico archive whose every entry has a
// cover picture (JPEG kept as it is, PNG converted), and a CSV list without pictures. The library
// folders are listed once, so the time per entry stays the same whatever the size of the
// collection. Goals: 1 000 entries with their pictures in a few seconds; the time per entry of
// 5 000 CSV entries within 1.5 times that of 500.
#include "catalogue/catalogue_lists.h"
#include "catalogue/collection_import.h"
#include "catalogue/zip_extraction.h"
#include "core/app_folders.h"
#include "core/console_prompts.h"
#include "core/settings_store.h"
#include "i18n/traduction.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <zip.h>

using namespace pochetto;

namespace {

// Each entry gets its own picture: i shifts all three channels; quality 85 is passed for either
// format.
QByteArray cover(int i, const char* format)
{
    QImage image(300, 450, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = qRgb((x + i) % 256, (y * 2 + i) % 256, ((x ^ y) + i * 7) % 256);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

// The archive holds tellico.xml, whose entries each name cover<n>.<suffix>, and the pictures under
// images/; the path is handed back so the caller can pass it straight on.
QString makeTellico(const QString& path, int entries, const char* format)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tellico syntaxVersion=\"11\">"
                     "<collection title=\"Videos\" type=\"3\">";
    const QByteArray suffix = QByteArray(format).toLower();
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // zip_source_buffer with 0 as its last argument does not take the data, and libzip reads the
    // sources only at zip_close, so every encoded picture must stay alive in this vector until
    // then; the reserve keeps it from growing between additions.
    std::vector<QByteArray> pictures;
    pictures.reserve(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<entry id=\"" + n + "\"><title>Film number " + n +
               "</title><year>1977</year>"
               "<genres><genre>Drama</genre><genre>Comedy</genre></genres>"
               "<casts><cast><column>Actor " +
               n +
               "</column><column>Role</column></cast></casts>"
               "<directors><director>Director " +
               n +
               "</director></directors><running-time>95</running-time>"
               "<plot>" +
               QByteArray("A story of many words. ").repeated(20) +
               "</plot>"
               "<cover>cover" +
               n + "." + suffix + "</cover></entry>\n";
        pictures.push_back(cover(i, format));
        // The suffix is the format in lower case: for i = 7 in PNG, the XML names cover7.png and
        // the archive holds images/cover7.png.
        const QByteArray name = "images/cover" + n + "." + suffix;
        zip_source_t* source = zip_source_buffer(archive, pictures.back().constData(),
                                                 static_cast<zip_uint64_t>(pictures.back().size()), 0);
        zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    xml += "</collection></tellico>";
    // The XML is handed over the same way, and lives until zip_close below.
    zip_source_t* source =
        zip_source_buffer(archive, xml.constData(), static_cast<zip_uint64_t>(xml.size()), 0);
    zip_file_add(archive, "tellico.xml", source, ZIP_FL_ENC_UTF_8);
    zip_close(archive);
    return path;
}

QString makeCsv(const QString& path, int entries)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The genres field is quoted because it holds a comma.
    file.write("Title,Year,Directors,Runtime (mins),Genres,Description\n");
    for (int i = 0; i < entries; ++i) {
        file.write("Film number " + QByteArray::number(i) +
                   ",1977,Someone,95,\"Drama, Comedy\",\"A story of many words.\"\n");
    }
    return path;
}

// Each round imports into fresh folders, home0, home1 and so on; building them and removing them
// afterwards are paused, so only importerCollection is timed.
void runImport(benchmark::State& state, const QString& collection, int entries)
{
    QTemporaryDir work;
    ConsolePrompts user(ConsolePrompts::Policy::AnswerNo);  // fresh folders: nothing is asked
    const SettingsStore store(work.filePath(QStringLiteral("settings.ini")));
    const i18n::Traduction texts;
    TransferFeedback feedback;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const AppFolders folders(work.filePath(QStringLiteral("home%1").arg(run++)));
        CatalogueLists lists;
        ZipExtractor zip(folders, user);
        const CatalogueContext ctx{folders, store, texts, user, zip, feedback};
        state.ResumeTiming();
        const CollectionImport result = importerCollection(ctx, lists, collection);
        // A round counts only if every entry was imported and no picture was left over.
        if (result.imported.size() != entries || !result.picturesLeft.empty()) {
            state.SkipWithError("import failed");
        }
        state.PauseTiming();
        QDir(folders.programFolder()).removeRecursively();
        state.ResumeTiming();
    }
    // With the rate and the inversion, the counter gives seconds per entry: 1 000 entries in 2 s
    // give 0.002 s.
    state.counters["per_entry"] = benchmark::Counter(
        double(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TellicoWithPictures(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    // The second argument picks the picture format: 0 for JPEG, 1 for PNG.
    const char* format = state.range(1) == 0 ? "JPEG" : "PNG";
    QTemporaryDir source;
    runImport(state, makeTellico(source.filePath(QStringLiteral("videos.tc")), entries, format), entries);
}
BENCHMARK(BM_TellicoWithPictures)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_CsvList(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    QTemporaryDir source;
    runImport(state, makeCsv(source.filePath(QStringLiteral("list.csv")), entries), entries);
}
// 500 and 5 000 entries, for comparing the time per entry across sizes.
BENCHMARK(BM_CsvList)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
