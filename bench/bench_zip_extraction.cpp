// Extracting an archive of many tiny members into movies/: each folder is listed once, so the
// cost per member stays the same whatever the number of members. Goal: 20 000 members in seconds,
// and the time per member of 20 000 within 1.5 times that of 2 000.
#include "catalogue/zip_extraction.h"
#include "core/app_folders.h"
#include "core/console_prompts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <zip.h>

using namespace pochetto;

namespace {

QString makeArchive(const QString& path, int members)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    static const char text[] = "FILM\r\nSomeone\r\n1999\r\n";
    for (int i = 0; i < members; ++i) {
        zip_source_t* source = zip_source_buffer(archive, text, sizeof text - 1, 0);
        const QByteArray name = QByteArray("FILM NUMERO ") + QByteArray::number(i) + ".Film";
        zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    return path;
}

void BM_ExtractTinyMembers(benchmark::State& state)
{
    const int members = static_cast<int>(state.range(0));
    QTemporaryDir work;
    const QString zip = makeArchive(work.filePath(QStringLiteral("many.zip")), members);
    ConsolePrompts user(ConsolePrompts::Policy::AnswerNo);  // fresh folders: nothing is asked
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString home = work.filePath(QStringLiteral("home%1").arg(run++));
        state.ResumeTiming();
        ZipExtractor extractor(AppFolders(home), user);
        qsizetype written = 0;
        extractor.setWrittenReport([&written](const QString&) { ++written; });
        const ResultatDecompression result = extractor.DecompresserZip(zip);
        if (result.code != 0 || written != members) {
            state.SkipWithError("extraction failed");
        }
        state.PauseTiming();
        QDir(home).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["per_member"] = benchmark::Counter(
        double(members), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExtractTinyMembers)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
