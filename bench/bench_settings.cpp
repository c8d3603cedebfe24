// What reading the settings costs. A command reads some thirty keys, through several stores of
// the same file; each read used to open and parse the whole file. Goals: a read from a file that
// did not change parses nothing (microseconds, whatever the file's size), and a settings file far
// past the cap is refused at the cost of one look at its size.
#include "core/settings_store.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace pochetto;

namespace {

const SettingKey kExportKeys[] = {
    keys::Language,         keys::VhsPreset,     keys::DvdPreset,      keys::Frames,
    keys::Texture,          keys::ColourLabels,  keys::FontLabels,     keys::BoldLabels,
    keys::ItalicLabels,     keys::SizeLabels,    keys::ColourTitle,    keys::FontTitle,
    keys::BoldTitle,        keys::ItalicTitle,   keys::SizeTitle,      keys::ColourInfo,
    keys::FontInfo,         keys::BoldInfo,      keys::ItalicInfo,     keys::SizeInfo,
    keys::MarginH,          keys::MarginV,       keys::BackdropMode,   keys::ExtraTitleTop,
    keys::ExtraTitleBottom, keys::TwoPhotosBack, keys::TwoPhotosFront, keys::CutMarks,
};

// A settings file as the program leaves it, with `links` web links besides.
QString settingsFile(const QTemporaryDir& dir, int links)
{
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QByteArray text = "[Langue]\nVersion=GB\n[Dimensions]\nVHS=3\nDVD=1\n[UCadre]\nCadre=0\n[Color]\n"
                      "ColorLib=65280\nFontLib=Verdana\nFontBLib=-1\nTailleTitre=11\n[Marges]\n"
                      "MargeH=\"  +3.00 mm\"\nMargeV=\"  -2.50 mm\"\n[WebLinks]\nL%200=O\n";
    for (int i = 1; i <= links; ++i) {
        text +=
            "L%20" + QByteArray::number(i) + "=http://www.example.com/page/" + QByteArray::number(i) + "\n";
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
    }
    return path;
}

// The reads of one export: three stores of the file, as the command makes them.
void BM_ReadsOfAnExport(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString file = settingsFile(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int store = 0; store < 3; ++store) {
            const SettingsStore settings(file);
            for (const SettingKey& k : kExportKeys) {
                benchmark::DoNotOptimize(settings.read(k));
            }
        }
    }
}
BENCHMARK(BM_ReadsOfAnExport)->Arg(6)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A file edited between two reads is parsed again: the price of one edit.
void BM_ReadAfterAnEdit(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString file = settingsFile(dir, static_cast<int>(state.range(0)));
    const SettingsStore settings(file);
    QFile edited(file);
    edited.open(QIODevice::Append);
    for (auto _ : state) {
        edited.write("\n");
        edited.flush();
        benchmark::DoNotOptimize(settings.read(keys::Language));
    }
}
BENCHMARK(BM_ReadAfterAnEdit)->Arg(6)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A settings file of 100 MB of keys, touched before each export: refused at one look at its size,
// where it used to be parsed again and searched at each read.
void BM_ReadsFromAnOversizedFile(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString file = settingsFile(dir, 0);
    QFile huge(file);
    huge.open(QIODevice::Append);
    QByteArray block = "[Pad]\n";
    for (int i = 0; block.size() < (1 << 20); ++i) {
        block += "key" + QByteArray::number(i) + "=some value of a hand-made settings file\n";
    }
    for (int i = 0; i < 100; ++i) {
        huge.write(block);
    }
    huge.flush();
    for (auto _ : state) {
        huge.write("\n");
        huge.flush();
        const SettingsStore settings(file);
        for (const SettingKey& k : kExportKeys) {
            benchmark::DoNotOptimize(settings.read(k));
        }
    }
}
BENCHMARK(BM_ReadsFromAnOversizedFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
