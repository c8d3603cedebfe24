// The catalogue commands as a user runs them: the real program against a loopback service.
#include "core/app_folders.h"
#include "core/cp1252.h"
#include "core/writer_lock.h"
#include "support/loopback_server.h"
#include "support/program_run.h"
#include "support/test_zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

#include <sys/stat.h>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh temporary folder holding a data folder and an INI settings file, and a
// loopback HTTP server. The test can change what the server answers by reassigning catalogueZip
// and filmZip before it runs the program.
class CatalogueCommandTest : public testing::Test
{
protected:
    CatalogueCommandTest()
    {
        // The handler reads catalogueZip and filmZip when each request arrives, so a test that
        // reassigns them changes what every later run downloads. Any target not listed gets a 404,
        // and the MISSING download relies on that.
        server.http().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            // requests is atomic because the handler runs on the server's thread while the test
            // reads the count from its own thread.
            ++requests;
            if (req.target == "/DATA/movies.zip") {
                res.set_content(catalogueZip.toStdString(), "application/zip");
            } else if (req.target == "/getzip.html/SLOW.zip") {
                // SLOW waits inside the handler, so the downloading process stays in the middle of
                // its run. The lock test uses this to keep one copy busy; the 404 comes only once
                // the server lets the handler go.
                server.waitUntilReleased();
                res.status = 404;
            } else if (req.target == "/getzip.html/TOM%20&%20JERRY.zip") {
                res.set_content(filmZip.toStdString(), "application/zip");
            } else {
                res.status = 404;
            }
        });
        server.start();
        // The Catalogue site points at the server's port, and GB selects the English interface, so
        // the expected messages below are in English.
        QSettings ini(settings, QSettings::IniFormat);
        ini.setValue(u"Sites/Catalogue"_s, u"http://127.0.0.1:%1"_s.arg(server.port()));
        ini.setValue(u"Langue/Version"_s, u"GB"_s);
        ini.sync();
        QDir().mkpath(data);
        // The list is Windows-1252 with CR LF line ends: a header line, then one catalogue name
        // per line. The %26 is kept literally in the list.
        write(data + u"/movies.txt"_s,
              toCp1252(
                  u"MOVIECOVERS\r\nVOYAGE DANS LA LUNE (LE)\r\nTOM %26 JERRY\r\nÉTÉ MEURTRIER (L')\r\n"_s));
        // After an update, the list holds the single name NOUVEAU. DownloadThenUpdate checks this
        // through "catalogue list".
        catalogueZip = zipBytes(
            {zipFile("movies.txt", toCp1252(u"HEADER\r\nNOUVEAU\r\n"_s) + QByteArray(400, ' '), true)});
        // A download prints only the film, the cover and the kept zip, so the (c).txt member shows
        // up in no output.
        filmZip = zipBytes({zipFile("TOM & JERRY.film", "Tom & Jerry\r\n"),
                            zipFile("TOM & JERRY.JPG", QByteArray(500, 'J'), true),
                            zipFile("(c).txt", "Moviecovers")});
    }

    // ASSERT_TRUE inside a void helper returns only from write, so the test goes on after a failed
    // open.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // One scratch path is reused for every archive. Removing it first keeps makeZip from meeting
    // an earlier archive, and the bytes are returned for the server to serve.
    QByteArray zipBytes(const std::vector<ZipMember>& members)
    {
        const QString path = dir.filePath(u"made.zip"_s);
        QFile::remove(path);
        makeZip(path, members);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void startRun(QProcess& p, const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"POCHETTO_HOME"_s);
        env.insert(u"no_proxy"_s, u"127.0.0.1"_s);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(POCHETTO_EXE),
                QStringList{u"--data-dir"_s, data, u"--settings"_s, settings} + args);
        ASSERT_TRUE(p.waitForStarted());
    }
    // Runs the program to completion with the same folders and the same no_proxy setting as
    // startRun.
    Outcome run(const QStringList& args)
    {
        return pochettoRun(QStringList{u"--data-dir"_s, data, u"--settings"_s, settings} + args, 0,
                           {{u"no_proxy"_s, u"127.0.0.1"_s}});
    }

    // dir is declared first because members are initialised in declaration order, and data and
    // settings are built from dir.filePath.
    QTemporaryDir dir;
    QString data = dir.filePath(u"data"_s);
    QString settings = dir.filePath(u"settings.ini"_s);
    QByteArray catalogueZip;
    QByteArray filmZip;
    std::atomic<int> requests{0};
    // server is declared last, so it is destroyed first, before the byte arrays and the counter
    // that its handler reaches through this.
    LoopbackServer server;
};

// Each output row has a status, a key and the catalogue name, separated by tabs. Rows keep the
// list's order. The --downloaded filter keeps only the rows with status 2, so 2 marks a downloaded
// film and 1 one that is not.
TEST_F(CatalogueCommandTest, ListAndSearchPrintIconKeyAndName)
{
    // The samples of the first start include "LE VOYAGE DANS LA LUNE".
    const QString voyage = u"2\tLE VOYAGE DANS LA LUNEA\tVOYAGE DANS LA LUNE (LE)\n"_s;
    Outcome r = run({u"catalogue"_s, u"list"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              voyage + u"1\tTOM %26 JERRYA\tTOM %26 JERRY\n1\tL'ÉTÉ MEURTRIERA\tÉTÉ MEURTRIER (L')\n"_s);
    r = run({u"catalogue"_s, u"list"_s, u"--downloaded"_s});
    EXPECT_EQ(r.out, voyage);
    // The lowercase "été" finds "ÉTÉ MEURTRIER (L')", so the search ignores case, accented
    // capitals included.
    r = run({u"catalogue"_s, u"search"_s, u"été"_s});
    EXPECT_EQ(r.out, u"1\tL'ÉTÉ MEURTRIERA\tÉTÉ MEURTRIER (L')\n"_s);
    // A search with no match still succeeds: status 0 and nothing on standard output.
    r = run({u"catalogue"_s, u"search"_s, u"été"_s, u"--downloaded"_s});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, u""_s);
    // Usage errors exit with 2: a search with no term, and an update given --downloaded.
    EXPECT_EQ(run({u"catalogue"_s, u"search"_s}).status, 2);
    EXPECT_EQ(run({u"catalogue"_s, u"update"_s, u"--downloaded"_s}).status, 2);
}

// Only CR LF ends a name, so "TWO\nLINES\tHERE" is a single name. The output escapes ESC as \x1b,
// LF as \n and TAB as \t, and doubles each backslash, so every row stays one line of exactly three
// tab-separated columns.
TEST_F(CatalogueCommandTest, NamesCannotDriveTheTerminal)
{
    // A bare LF belongs to the name; ESC and TAB would colour the terminal or shift the columns.
    write(data + u"/movies.txt"_s, "MOVIECOVERS\r\nRED\x1b[31mALERT\r\nTWO\nLINES\tHERE\r\nBACK\\SLASH\r\n");
    for (const QStringList& args :
         {QStringList{u"catalogue"_s, u"list"_s}, QStringList{u"catalogue"_s, u"search"_s, u"l"_s}}) {
        const Outcome r = run(args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, u"1\tRED\\x1b[31mALERTA\tRED\\x1b[31mALERT\n"
                         "1\tTWO\\nLINES\\tHEREA\tTWO\\nLINES\\tHERE\n"
                         "1\tBACK\\\\SLASHA\tBACK\\\\SLASH\n"_s)
            << r.out.toStdString();
    }
}

// Messages quote names and titles; none of their control characters reaches the terminal raw.
TEST_F(CatalogueCommandTest, MessagesCannotDriveTheTerminal)
{
    // The film file's own name carries ESC and BEL, and the messages quote that name.
    const QString source = dir.filePath(u"RED\x1b[31mALERT\x07.film"_s);
    write(source, "Red\r\n");
    // The same import runs twice, so the message of the second run, made after the first has
    // acted, is checked as well.
    for (int round = 0; round < 2; ++round) {
        const Outcome r = run({u"import-film"_s, source});
        EXPECT_FALSE(r.err.contains(QChar(0x1b))) << round;
        EXPECT_FALSE(r.err.contains(QChar(0x07))) << round;
        EXPECT_TRUE(r.err.contains(u"RED\\x1b[31mALERT\\x07"_s)) << r.err.toStdString();
    }
}

TEST_F(CatalogueCommandTest, DownloadThenUpdate)
{
    // The catalogue name's %26 is decoded, so the files are written under "TOM & JERRY". The
    // output lists paths relative to the data folder.
    Outcome r = run({u"catalogue"_s, u"download"_s, u"TOM %26 JERRY"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"movies/TOM & JERRY.film\ncovers/TOM & JERRY.JPG\nZIP/TOM & JERRY.zip\n"_s);
    EXPECT_TRUE(QFileInfo::exists(data + u"/covers/TOM & JERRY.JPG"_s));

    // VOYAGE is among the first-start samples and is already downloaded. The run prints nothing
    // and sends no request, so the server's counter stays unchanged.
    const int before = requests;
    r = run({u"catalogue"_s, u"download"_s, u"VOYAGE DANS LA LUNE (LE)"_s});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, u""_s);
    EXPECT_EQ(requests, before);

    // A failure is one line: the message, then why.
    r = run({u"catalogue"_s, u"download"_s, u"MISSING"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(u"Downloading of file MISSING.ZIP has failed !!! "_s))
        << r.err.toStdString();
    EXPECT_GT(r.err.trimmed().size(), 50);
    EXPECT_EQ(r.err.count(u'\n'), 1);

    // The update prints the one file it replaced. The list then shows only the name from the
    // served archive.
    r = run({u"catalogue"_s, u"update"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"movies.txt\n"_s);
    EXPECT_EQ(run({u"catalogue"_s, u"list"_s}).out, u"1\tNOUVEAUA\tNOUVEAU\n"_s);

    // "too short" is 9 bytes, the count the message quotes. The failed update keeps the list from
    // the previous update.
    catalogueZip = "too short";
    r = run({u"catalogue"_s, u"update"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              u"The list update has failed !!! The server sent only 9 bytes, too few for an archive. The "
              u"127.0.0.1 service did not send what was expected: try again later.\n"_s);
    EXPECT_EQ(run({u"catalogue"_s, u"list"_s}).out, u"1\tNOUVEAUA\tNOUVEAU\n"_s);
}

TEST_F(CatalogueCommandTest, RefusedArchivesSayWhyAndLeaveNothingBehind)
{
    // An update archive without a catalogue, whose other members would land in movies/.
    catalogueZip =
        zipBytes({zipFile("TOM & JERRY.film", "theirs"), zipFile("(c).txt", QByteArray(400, 'c'), true)});
    Outcome r = run({u"catalogue"_s, u"update"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, u"The list update has failed !!! The archive holds no movies.txt. The 127.0.0.1 service "
                     u"did not send what was expected: try again later.\n"_s);
    EXPECT_FALSE(QFileInfo::exists(data + u"/movies/TOM & JERRY.film"_s));
    EXPECT_FALSE(QFileInfo::exists(data + u"/movies/(c).txt"_s));

    // A film file past the film reader's limit: refused with all that came with it, then fetched
    // again once the service has it right.
    const QByteArray goodFilm = filmZip;
    // The film member is (1 << 20) + 1 = 1048577 bytes, one byte over 1 MiB. It comes last, after
    // the cover and (c).txt, so the check below shows those earlier members did not stay behind.
    filmZip =
        zipBytes({zipFile("TOM & JERRY.JPG", QByteArray(500, 'J'), true), zipFile("(c).txt", "Moviecovers"),
                  zipFile("TOM & JERRY.film", QByteArray((1 << 20) + 1, ' '))});
    r = run({u"catalogue"_s, u"download"_s, u"TOM %26 JERRY"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              u"Downloading of file TOM & JERRY.ZIP has failed !!! TOM & JERRY.film in the archive was "
              u"refused: larger than 1 MiB The 127.0.0.1 service did not send what was expected: try again "
              u"later.\n"_s);
    // The name filters match anything containing JERRY, or (c).txt, in each of the three folders.
    for (const QString& folder : {u"/movies"_s, u"/covers"_s, u"/ZIP"_s}) {
        EXPECT_TRUE(QDir(data + folder).entryList({u"*JERRY*"_s, u"(c).txt"_s}, QDir::Files).isEmpty())
            << folder.toStdString();
    }
    // Restoring the good archive shows the refusal left nothing that blocks a later download of
    // the same film.
    filmZip = goodFilm;
    r = run({u"catalogue"_s, u"download"_s, u"TOM %26 JERRY"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"movies/TOM & JERRY.film\ncovers/TOM & JERRY.JPG\nZIP/TOM & JERRY.zip\n"_s);

    // The same film file from disk, in an archive or alone, and through unzip.
    const QByteArray large = QByteArray((1 << 20) + 1, ' ');
    const QString archive = dir.filePath(u"LARGE.zip"_s);
    write(archive, zipBytes({zipFile("LARGE.film", large)}));
    r = run({u"import-zip"_s, archive});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, u"Extraction of LARGE.zip Has Failed !!! LARGE.film in the archive was refused: larger "
                     u"than 1 MiB\n"_s);
    r = run({u"unzip"_s, archive});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, u"LARGE.film: refused, it would make more than 1 MiB.\n"_s);
    const QString film = dir.filePath(u"LARGE.film"_s);
    write(film, large);
    r = run({u"import-film"_s, film});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, u"The film file "_s + film + u" could not be read: larger than 1 MiB\n"_s);
    EXPECT_FALSE(QFileInfo::exists(data + u"/movies/LARGE.film"_s));
}

// Files that would keep a reader waiting for ever, or fill its memory, are refused at once.
TEST_F(CatalogueCommandTest, SpecialAndHugeFilesAreRefusedAtOnceWithOneLine)
{
    // This is the reason text the program gives for a path that exists but is not a regular file.
    const QString special = u"not a regular file (a folder, a pipe, a device or a socket)"_s;
    const QString list = data + u"/movies.txt"_s;
    QFile::remove(list);
    // movies.txt becomes a FIFO. Opening it for reading would block until a writer appears, so the
    // program has to refuse it from its type, and must not read it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    Outcome r = run({u"catalogue"_s, u"list"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, u"The catalogue file "_s + list + u" cannot be read: "_s + special + u'\n');
    EXPECT_EQ(r.out, u""_s);

    QFile::remove(list);
    write(list, "MOVIECOVERS\r\n");
    // 1 << 30 bytes is 1 GiB, well past the 64 MiB limit of 67108864 bytes. Everything after the
    // header line is zero bytes.
    ASSERT_TRUE(QFile(list).resize(qint64(1) << 30));
    r = run({u"catalogue"_s, u"search"_s, u"X"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, u"The catalogue file "_s + list + u" cannot be read: larger than 64 MiB\n"_s);

    const QString fifo = dir.filePath(u"PIPE.film"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    r = run({u"import-film"_s, fifo});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, u"The film file "_s + fifo + u" could not be read: "_s + special + u'\n');
    EXPECT_FALSE(QFileInfo::exists(data + u"/movies/PIPE.film"_s));
}

TEST_F(CatalogueCommandTest, ImportsAskBeforeReplacing)
{
    // The archive's file name has %26, but the printed paths come from the member names inside the
    // archive.
    const QString archive = dir.filePath(u"TOM %26 JERRY.zip"_s);
    write(archive, filmZip);
    Outcome r = run({u"import-zip"_s, archive});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"movies/TOM & JERRY.film\ncovers/TOM & JERRY.JPG\nZIP/TOM & JERRY.zip\n"_s);

    const QString film = dir.filePath(u"N°5.film"_s);
    write(film, "N°5\r\n");
    r = run({u"import-film"_s, film});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The ° of "N°5" is stored as %b0, the same form that catalogue names use for it.
    EXPECT_EQ(r.out, u"movies/N%b05.film\n"_s);
    // With --no the replacement is declined and the run fails with status 1; --yes replaces the
    // file and succeeds.
    r = run({u"import-film"_s, film, u"--no"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(u"The file N%b05.film already exists"_s)) << r.err.toStdString();
    r = run({u"import-film"_s, film, u"--yes"_s});
    EXPECT_EQ(r.status, 0);
    // A zip given to import-film fails with status 1. import-film with no file at all is a usage
    // error and exits with 2.
    r = run({u"import-film"_s, archive});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(run({u"import-film"_s}).status, 2);
}

TEST_F(CatalogueCommandTest, AStartClearsWhatKilledRunsLeftButNotWhatARunningCopyWrites)
{
    const AppFolders folders(data);
    // This first run sets up the program folder before the concurrent runs start.
    ASSERT_EQ(run({u"film"_s, u"list"_s}).status, 0);
    // A download that hangs holds the program folder while it runs.
    QProcess slow;
    startRun(slow, {u"catalogue"_s, u"download"_s, u"SLOW"_s});
    // Once the server has counted a request, the slow download is inside its run and holds the
    // folder's lock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests > 0; }, 30000));
    // A .part name of sixteen hex digits has the form of the program's own temporary files, as
    // does a half-written catalogue archive. .pochetto-notes.part does not have that form and must
    // survive.
    const QString part = folders.moviesFolder() + u".pochetto-0123456789abcdef.part"_s;
    write(part, "half a film");
    write(folders.catalogueArchive(), "half an archive");
    write(folders.moviesFolder() + u".pochetto-notes.part"_s, "not ours");

    {
        // What a window would do at its start while the download runs: nothing.
        const ProgramFolderLock lock(folders, 0);
        EXPECT_TRUE(lock.busy());
        removeLeftoversOfKilledRuns(folders, lock);
        EXPECT_TRUE(QFileInfo::exists(part));
    }
    // A writing command waits for the running one.
    const QString source = dir.filePath(u"WAIT.film"_s);
    write(source, "Wait\r\n");
    QProcess waiting;
    startRun(waiting, {u"import-film"_s, source});
    // After 1.5 s the import has still not finished, because it is waiting for the lock.
    EXPECT_FALSE(waiting.waitForFinished(1500));
    EXPECT_TRUE(QFileInfo::exists(part));

    // Killed, the download leaves its files behind; the waiting command takes them away.
    slow.kill();
    ASSERT_TRUE(slow.waitForFinished(10000));
    ASSERT_TRUE(waiting.waitForFinished(30000));
    EXPECT_EQ(waiting.exitCode(), 0) << waiting.readAllStandardError().toStdString();
    EXPECT_TRUE(
        QString::fromUtf8(waiting.readAllStandardError())
            .contains(u"Another copy of Pochetto is writing into the folder %1 (it holds the lock file "
                      u"%2): waiting for it to finish."_s.arg(data, folders.path(u".pochetto.lock"))));
    EXPECT_FALSE(QFileInfo::exists(part));
    EXPECT_FALSE(QFileInfo::exists(folders.catalogueArchive()));
    EXPECT_TRUE(QFileInfo::exists(folders.moviesFolder() + u".pochetto-notes.part"_s));
    EXPECT_TRUE(QFileInfo::exists(folders.moviesFolder() + u"WAIT.film"_s));
}

TEST_F(CatalogueCommandTest, ALockFileThatIsNoFileIsRefusedAtOnce)
{
    const AppFolders folders(data);
    const QString lockFile = folders.path(u".pochetto.lock");
    // The lock file's path is made a FIFO. The program refuses it at once instead of blocking on
    // it, and writes no film.
    ASSERT_EQ(::mkfifo(QFile::encodeName(lockFile).constData(), 0600), 0);
    const QString source = dir.filePath(u"TUBE.film"_s);
    write(source, "Tube\r\n");
    const auto r = run({u"import-film"_s, source});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.trimmed(),
              u"import-film: The lock file %1 is not a regular file (a pipe, a device, a folder "
              u"or a link): nothing was written. Remove it, then try again."_s.arg(lockFile));
    EXPECT_FALSE(QFileInfo::exists(folders.moviesFolder() + u"TUBE.film"_s));
}

TEST_F(CatalogueCommandTest, TwoImportsOfOneFilmAtOnceGiveOneFile)
{
    ASSERT_EQ(run({u"film"_s, u"list"_s}).status, 0);
    for (int round = 0; round < 3; ++round) {
        QList<std::shared_ptr<QProcess>> runs;
        // name is a copy, so appending the round number leaves the list alone. The folder name
        // carries the number twice: round 1 gives the folder "Same11" holding "Same1.film".
        for (QString name : {u"Same"_s, u"SAME"_s, u"same"_s}) {
            name += QString::number(round);
            const QString folder = dir.filePath(name + QString::number(round));
            QDir().mkpath(folder);
            write(folder + u'/' + name + u".film"_s, name.toLatin1() + "\r\n");
            runs << std::make_shared<QProcess>();
            // The three imports start together, and their names differ only in case.
            startRun(*runs.last(), {u"import-film"_s, folder + u'/' + name + u".film"_s, u"--yes"_s});
        }
        for (const auto& p : runs) {
            ASSERT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        }
        // QDir name filters ignore case unless QDir::CaseSensitive is given, so this count covers
        // all three spellings. Exactly one file must remain.
        EXPECT_EQ(QDir(data + u"/movies"_s).entryList({u"same%1.film"_s.arg(round)}, QDir::Files).size(), 1)
            << round;
    }
}

}  // namespace
