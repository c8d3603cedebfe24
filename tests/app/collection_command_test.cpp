// import-collection as a user runs it: the real program on a collection of another program.
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// Each test starts from a fresh temporary folder holding an English settings file, the fixture
// collection as Films.gcs and one picture beside it. Every run goes through run(), so the runs of
// one test share a library and see what earlier runs wrote.
class CollectionCommandTest : public testing::Test
{
protected:
    CollectionCommandTest()
    {
        // Sets English before any run, because every test here matches English messages.
        QSettings ini(settings, QSettings::IniFormat);
        ini.setValue(u"Langue/Version"_s, u"GB"_s);
        ini.sync();
        // POCHETTO_FIXTURES is a path given at build time. A failed open only marks the test
        // failed, and readAll then has nothing to write.
        QFile fixture(QStringLiteral(POCHETTO_FIXTURES) + u"/collections/gcstar.gcs"_s);
        EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
        // Under another title than the sample films of the first start.
        write(gcs, fixture.readAll().replace("Nosferatu", "Faust"));
        // The picture folder sits beside Films.gcs and is named after it. The import of Metropolis
        // lists this picture as covers/Metropolis.JPG.
        QDir().mkpath(dir.filePath(u"Films_pictures"_s));
        QImage picture(20, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        EXPECT_TRUE(picture.save(dir.filePath(u"Films_pictures/metropolis.jpg"_s)));
    }

    // ASSERT_TRUE inside a void helper returns only from the helper. A failed open therefore skips
    // the write but lets the calling test go on.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Every run names the temporary data folder and settings, so the user's own library and
    // settings are not touched.
    Outcome run(const QStringList& args)
    {
        return pochettoRun(
            QStringList{u"--data-dir"_s, data, u"--settings"_s, settings, u"import-collection"_s} + args);
    }
    // The last stderr line of a real import: summary(2) is "Films imported from <gcs>: 2."
    // followed by a newline.
    QString summary(int imported) const { return u"Films imported from %1: %2.\n"_s.arg(gcs).arg(imported); }

    // dir is declared before the paths below because members are built in declaration order and
    // each path calls dir.filePath.
    QTemporaryDir dir;
    QString data = dir.filePath(u"data"_s);
    QString settings = dir.filePath(u"settings.ini"_s);
    QString gcs = dir.filePath(u"Films.gcs"_s);
};

// The runs build on each other. The trial run writes nothing and the real one imports both films.
// The third run finds both already there and stops unanswered, then --no keeps them and --yes
// replaces them.
TEST_F(CollectionCommandTest, ImportsAskedThenAnsweredByFlags)
{
    Outcome r = run({gcs, u"--dry-run"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u""_s);
    EXPECT_TRUE(r.err.endsWith(
        u"Films that would be imported from %1: 2 (trial run: nothing was written).\n"_s.arg(gcs)))
        << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data + u"/movies/Metropolis.Film"_s));

    r = run({gcs});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Standard output lists each written file relative to the data folder, one per line.
    EXPECT_EQ(r.out, u"movies/Metropolis.Film\ncovers/Metropolis.JPG\nmovies/Faust.Film\n"_s);
    EXPECT_TRUE(r.err.endsWith(summary(2))) << r.err.toStdString();

    // Films already there: without an answer nothing is guessed and nothing is written.
    r = run({gcs});
    // Exit status 1 with nothing on standard output: the unanswered question stops the whole
    // import.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, u""_s);
    EXPECT_TRUE(r.err.contains(u"Films of this collection already in the library: 2 (Metropolis, Faust).\n"
                               "Replace them? No keeps them and imports the others."_s))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"Not answered: run the command again with --yes or --no."_s));
    EXPECT_TRUE(r.err.endsWith(u"import-collection: nothing imported.\n"_s));

    r = run({gcs, u"--no"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(summary(0) +
                               u"Entries not imported: 2\n  Metropolis: already in the library, kept\n"
                               "  Faust: already in the library, kept\n"_s))
        << r.err.toStdString();

    // The flag is accepted before the file as well as after it.
    r = run({u"--yes"_s, gcs});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"movies/Metropolis.Film\ncovers/Metropolis.JPG\nmovies/Faust.Film\n"_s);

    // Run without --settings. The fields shown are the ones the collection held.
    const Outcome shown = pochettoRun({u"--data-dir"_s, data, u"film"_s, u"show"_s, u"Metropolis"_s});
    EXPECT_TRUE(shown.out.contains(
        u"\"directors\": \"Fritz Lang\", \"year\": \"1927\", \"country\": \"Allemagne\""_s))
        << shown.out.toStdString();
}

TEST_F(CollectionCommandTest, RefusalsAndUsage)
{
    const QString books = dir.filePath(u"Books.gcs"_s);
    // A collection whose type is books, not films, must be refused as a whole.
    write(books, "<?xml version=\"1.0\"?><collection type=\"GCbooks\"><item title=\"Dune\"/></collection>");
    Outcome r = run({books});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, u""_s);
    EXPECT_TRUE(
        r.err.endsWith(u"The collection %1 cannot be read: it is a collection of another kind (GCbooks), "
                       "not of films; nothing was imported\n"_s.arg(books)))
        << r.err.toStdString();

    // A missing file gives exit status 1, and its path is the only stderr line.
    r = run({dir.filePath(u"missing.csv"_s)});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, u"import-collection: no such file: %1\n"_s.arg(dir.filePath(u"missing.csv"_s)));

    // Each of these usage mistakes exits with 2 and starts with the usage line: no file,
    // --password, two files, and --yes together with --no.
    for (const QStringList& args : {QStringList{}, QStringList{gcs, u"--password"_s}, QStringList{gcs, gcs},
                                    QStringList{gcs, u"--yes"_s, u"--no"_s}}) {
        r = run(args);
        EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(
            u"import-collection: expected 'import-collection FILE [--yes|--no] [--dry-run]'."_s))
            << r.err.toStdString();
    }
}

// 250 CSV rows. The expected tail has progress lines at 100, 200 and the last row, then the
// summary.
TEST_F(CollectionCommandTest, LongCollectionsShowProgress)
{
    QByteArray csv = "Title,Year\n";
    for (int i = 1; i <= 250; ++i) {
        csv += "Film " + QByteArray::number(i) + ",2000\n";
    }
    const QString list = dir.filePath(u"list.csv"_s);
    write(list, csv);
    const Outcome r = run({list});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(u"100/250\n200/250\n250/250\nFilms imported from %1: 250.\n"_s.arg(list)))
        << r.err.toStdString();
}

}  // namespace

namespace {

// Compares the whole listing of the folder, hidden entries included, before and after a trial run.
// Any file or folder made, not only the data folder, fails the test.
TEST_F(CollectionCommandTest, ATrialRunWritesNothingAtAll)
{
    // A fresh program folder: not made, and no sample film or picture installed.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const Outcome r = run({gcs, u"--dry-run"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"Films that would be imported from %1: 2"_s.arg(gcs))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

}  // namespace
