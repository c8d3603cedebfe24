// The catalogue update, the film download and the two imports, against a loopback service that
// serves real archives, in a real program folder.
#include "catalogue/catalogue_lists.h"
#include "catalogue/catalogue_transfers.h"
#include "catalogue/zip_extraction.h"
#include "core/cp1252.h"
#include "core/sites.h"
#include "core/web_fetch.h"
#include "support/file_size_limit.h"
#include "support/loopback_server.h"
#include "support/program_fixture.h"
#include "support/read_only_folder.h"
#include "support/scripted_prompts.h"
#include "support/test_zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>

#include <QProcess>
#include <QThread>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Readable failures for names and lists of names.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// Every file below `root` with what it holds.
std::map<QString, QByteArray> contentsBelow(const QString& root)
{
    // Keys are paths relative to `root` and values are whole contents, so two snapshots compare
    // equal only when the same files hold the same bytes. The map keeps keys sorted, so a failure
    // prints both sides in the same order.
    std::map<QString, QByteArray> found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is still recorded, under a marker, instead of being
        // skipped, so it still counts when two snapshots are compared.
        found[QDir(root).relativeFilePath(file.fileName())] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return found;
}

// Every file below `root`, relative to it, sorted; the settings and their key left out.
QStringList filesBelow(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(root).relativeFilePath(it.next());
        // The whole relative path is compared, so only a `key` or `settings.ini` lying directly in
        // `root` is left out; a file of either name in a subfolder is still listed.
        if (file != u"key" && file != u"settings.ini") {
            found << file;
        }
    }
    // The sort is case-sensitive, so upper case comes first. For example "ZIP/ALIEN.zip" sorts
    // before "covers/ALIEN.JPG", and the expected lists in the tests are written in that order.
    found.sort();
    return found;
}

// Bytes that no compression makes smaller.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run. `fillRange` fills `size / 4` words, so
    // only a size that is a multiple of four is filled to its end; the callers pass 400 and 8192.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Serves whatever `serve` has set for each target from a loopback HTTP service, and records every
// target asked for. It also builds the archives the tests send and reads back the lists after each
// transfer.
class CatalogueTransfersTest : public ProgramFixture
{
protected:
    CatalogueTransfersTest()
    {
        // The expected messages in every test are French, so this language must be chosen before
        // any transfer builds a message.
        texts.choisirLangue(u"FR"_s);
        // Every GET reaches this handler. An unknown target gets a 404 with an empty body; a known
        // one gets its bytes with status 200.
        server.http().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            int status = 404;
            {
                // The lock covers only the record and the lookup, not the waiting further down, so
                // `serve` and `requested` on the test thread are never held up by a stalled
                // answer.
                std::lock_guard lock(mutex);
                requests.push_back(QString::fromStdString(req.target));
                const auto it = answers.find(req.target);
                if (it != answers.end()) {
                    body = it->second;
                    status = 200;
                }
            }
            // The body "stall" is a marker, not content: the handler waits until the server is
            // released, so the client's time-out runs out before any byte arrives.
            if (body == "stall") {
                server.waitUntilReleased();
            }
            res.status = status;
            // The length announced is the whole body, but only half is sent. For a 1000-byte
            // archive, 500 bytes go out and the client keeps waiting for the other 500.
            if (status == 200 && halfWay.count(req.target)) {
                // Half the archive, then silence: the client waits in the middle of its transfer.
                res.set_content_provider(
                    body.size(), "application/zip",
                    [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        // The provider is first called at offset zero. It writes the first half
                        // and returns true so that it is called again; `halfSent` tells the test
                        // thread that the transfer is now in its middle.
                        if (offset == 0) {
                            sink.write(body.data(), body.size() / 2);
                            halfSent = true;
                            return true;
                        }
                        // On the second call it blocks until release, then returns false, which
                        // ends the response short of its announced length.
                        server.waitUntilReleased();
                        return false;
                    });
                return;
            }
            res.set_content(body, "application/zip");
        });
        server.start();
        // The catalogue site points at the port chosen when the server started, so this write has
        // to follow `start`.
        store.write(keys::SiteCatalogue, u"http://127.0.0.1:%1"_s.arg(server.port()));
    }

    // A later call for the same target replaces the earlier answer. `toStdString` keeps the whole
    // size, so archives with zero bytes pass whole.
    void serve(const std::string& target, const QByteArray& bytes)
    {
        std::lock_guard lock(mutex);
        answers[target] = bytes.toStdString();
    }
    // The copy is taken under the lock, because the server's threads append to the list. Targets
    // appear as sent, percent coding included, such as "/getzip.html/LE%20SEPTIEME%20SCEAU.zip".
    QStringList requested()
    {
        std::lock_guard lock(mutex);
        return requests;
    }
    void catalogue(const QStringList& lines)
    {
        // Lines are joined with CRLF, given a final CRLF and coded in cp1252. The tests always
        // pass a header line first, and their expectations never show it among the entries.
        tmp.write(u"movies.txt"_s, toCp1252(lines.join(u"\r\n"_s) + u"\r\n"_s));
    }
    // A film archive as the service makes it: film file, picture and notice.
    QByteArray filmArchive(const QString& name, const QByteArray& picture = QByteArray(600, 'J'),
                           bool storedPicture = true)
    {
        // `made.zip` is removed first so that `makeZip` starts from no file. Passing false for the
        // picture lets it be compressed, which the write-limit download test uses so that a block
        // of zeros packs small.
        const QString path = work.filePath(u"made.zip"_s);
        QFile::remove(path);
        const QByteArray n = name.toUtf8();
        makeZip(path, {zipFile(n + ".film", "Titre\r\nRéalisateur\r\n", true),
                       zipFile(n + ".JPG", picture, storedPicture), zipFile("(c).txt", "Moviecovers", true)});
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // `zeroRuns` adds members given only by name and size. The 65 MiB `movies.txt` of the refusal
    // cases is one of them.
    QByteArray zipBytes(const std::vector<ZipMember>& members,
                        const std::vector<std::pair<QByteArray, zip_uint64_t>>& zeroRuns = {})
    {
        const QString path = work.filePath(u"any.zip"_s);
        QFile::remove(path);
        makeZip(path, members, zeroRuns);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // A catalogue archive of exactly `size` bytes holding movies.txt with `lines`.
    QByteArray catalogueArchive(const QStringList& lines, qsizetype size = -1,
                                const QByteArray& member = "movies.txt")
    {
        // The padding relies on the stored member growing byte for byte with its text. For a
        // target of 2000 bytes whose first archive came out at 150, 1850 spaces are appended and
        // the second archive is 2000 bytes. The second attempt is not checked.
        QByteArray text = toCp1252(lines.join(u"\r\n"_s) + u"\r\n"_s);
        const QString path = work.filePath(u"list.zip"_s);
        for (int attempt = 0; attempt < 2; ++attempt) {
            QFile::remove(path);
            makeZip(path, {zipFile(member, text, true)});
            const qsizetype made = QFileInfo(path).size();
            if (size < 0 || made == size) {
                break;
            }
            text += QByteArray(size - made, ' ');  // trailing blanks: trimmed away
        }
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // What the fetch itself says of the service's answer at `target`: the reason a failure carries.
    QString fetchSays(const QString& target)
    {
        // The expected message is built from the fetch's own description of the failure, so the
        // tests do not depend on its wording for a 404 or an over-limit answer. Each call adds one
        // more request to the record.
        const FetchResult r =
            WebFetch(store, texts, QNetworkProxy::NoProxy).fetch(catalogueSite(store) + target);
        return r.error ? r.error->description : QString();
    }
    CatalogueContext context()
    {
        // `NoProxy` sends every fetch straight to the loopback server. The proxy test replaces it
        // with a proxy of its own.
        return {folders, store, texts, user, zip, feedback, QNetworkProxy::NoProxy};
    }
    QStringList listTexts(int which) const
    {
        QStringList out;
        for (const CatalogueEntry& e : lists.list(which).entries()) {
            // Each entry is written as "icon|key|text", for example "2|LE TITREA|TITRE (LE)". In
            // the expectations, 2 marks a film whose file is in `movies/` and 1 a film without
            // one; 0, 1 and 2 are the complete, downloaded and results lists.
            out << u"%1|%2|%3"_s.arg(e.icon).arg(e.key, e.text);
        }
        return out;
    }
    void selectText(int which, const QString& text)
    {
        // The first row showing `text` is selected and its menu prepared before a download, in
        // that order. If there is no such row, `FAIL` marks the test failed and returns from this
        // helper only; the caller goes on.
        const CatalogueModel& m = lists.list(which);
        for (int row = 0; row < m.size(); ++row) {
            if (m.at(row).text == text) {
                lists.select(which, row);
                lists.prepareMenu(which);
                return;
            }
        }
        FAIL() << "no entry " << text.toStdString();
    }

    // A scratch folder outside the program folder, for archives being built and for the files that
    // imports pick. It must stay empty when hostile names are refused.
    QTemporaryDir work;
    ScriptedPrompts user;
    // Built after `user`, which it takes; members are built in declaration order. The tests later
    // swap a fresh record into `user` instead of replacing the object.
    ZipExtractor zip{folders, user};
    TransferFeedback feedback;
    CatalogueLists lists;
    std::mutex mutex;
    std::map<std::string, std::string> answers;
    std::set<std::string> halfWay;  // answered with half their body, then nothing more
    // Written by a server thread and read by the polling loop of the kill test, hence atomic. It
    // is never reset.
    std::atomic<bool> halfSent{false};
    QStringList requests;
    // Members are destroyed in reverse order, so the server and its handler threads stop before
    // the maps, the set and the mutex they use go away.
    LoopbackServer server;  // last, so that it stops first
};

TEST_F(CatalogueTransfersTest, UpdateReplacesTheCatalogueAndReloadsTheLists)
{
    // `OLD` and `GONE` must be gone afterwards, and `movies/ALIEN.film` makes `ALIEN` show icon 2
    // in the new list.
    catalogue({u"OLD"_s, u"GONE"_s});
    tmp.write(u"movies/ALIEN.film"_s, "Alien\r\n");
    const QStringList lines{u"HEADER"_s, u"ALIEN"_s, u"BRAZIL"_s, u"TITRE (LE)"_s};
    // The update runs twice, with 2000 bytes and then 300 bytes, the smallest size accepted; 299
    // bytes are refused in the failure test.
    for (qsizetype size : {qsizetype(2000), qsizetype(300)}) {
        SCOPED_TRACE(size);
        serve("/DATA/movies.zip", catalogueArchive(lines, size));
        const TransferOutcome r = TelechargerMovieTxt(context(), lists);
        EXPECT_EQ(r.kind, TransferOutcome::Done) << r.reason.toStdString();
        EXPECT_EQ(listTexts(0),
                  (QStringList{u"2|ALIENA|ALIEN"_s, u"1|BRAZILA|BRAZIL"_s, u"1|LE TITREA|TITRE (LE)"_s}));
        EXPECT_EQ(listTexts(1), QStringList{u"2|ALIENA|ALIEN"_s});
        // Neither the fetched archive nor a backup of the old catalogue stays behind after a
        // successful update.
        EXPECT_EQ(filesBelow(tmp.path({})), (QStringList{u"movies.txt"_s, u"movies/ALIEN.film"_s}));
        EXPECT_TRUE(user.shown().empty());
    }
    EXPECT_EQ(requested().first(), u"/DATA/movies.zip"_s);
}

TEST_F(CatalogueTransfersTest, UpdateTakesOnlyTheCatalogueFromTheArchive)
{
    // The user's own `movies/movies.txt` is snapshotted with the rest of `movies/` to prove that
    // the update writes nowhere but the root catalogue.
    catalogue({u"OLD"_s, u"GONE"_s});
    tmp.write(u"movies/ALIEN.film"_s, "Alien\r\n");
    tmp.write(u"movies/movies.txt"_s, "a file of the user's");
    const std::map<QString, QByteArray> before = contentsBelow(tmp.path(u"movies"_s));
    const QByteArray list = toCp1252(u"HEADER\r\nALIEN\r\nBRAZIL\r\n"_s);
    // The catalogue under any case of its name; whatever else the archive holds stays out.
    serve("/DATA/movies.zip",
          zipBytes({zipFile("ALIEN.film", "theirs"), zipFile("(c).txt", "Moviecovers"),
                    zipFile("sub/movies.txt", "not the catalogue"), zipFile("MOVIES.TXT", list),
                    zipFile("../escape.txt", "out"), zipFile("notice.bin", noise(400), true)}));
    const TransferOutcome r = TelechargerMovieTxt(context(), lists);
    ASSERT_EQ(r.kind, TransferOutcome::Done) << r.reason.toStdString();
    // Only the root `MOVIES.TXT` is taken, written under the name `movies.txt`. `sub/movies.txt`,
    // the escaping name, and the archive's own `ALIEN.film` ("theirs") are all left out.
    EXPECT_EQ(r.written, QStringList{u"movies.txt"_s});
    EXPECT_EQ(tmp.read(u"movies.txt"_s), list);
    EXPECT_EQ(contentsBelow(tmp.path(u"movies"_s)), before);
    EXPECT_EQ(filesBelow(tmp.path({})),
              (QStringList{u"movies.txt"_s, u"movies/ALIEN.film"_s, u"movies/movies.txt"_s}));
    EXPECT_EQ(listTexts(0), (QStringList{u"2|ALIENA|ALIEN"_s, u"1|BRAZILA|BRAZIL"_s}));
    EXPECT_TRUE(user.shown().empty());
}

TEST_F(CatalogueTransfersTest, FailedUpdatesSayWhyAndLeaveTheCatalogueAndMoviesAsTheyWere)
{
    // A 0.5 s time-out keeps the "silence" case short, and a 4000000-byte cap makes the
    // 5000000-byte answer overrun it.
    store.write(keys::WebTimeoutSeconds, u"0.5"_s);
    store.write(keys::WebMaxBytes, u"4000000"_s);
    const QByteArray old = toCp1252(u"HEADER\r\nANCIEN\r\n"_s);
    tmp.write(u"movies/ALIEN.film"_s, "Alien\r\n");
    tmp.write(u"movies/movies.txt"_s, "a file of the user's");
    const std::map<QString, QByteArray> moviesBefore = contentsBelow(tmp.path(u"movies"_s));
    const QString failed = u"La mise à jour de la liste a échoué !!!  \n"_s;
    // What to try, after why; a time-out already says it.
    const QString later = u'\n' + texts.extra(i18n::Extra::TryServiceLater);
    // `whole` is 2000 bytes, so its first 1000 bytes make an archive cut short. `padding` is
    // stored noise that lifts small archives above the 300-byte minimum, so they fail for their
    // own reason and not for their size.
    const QByteArray whole = catalogueArchive({u"H"_s, u"X"_s}, 2000);
    const ZipMember padding = zipFile("notice.bin", noise(400), true);
    const struct
    {
        const char* name;
        QByteArray answer;  // empty: nothing served (404)
        QString told;       // empty: the failure message, what the fetch itself said, what to try
    } cases[] = {
        {"not found", {}, {}},
        {"an answer past the fetch's limit", QByteArray(5000000, 'x'), {}},
        {"299 bytes", catalogueArchive({u"H"_s, u"X"_s}, 299),
         failed + u"Le serveur n'a envoyé que 299 octets, trop peu pour une archive."_s + later},
        {"300 bytes that are no archive", QByteArray(300, 'x'),
         failed + u"Le fichier n'est pas une archive ZIP."_s + later},
        {"an archive cut short", whole.left(1000),
         failed + u"L'archive est endommagée ou incomplète."_s + later},
        {"an archive without movies.txt",
         zipBytes({zipFile("movies/movies.txt", "H\r\nX\r\n"), zipFile("ALIEN.film", "theirs"), padding}),
         failed + u"L'archive ne contient pas de movies.txt."_s + later},
        {"a catalogue past 64 MiB", zipBytes({padding}, {{"movies.txt", zip_uint64_t(65) << 20}}),
         failed + u"movies.txt a été refusé dans l'archive : plus de 64 Mio"_s + later},
        {"a catalogue that is a link", zipBytes({zipLink("movies.txt", "/etc/passwd"), padding}),
         failed +
             u"movies.txt a été refusé dans l'archive : c'est un lien ou un fichier spécial, ou son nom "
             u"n'est pas permis ici"_s +
             later},
        {"silence", "stall",
         u"Le serveur n'a pas répondu pendant 0.5 secondes : le transfert a été interrompu.\n"
         "Veuillez recommencer plus tard ! "_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the old catalogue and lists loaded from it, so no case can
        // pass on what the previous one left behind.
        tmp.write(u"movies.txt"_s, old);
        lists.ChargerMovieCovers(folders);
        {
            std::lock_guard lock(mutex);
            // With the answers cleared, a case without bytes gets a 404.
            answers.clear();
        }
        if (!c.answer.isEmpty()) {
            serve("/DATA/movies.zip", c.answer);
        }
        // The expected text is computed before the update. For "silence" it is given outright,
        // because calling `fetchSays` on a stalled target would itself wait out the time-out; a
        // time-out message stands alone, with neither the failure line nor the advice.
        const QString told = c.told.isEmpty() ? failed + fetchSays(u"/DATA/movies.zip"_s) + later : c.told;
        // Proves that `fetchSays` returned a reason, so an empty description cannot make the
        // expected text match too easily.
        ASSERT_GT(told.size(), failed.size());
        ScriptedPrompts fresh;
        // Swapping in an empty `ScriptedPrompts` makes `user.texts()` hold only what this case
        // shows.
        std::swap(user, fresh);
        const TransferOutcome r = TelechargerMovieTxt(context(), lists);
        EXPECT_EQ(r.kind, TransferOutcome::Failed);
        EXPECT_FALSE(r.reason.isEmpty());
        EXPECT_EQ(user.texts(), QStringList{told}) << user.texts().join(u'|').toStdString();
        EXPECT_EQ(tmp.read(u"movies.txt"_s), old);
        EXPECT_EQ(filesBelow(tmp.path({})),
                  (QStringList{u"movies.txt"_s, u"movies/ALIEN.film"_s, u"movies/movies.txt"_s}));
        EXPECT_EQ(contentsBelow(tmp.path(u"movies"_s)), moviesBefore);
        // The lists still show the old catalogue's single entry; a failed update does not reload
        // them from anything else.
        EXPECT_EQ(listTexts(0), QStringList{u"1|ANCIENA|ANCIEN"_s});
    }
}

// A catalogue file that would block the program (a FIFO), flood it (a device) or fill its memory
// (a gigabyte) is refused at once, with one line that says why; the lists stay empty.
TEST_F(CatalogueTransfersTest, CatalogueFilesThatCannotBeReadAreRefusedAtOnce)
{
    const QString list = tmp.path(u"movies.txt"_s);
    const QString refused = u"Le fichier catalogue "_s + list + u" ne peut pas être lu : "_s;
    const QString special =
        u"ce n'est pas un fichier ordinaire (c'est un dossier, un tube, un périphérique ou une socket)"_s;
    const struct
    {
        const char* name;
        std::function<void()> make;
        QString why;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0); }, special},
        {"a link to a device", [&] { ASSERT_TRUE(QFile::link(u"/dev/zero"_s, list)); }, special},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(list)); }, special},
        {"a gigabyte",
         [&] {
             // Three bytes are written, then the file is extended to 2^30 bytes. It must be
             // refused for its size alone, before anything is read.
             ASSERT_EQ(::truncate(QFile::encodeName(tmp.write(u"movies.txt"_s, "H\r\n")).constData(),
                                  off_t(1) << 30),
                       0);
         },
         u"plus de 64 Mio"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good catalogue is loaded first so the lists hold one entry. Their emptiness afterwards
        // then shows that the refusal cleared them, not that they were never filled.
        catalogue({u"HEADER"_s, u"ALIEN"_s});
        chargerListes(context(), lists);
        ASSERT_EQ(listTexts(0).size(), 1);
        // Both a file remove and a folder remove are tried, since one case leaves a folder. On the
        // device case, `remove` deletes the link, not the device.
        QFile::remove(list);
        QDir().rmdir(list);
        c.make();
        ScriptedPrompts fresh;
        std::swap(user, fresh);
        chargerListes(context(), lists);
        EXPECT_EQ(user.texts(), QStringList{refused + c.why});
        EXPECT_TRUE(listTexts(0).isEmpty());
        EXPECT_TRUE(listTexts(1).isEmpty());
        QFile::remove(list);
        QDir().rmdir(list);
    }
}

// Every size that the disk refuses: the archive fetched, the backup, the new catalogue.
TEST_F(CatalogueTransfersTest, AnUpdateThatCannotWriteKeepsTheOldCatalogueAndSaysWhy)
{
    // Each transfer runs while a `FileSizeLimit` object lives; the test relies on it making writes
    // past 4096 bytes fail.
    constexpr rlim_t kLimit = 4096;
    const QByteArray smallOld = toCp1252(u"HEADER\r\nANCIEN\r\n"_s);
    const QByteArray largeOld = smallOld + QByteArray(2 * kLimit, ' ');
    QByteArray largeNew = "HEADER\r\n";
    // Adds "FILM i" lines until the text is at least 12288 bytes, three times the limit. Its
    // repeated lines pack into an archive under the limit, so only the extracted catalogue is too
    // large.
    for (int i = 0; largeNew.size() < qsizetype(3 * kLimit); ++i) {
        largeNew += "FILM " + QByteArray::number(i) + "\r\n";
    }
    const QByteArray incompressible = noise(2 * kLimit);
    const struct
    {
        const char* what;
        QByteArray old;
        QByteArray archive;
        QString unwritten;
    } cases[] = {
        {"the archive", smallOld,
         zipBytes(
             {zipFile("movies.txt", "HEADER\r\nNOUVEAU\r\n"), zipFile("notice.bin", incompressible, true)}),
         tmp.path(u"movies.zip"_s)},
        {"the new catalogue", smallOld, zipBytes({zipFile("movies.txt", largeNew)}),
         tmp.path(u"movies.txt"_s)},
        {"the backup, then the new catalogue", largeOld, zipBytes({zipFile("movies.txt", largeNew)}),
         tmp.path(u"movies.txt"_s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the archive of the first case is too large itself.
        ASSERT_EQ(c.archive.size() > qsizetype(kLimit), c.unwritten.endsWith(u"movies.zip"_s));
        // This write happens with no limit in force; `largeOld` is over 8192 bytes, which is why
        // the limit's scope ends before the next case.
        tmp.write(u"movies.txt"_s, c.old);
        lists.ChargerMovieCovers(folders);
        const QStringList before = listTexts(CatalogueLists::Complete);
        serve("/DATA/movies.zip", c.archive);
        ScriptedPrompts fresh;
        std::swap(user, fresh);
        TransferOutcome r;
        {
            const FileSizeLimit full(kLimit);
            r = TelechargerMovieTxt(context(), lists);
        }
        EXPECT_EQ(r.kind, TransferOutcome::Failed);
        ASSERT_EQ(user.texts().size(), 1);
        const QString told = user.texts().first();
        const QString expected = u"La mise à jour de la liste a échoué !!!  \n"_s +
                                 texts.extra(i18n::Extra::FileNotWritten).arg(c.unwritten, QString());
        EXPECT_TRUE(told.startsWith(expected) && told.size() > expected.size()) << told.toStdString();
        EXPECT_TRUE(told.endsWith(u'\n' + texts.extra(i18n::Extra::TryDisk))) << told.toStdString();
        EXPECT_EQ(tmp.read(u"movies.txt"_s), c.old);
        // Nothing half written, under its own name or any other.
        EXPECT_EQ(filesBelow(tmp.path({})), QStringList{u"movies.txt"_s});
        EXPECT_EQ(listTexts(CatalogueLists::Complete), before);
    }
}

// The real program, killed at a moment chosen by what the test sees: the fetch half done (the server
// stops in the middle of the archive), or the new catalogue on its way into place (a catalogue
// large enough for its extraction to take a while, seen from the file it is written into).
// The files of an update another copy is running are not leftovers: they are put back only once
// no copy holds the program folder.
TEST_F(CatalogueTransfersTest, AnUpdateInProgressIsNotUndoneByAnotherCopysStart)
{
    // The files are laid out as an update in progress leaves them: the new catalogue in place, the
    // old one as `movies.tmp`, and part of an archive.
    tmp.write(u"movies.txt"_s, "HEADER\r\nNOUVEAU\r\n");
    tmp.write(u"movies.tmp"_s, "HEADER\r\nANCIEN\r\n");
    tmp.write(u"movies.zip"_s, "half an archive");
    {
        QLockFile other(folders.path(u".pochetto.lock"));
        // `tryLock(0)` takes the program folder's lock at once, standing for another running copy.
        // While it is held, restoring must return false and touch nothing.
        ASSERT_TRUE(other.tryLock(0));
        EXPECT_FALSE(restoreInterruptedUpdate(folders));
        EXPECT_EQ(tmp.read(u"movies.txt"_s), "HEADER\r\nNOUVEAU\r\n");
        EXPECT_TRUE(QFileInfo::exists(tmp.path(u"movies.zip"_s)));
        EXPECT_TRUE(QFileInfo::exists(tmp.path(u"movies.tmp"_s)));
    }
    // With the lock released at the end of the scope, the backup goes back into `movies.txt` and
    // the archive is removed.
    EXPECT_TRUE(restoreInterruptedUpdate(folders));
    EXPECT_EQ(tmp.read(u"movies.txt"_s), "HEADER\r\nANCIEN\r\n");
    EXPECT_FALSE(QFileInfo::exists(tmp.path(u"movies.zip"_s)));
}

TEST_F(CatalogueTransfersTest, AnUpdateKilledHalfWayLeavesAWholeCatalogueThatTheNextStartPutsBack)
{
    const QByteArray old = toCp1252(u"HEADER\r\nANCIEN\r\n"_s);
    // About 48 MiB of spaces, below the 64 MiB catalogue limit, packs into a small archive but
    // takes long enough to extract for the polling loop to see its `.part` file.
    const QByteArray fresh = "HEADER\r\nNOUVEAU\r\n" + QByteArray(48 << 20, ' ') + "\r\n";
    const QByteArray archive = zipBytes({zipFile("movies.txt", fresh)});
    const auto extracting = [this] {
        return !QDir(tmp.path({})).entryList({u"*.part"_s}, QDir::Files | QDir::Hidden).isEmpty();
    };
    const struct
    {
        const char* what;
        bool stopHalfWay;
        std::function<bool()> reached;
    } points[] = {
        {"the archive half fetched", true, [this] { return halfSent.load(); }},
        {"the new catalogue going into place", false, extracting},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.what);
        tmp.write(u"movies.txt"_s, old);
        serve("/DATA/movies.zip", archive);
        {
            std::lock_guard lock(mutex);
            // Only the first point has the server stop in the middle of the archive; the second
            // gets the whole archive.
            halfWay = point.stopHalfWay ? std::set<std::string>{"/DATA/movies.zip"} : std::set<std::string>{};
        }
        QProcess update;
        update.start(QString::fromUtf8(POCHETTO_EXE),
                     {u"--data-dir"_s, folders.programFolder(), u"--settings"_s, store.fileName(),
                      u"catalogue"_s, u"update"_s});
        ASSERT_TRUE(update.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // Polls every 200 µs, for up to 60 s, until the chosen point is reached or the program
        // ends on its own.
        while (!point.reached() && update.state() == QProcess::Running && waited.elapsed() < 60000) {
            QThread::usleep(200);
        }
        ASSERT_TRUE(point.reached()) << "the update ended first: "
                                     << update.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(update.processId()), SIGKILL);
        update.waitForFinished();

        // Killed there, the program leaves a catalogue that is whole, old or new, and a whole backup.
        const QByteArray left = tmp.read(u"movies.txt"_s);
        // Only the first 40 bytes are printed, because the new catalogue is about 48 MiB.
        EXPECT_TRUE(left == old || left == fresh) << left.left(40).toStdString();
        const bool unfinished = QFileInfo::exists(tmp.path(u"movies.tmp"_s));
        if (unfinished) {
            EXPECT_EQ(tmp.read(u"movies.tmp"_s), old);
        }
        if (point.stopHalfWay) {
            // When killed during the fetch, a backup must already exist, so it is taken before any
            // byte arrives.
            EXPECT_TRUE(unfinished);
        }

        // The next start finds the backup and puts it back: the update did not happen.
        QProcess list;
        list.start(QString::fromUtf8(POCHETTO_EXE),
                   {u"--data-dir"_s, folders.programFolder(), u"--settings"_s, store.fileName(),
                    u"catalogue"_s, u"list"_s});
        ASSERT_TRUE(list.waitForFinished(60000));
        EXPECT_EQ(list.exitCode(), 0) << list.readAllStandardError().toStdString();
        const QByteArray now = tmp.read(u"movies.txt"_s);
        // The `list` command restores the backup if one was left; otherwise the catalogue stays as
        // the killed program left it.
        EXPECT_TRUE(now == (unfinished ? old : left));
        EXPECT_EQ(list.readAllStandardOutput(),
                  now == old ? "1\tANCIENA\tANCIEN\n" : "1\tNOUVEAUA\tNOUVEAU\n");
        for (const QString& scratch : {u"movies.tmp"_s, u"movies.zip"_s, u"movies/movies.txt"_s}) {
            EXPECT_FALSE(QFileInfo::exists(tmp.path(scratch))) << scratch.toStdString();
        }
    }
}

TEST_F(CatalogueTransfersTest, DownloadRequestsTheCodedNameAndFilesTheArchive)
{
    catalogue(
        {u"HEADER"_s, u"SEPTIEME SCEAU (LE)"_s, u"TOM %26 JERRY"_s, u"A %26 B %26 C"_s, u"N%b0 5 %2b 1"_s});
    lists.ChargerMovieCovers(folders);
    const struct
    {
        QString displayed;
        std::string target;
        QString name;
    } cases[] = {
        {u"SEPTIEME SCEAU (LE)"_s, "/getzip.html/LE%20SEPTIEME%20SCEAU.zip", u"LE SEPTIEME SCEAU"_s},
        {u"TOM %26 JERRY"_s, "/getzip.html/TOM%20&%20JERRY.zip", u"TOM & JERRY"_s},
        {u"A %26 B %26 C"_s, "/getzip.html/A%20&%20B%20%26%20C.zip", u"A & B %26 C"_s},
        {u"N%b0 5 %2b 1"_s, "/getzip.html/N%C2%B0%205%20+%201.zip", u"N° 5 + 1"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        serve(c.target, filmArchive(c.name));
        selectText(CatalogueLists::Complete, c.displayed);
        const TransferOutcome r = TelechargerMovie(context(), lists, c.displayed);
        ASSERT_EQ(r.kind, TransferOutcome::Done) << r.reason.toStdString();
        EXPECT_EQ(requested().last().toStdString(), c.target);
        // The film lands in `movies/`, the picture in `covers/` and the archive in `ZIP/`, all
        // under the decoded name.
        EXPECT_EQ(r.written,
                  (QStringList{u"movies/"_s + c.name + u".film"_s, u"covers/"_s + c.name + u".JPG"_s,
                               u"ZIP/"_s + c.name + u".zip"_s}));
        for (const QString& file : r.written) {
            EXPECT_TRUE(QFileInfo::exists(tmp.path(file))) << file.toStdString();
        }
        // The notice is not kept, the picture is not left in `movies/`, and no archive stays at
        // the root.
        EXPECT_FALSE(QFileInfo::exists(tmp.path(u"movies/(c).txt"_s)));
        EXPECT_FALSE(QFileInfo::exists(tmp.path(u"movies/"_s + c.name + u".JPG"_s)));
        EXPECT_FALSE(QFileInfo::exists(tmp.path(c.name + u".zip"_s)));
        const QString key = cleCatalogue(c.displayed);
        // The entry found by its key in the complete list now shows the downloaded icon, and the
        // downloaded list holds it.
        EXPECT_EQ(lists.list(CatalogueLists::Complete).at(lists.list(0).rowOf(key)).icon, kIconDownloaded);
        EXPECT_GE(lists.list(CatalogueLists::Downloaded).rowOf(key), 0);
    }
    EXPECT_TRUE(user.shown().empty());
    EXPECT_EQ(listTexts(1).size(), 4);

    // Already there: nothing is asked of the service.
    const qsizetype before = requested().size();
    selectText(CatalogueLists::Complete, u"SEPTIEME SCEAU (LE)"_s);
    EXPECT_EQ(TelechargerMovie(context(), lists, u"SEPTIEME SCEAU (LE)"_s).kind,
              TransferOutcome::AlreadyThere);
    // A film whose file is present returns `AlreadyThere` without any request to the service.
    EXPECT_EQ(requested().size(), before);
    EXPECT_EQ(listTexts(1).size(), 4);
}

TEST_F(CatalogueTransfersTest, DownloadFromTheSearchResultsMarksEveryList)
{
    catalogue({u"HEADER"_s, u"ALIEN"_s, u"BRAZIL"_s});
    lists.ChargerMovieCovers(folders);
    // The results list holds only "BRAZIL"; a download from it must mark the complete and
    // downloaded lists as well.
    lists.rechercher(u"braz"_s, false);
    serve("/getzip.html/BRAZIL.zip", filmArchive(u"BRAZIL"_s));
    selectText(CatalogueLists::Results, u"BRAZIL"_s);
    ASSERT_EQ(TelechargerMovie(context(), lists, u"BRAZIL"_s).kind, TransferOutcome::Done);
    EXPECT_EQ(listTexts(0), (QStringList{u"1|ALIENA|ALIEN"_s, u"2|BRAZILA|BRAZIL"_s}));
    EXPECT_EQ(listTexts(1), QStringList{u"2|BRAZILA|BRAZIL"_s});
    EXPECT_EQ(listTexts(2), QStringList{u"2|BRAZILA|BRAZIL"_s});
}

TEST_F(CatalogueTransfersTest, FailedDownloadsSayWhyAndLeaveNothingBehind)
{
    // A 0.5 s time-out keeps the "SILENT" case short.
    store.write(keys::WebTimeoutSeconds, u"0.5"_s);
    const auto failed = [](const QString& name) {
        return u"Le téléchargement du fichier "_s + name + u".ZIP a échoué !!!  \n"_s;
    };
    const QString later = u'\n' + texts.extra(i18n::Extra::TryServiceLater);
    // What the service sends besides the film file: all of it goes again when the film is refused.
    const std::vector<ZipMember> rest = {zipFile("HUGE.JPG", QByteArray(600, 'J')),
                                         zipFile("(c).txt", "Moviecovers"), zipFolder("extra/"),
                                         zipFile("extra/verso.jpg", "verso")};
    // The escaping member comes last, so the members before it may already be written when it is
    // refused; all of them must go.
    std::vector<ZipMember> climbing = rest;
    climbing.push_back(zipFile("../escape.film", "out"));
    serve("/getzip.html/DAMAGED.zip", QByteArray(400, 'x'));
    serve("/getzip.html/SHORT.zip", filmArchive(u"SHORT"_s).left(299));
    serve("/getzip.html/SILENT.zip", "stall");
    // "HUGE.film" is 2 MiB, beyond the 1 MiB allowed for a film file.
    serve("/getzip.html/HUGE.zip", zipBytes(rest, {{"HUGE.film", zip_uint64_t(2) << 20}}));
    serve("/getzip.html/CLIMB.zip", zipBytes(climbing));
    const struct
    {
        QString name;
        QString told;  // empty: the failure message, what the fetch itself said, what to try
    } cases[] = {
        {u"MISSING"_s, {}},
        {u"SHORT"_s,
         failed(u"SHORT"_s) + u"Le serveur n'a envoyé que 299 octets, trop peu pour une archive."_s + later},
        {u"DAMAGED"_s, failed(u"DAMAGED"_s) + u"Le fichier n'est pas une archive ZIP."_s + later},
        {u"SILENT"_s, u"Le serveur n'a pas répondu pendant 0.5 secondes : le transfert a été interrompu.\n"
                      "Veuillez recommencer plus tard ! "_s},
        {u"HUGE"_s, failed(u"HUGE"_s) + u"HUGE.film a été refusé dans l'archive : plus de 1 Mio"_s + later},
        {u"CLIMB"_s, failed(u"CLIMB"_s) +
                         u"../escape.film a été refusé dans l'archive : c'est un lien ou un "
                         u"fichier spécial, ou son nom n'est pas permis ici"_s +
                         later},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // "MISSING" is not served, so its expected reason is the fetch's own description of the
        // 404.
        const QString told = c.told.isEmpty()
                                 ? failed(c.name) + fetchSays(u"/getzip.html/"_s + c.name + u".zip"_s) + later
                                 : c.told;
        ScriptedPrompts fresh;
        std::swap(user, fresh);
        const TransferOutcome r = TelechargerMovie(context(), lists, c.name);
        EXPECT_EQ(r.kind, TransferOutcome::Failed);
        EXPECT_EQ(user.texts(), QStringList{told}) << user.texts().join(u'|').toStdString();
        // No catalogue is written in this test, so nothing at all may remain below the program
        // folder. The check on `movies/` catches empty folders too, such as `extra/`.
        EXPECT_EQ(filesBelow(tmp.path({})), QStringList{});
        EXPECT_EQ(QDir(tmp.path(u"movies"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{});
    }
}

// Nothing listens at the service's address: the update and the download say so, and that the
// connection and the proxy are what to look at, in the words of the window the user reads.
TEST_F(CatalogueTransfersTest, ARefusedConnectionSaysToLookAtTheConnectionAndTheProxy)
{
    // `closedLoopbackPort` gives a port where nothing listens, so every connection is refused.
    store.write(keys::SiteCatalogue, u"http://127.0.0.1:%1"_s.arg(closedLoopbackPort()));
    catalogue({u"HEADER"_s, u"ALIEN"_s});
    lists.ChargerMovieCovers(folders);
    selectText(CatalogueLists::Complete, u"ALIEN"_s);
    const QString tryConnection = u"Vérifiez la connexion à Internet et, si vous passez par un proxy,\nses "
                                  u"réglages dans Options > Divers ... ; puis réessayez."_s;
    const QString refused = fetchSays(u"/DATA/movies.zip"_s);
    ASSERT_FALSE(refused.isEmpty());
    // After a refused connection the advice names the connection and the proxy settings, in place
    // of the advice to try the service later.
    const QStringList told[] = {
        {u"La mise à jour de la liste a échoué !!!  \n"_s + refused + u'\n' + tryConnection},
        {u"Le téléchargement du fichier ALIEN.ZIP a échoué !!!  \n"_s + refused + u'\n' + tryConnection},
    };
    ScriptedPrompts fresh;
    std::swap(user, fresh);
    EXPECT_EQ(TelechargerMovieTxt(context(), lists).kind, TransferOutcome::Failed);
    EXPECT_EQ(user.texts(), told[0]);
    ScriptedPrompts again;
    std::swap(user, again);
    EXPECT_EQ(TelechargerMovie(context(), lists, u"ALIEN"_s).kind, TransferOutcome::Failed);
    EXPECT_EQ(user.texts(), told[1]);
    // Neither failure may write anything; only the catalogue written before them remains.
    EXPECT_EQ(filesBelow(tmp.path({})), QStringList{u"movies.txt"_s});
}

TEST_F(CatalogueTransfersTest, ARefusedDownloadDoesNotStopTheNextOne)
{
    catalogue({u"HEADER"_s, u"ALIEN"_s});
    lists.ChargerMovieCovers(folders);
    selectText(CatalogueLists::Complete, u"ALIEN"_s);
    // The film comes first and is written; the member after it is refused, and takes the film along.
    serve("/getzip.html/ALIEN.zip",
          zipBytes({zipFile("ALIEN.film", "Alien\r\n"), zipFile("(c).txt", "Moviecovers")},
                   {{"ALIEN.JPG", zip_uint64_t(65) << 20}}));
    ScriptedPrompts refused;
    std::swap(user, refused);
    EXPECT_EQ(TelechargerMovie(context(), lists, u"ALIEN"_s).kind, TransferOutcome::Failed);
    EXPECT_EQ(user.texts(), QStringList{u"Le téléchargement du fichier ALIEN.ZIP a échoué !!!  \n"
                                        u"ALIEN.JPG a été refusé dans l'archive : plus de 64 Mio\n"_s +
                                        texts.extra(i18n::Extra::TryServiceLater)});
    EXPECT_EQ(filesBelow(tmp.path({})), QStringList{u"movies.txt"_s});
    // After the refusal `ALIEN` keeps icon 1; the film written on the way does not count as
    // downloaded.
    EXPECT_EQ(listTexts(CatalogueLists::Complete), QStringList{u"1|ALIENA|ALIEN"_s});

    // The new answer replaces the refused archive for the same target, and the second download
    // must succeed from scratch.
    serve("/getzip.html/ALIEN.zip", filmArchive(u"ALIEN"_s));
    const TransferOutcome r = TelechargerMovie(context(), lists, u"ALIEN"_s);
    ASSERT_EQ(r.kind, TransferOutcome::Done) << r.reason.toStdString();
    EXPECT_EQ(filesBelow(tmp.path({})), (QStringList{u"ZIP/ALIEN.zip"_s, u"covers/ALIEN.JPG"_s,
                                                     u"movies.txt"_s, u"movies/ALIEN.film"_s}));
    EXPECT_EQ(listTexts(CatalogueLists::Downloaded), QStringList{u"2|ALIENA|ALIEN"_s});
}

TEST_F(CatalogueTransfersTest, ADownloadThatCannotWriteKeepsThePreviousFilesAndSaysWhy)
{
    constexpr rlim_t kLimit = 4096;
    const QByteArray incompressible = noise(2 * kLimit);
    const struct
    {
        const char* what;
        QByteArray archive;
        QString unwritten;
        Prompts::Icon icon;
    } cases[] = {
        {"the archive fetched", filmArchive(u"ALIEN"_s, incompressible), tmp.path(u"ALIEN.zip"_s),
         Prompts::Icon::Information},
        // Zeros pack into a small archive and unpack past the limit.
        {"a member of the archive", filmArchive(u"ALIEN"_s, QByteArray(2 * kLimit, '\0'), false),
         tmp.path(u"movies/ALIEN.JPG"_s), Prompts::Icon::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What an earlier download left, and the user kept.
        tmp.write(u"covers/ALIEN.JPG"_s, "earlier picture");
        tmp.write(u"ZIP/ALIEN.zip"_s, "earlier archive");
        // Removing the film file each round keeps the download from returning `AlreadyThere`.
        QFile::remove(tmp.path(u"movies/ALIEN.film"_s));
        serve("/getzip.html/ALIEN.zip", c.archive);
        ScriptedPrompts fresh;
        std::swap(user, fresh);
        TransferOutcome r;
        {
            const FileSizeLimit full(kLimit);
            r = TelechargerMovie(context(), lists, u"ALIEN"_s);
        }
        EXPECT_EQ(r.kind, TransferOutcome::Failed);
        ASSERT_EQ(user.shown().size(), 1u);
        const QString expected = u"Le téléchargement du fichier ALIEN.ZIP a échoué !!!  \n"_s +
                                 texts.extra(i18n::Extra::FileNotWritten).arg(c.unwritten, QString());
        EXPECT_TRUE(user.texts().first().startsWith(expected)) << user.texts().first().toStdString();
        EXPECT_TRUE(user.texts().first().endsWith(u'\n' + texts.extra(i18n::Extra::TryDisk)));
        // A failure while fetching is shown with the information icon; one while extracting a
        // member is shown as critical.
        EXPECT_EQ(user.shown().front().icon, c.icon);
        EXPECT_EQ(tmp.read(u"covers/ALIEN.JPG"_s), "earlier picture");
        EXPECT_EQ(tmp.read(u"ZIP/ALIEN.zip"_s), "earlier archive");
        const QStringList files = filesBelow(tmp.path({}));
        EXPECT_FALSE(files.contains(u"ALIEN.zip"_s));
        EXPECT_FALSE(files.contains(u"movies/ALIEN.JPG"_s));
        // No partly written file may remain, under a `.part` name or the member's own.
        EXPECT_TRUE(files.filter(u".part"_s).isEmpty()) << files.join(u' ').toStdString();
    }
}

TEST_F(CatalogueTransfersTest, APictureThatCannotBeFiledStaysWhereItWas)
{
    catalogue({u"HEADER"_s, u"ALIEN"_s});
    lists.ChargerMovieCovers(folders);
    selectText(CatalogueLists::Complete, u"ALIEN"_s);
    serve("/getzip.html/ALIEN.zip", filmArchive(u"ALIEN"_s));
    tmp.write(u"covers/ALIEN.JPG"_s, "earlier picture");
    // The `ReadOnlyFolder` object makes `covers/` read-only while it lives. When the system cannot
    // make it so, `unavailable` gives the reason and the test is skipped.
    const ReadOnlyFolder covers(tmp.path(u"covers"_s));
    if (!covers.unavailable().isEmpty()) {
        GTEST_SKIP() << "no read-only folder here: " << covers.unavailable().toStdString();
    }
    const TransferOutcome r = TelechargerMovie(context(), lists, u"ALIEN"_s);
    // The film is there and shown so; the picture waits in movies/ instead of being lost.
    EXPECT_EQ(r.kind, TransferOutcome::Failed);
    // The outcome is `Failed`, yet the film and the filed archive count as written, and the film
    // is marked downloaded.
    EXPECT_EQ(r.written, (QStringList{u"movies/ALIEN.film"_s, u"ZIP/ALIEN.zip"_s}));
    // The picture that could not be moved stays in `movies/` with its 600 bytes.
    EXPECT_EQ(tmp.read(u"movies/ALIEN.JPG"_s), QByteArray(600, 'J'));
    EXPECT_EQ(tmp.read(u"covers/ALIEN.JPG"_s), "earlier picture");
    EXPECT_EQ(listTexts(CatalogueLists::Downloaded), QStringList{u"2|ALIENA|ALIEN"_s});
    ASSERT_EQ(user.texts().size(), 1);
    // The reason given is the system text for a read-only file system, followed by the disk
    // advice.
    EXPECT_EQ(user.texts().first(),
              texts.extra(i18n::Extra::FileNotWritten)
                      .arg(tmp.path(u"covers/ALIEN.JPG"_s), qt_error_string(EROFS)) +
                  u"\nLibérez de la place sur le disque ou vérifiez que ce dossier peut "
                  u"être écrit,\npuis réessayez."_s);
}

TEST_F(CatalogueTransfersTest, HostileNamesAreNeverFetchedNorWritten)
{
    // The names hold separators, ".." or their coded forms (%2f, %5c). Each must be refused before
    // any request is sent or any file is written.
    catalogue({u"HEADER"_s, u"../../EVIL"_s, u"A/B"_s, u"A\\B"_s, u".."_s, u"X%2f..%2fY"_s, u"..%5cZ"_s});
    lists.ChargerMovieCovers(folders);
    for (const CatalogueEntry& e : lists.list(CatalogueLists::Complete).entries()) {
        SCOPED_TRACE(e.text.toStdString());
        ScriptedPrompts fresh;
        std::swap(user, fresh);
        const TransferOutcome r = TelechargerMovie(context(), lists, e.text);
        EXPECT_EQ(r.kind, TransferOutcome::Failed);
        EXPECT_EQ(user.texts().size(), 1);
    }
    // No request reached the server, and neither the program folder nor the scratch folder holds
    // anything new.
    EXPECT_TRUE(requested().isEmpty());
    EXPECT_EQ(filesBelow(tmp.path({})), (QStringList{u"movies.txt"_s}));
    EXPECT_EQ(filesBelow(work.path()), QStringList{});
}

TEST_F(CatalogueTransfersTest, FetchesOfferTheProxyCredentialsOfTheSettings)
{
    std::atomic<int> authorised{0};
    std::atomic<int> anonymous{0};
    LoopbackServer proxy;
    const QByteArray archive = filmArchive(u"ALIEN"_s);
    proxy.http().Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        // The proxy accepts only Basic credentials equal to the settings' user and password
        // without their surrounding spaces. Anything else gets a 407 with a challenge.
        if (req.get_header_value("Proxy-Authorization") !=
            "Basic " + QByteArray("pochetto:s3cret").toBase64().toStdString()) {
            ++anonymous;
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"loopback\"");
            return;
        }
        ++authorised;
        res.set_content(archive.toStdString(), "application/zip");
    });
    proxy.start();
    // Nothing listens at the site: only the proxy answers.
    store.write(keys::SiteCatalogue, u"http://127.0.0.1:%1"_s.arg(closedLoopbackPort()));
    // The user name has spaces on both sides and the password a trailing one; the proxy expects
    // both trimmed.
    store.write(keys::ProxyUser, u"  pochetto "_s);
    ASSERT_TRUE(store.writeSecret(keys::ProxyPassword, u"s3cret "_s));
    CatalogueContext ctx = context();
    ctx.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, u"127.0.0.1"_s, static_cast<quint16>(proxy.port()));

    // With the setting at "0", no authorised request reaches the proxy and the download fails.
    // With "-1" one does, and the download succeeds.
    store.write(keys::ProxyUse, u"0"_s);
    EXPECT_EQ(TelechargerMovie(ctx, lists, u"ALIEN"_s).kind, TransferOutcome::Failed);
    EXPECT_EQ(authorised.load(), 0);
    store.write(keys::ProxyUse, u"-1"_s);
    EXPECT_EQ(TelechargerMovie(ctx, lists, u"ALIEN"_s).kind, TransferOutcome::Done);
    EXPECT_EQ(authorised.load(), 1);
}

TEST_F(CatalogueTransfersTest, ImportingAnArchiveFromDisk)
{
    catalogue({u"HEADER"_s, u"A%26B"_s});
    lists.ChargerMovieCovers(folders);
    const QByteArray bytes = filmArchive(u"A&B"_s);
    // The file's name carries `%26` while its members are named with "&"; the archive is filed
    // under "A&B".
    const QString file = work.filePath(u"A%26B.zip"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    user.pickFile(file);
    TransferOutcome r = importerZip(context(), lists);
    ASSERT_EQ(r.kind, TransferOutcome::Done) << r.reason.toStdString();
    EXPECT_EQ(r.written, (QStringList{u"movies/A&B.film"_s, u"covers/A&B.JPG"_s, u"ZIP/A&B.zip"_s}));
    EXPECT_EQ(filesBelow(tmp.path({})),
              (QStringList{u"ZIP/A&B.zip"_s, u"covers/A&B.JPG"_s, u"movies.txt"_s, u"movies/A&B.film"_s}));
    // The catalogue entry "A%26B" now shows the downloaded icon in both lists.
    EXPECT_EQ(listTexts(0), QStringList{u"2|A%26BA|A%26B"_s});
    EXPECT_EQ(listTexts(1), QStringList{u"2|A%26BA|A%26B"_s});
    EXPECT_EQ(user.texts(), QStringList{texts.message(20)});

    // The archive under its own name in ZIP/: the user is asked first.
    tmp.write(u"ZIP/a%26b.ZIP"_s, bytes);
    QFile::remove(tmp.path(u"movies/A&B.film"_s));
    user.answer(Prompts::Answer::No);
    // Answering No cancels the whole import; the film file removed just before is not brought
    // back.
    EXPECT_EQ(importerZip(context(), lists, file).kind, TransferOutcome::Cancelled);
    EXPECT_EQ(user.texts().last(), u"Le fichier A&B.zip existe déjà \rVoulez vous l'écraser ?"_s);
    EXPECT_FALSE(QFileInfo::exists(tmp.path(u"movies/A&B.film"_s)));
    user.answer(Prompts::Answer::Yes);
    EXPECT_EQ(importerZip(context(), lists, file).kind, TransferOutcome::Done);
    EXPECT_TRUE(QFileInfo::exists(tmp.path(u"movies/A&B.film"_s)));

    // A damaged archive: nothing happens, and the user is told why.
    const QString damaged = work.filePath(u"BAD.zip"_s);
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(500, 'x'));
    f.close();
    user.pickFile(damaged);
    const std::size_t shown = user.shown().size();
    r = importerZip(context(), lists);
    EXPECT_EQ(r.kind, TransferOutcome::Failed);
    // Two texts are shown: the title of the file dialog, then the failure.
    ASSERT_EQ(user.shown().size(), shown + 2);  // the file dialog's title, then the failure
    EXPECT_EQ(user.texts().last(),
              u"Décompression de BAD.zip a échoué !!!\nLe fichier n'est pas une archive ZIP."_s);
    EXPECT_EQ(listTexts(1), QStringList{u"2|A%26BA|A%26B"_s});

    // One member refused: the others it brought go too, as after a download.
    const QString refused = work.filePath(u"REFUSE.zip"_s);
    // The link member is refused, and the film and picture unpacked with it are removed, leaving
    // the folder as it was.
    makeZip(refused, {zipFile("REFUSE.film", "Refuse\r\n"), zipFile("REFUSE.JPG", QByteArray(500, 'J')),
                      zipLink("lien.film", "/etc/passwd")});
    const QStringList before = filesBelow(tmp.path({}));
    r = importerZip(context(), lists, refused);
    EXPECT_EQ(r.kind, TransferOutcome::Failed);
    EXPECT_EQ(filesBelow(tmp.path({})), before);

    // A dialog closed without a file cancels the import.
    user.pickFile(std::nullopt);
    EXPECT_EQ(importerZip(context(), lists).kind, TransferOutcome::Cancelled);
}

TEST_F(CatalogueTransfersTest, ImportingAFilmFileFromDisk)
{
    catalogue({u"HEADER"_s, u"N%b05"_s, u"X%25 %26 Y%2b"_s, u"ALIEN"_s});
    lists.ChargerMovieCovers(folders);
    const auto source = [&](const QString& name) {
        const QString path = work.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Titre importé\r\n");
        return path;
    };

    // The downloaded list is empty: the film is copied but that list takes no entry.
    user.pickFile(source(u"N°5.film"_s));
    TransferOutcome r = importerFilm(context(), lists);
    ASSERT_EQ(r.kind, TransferOutcome::Done) << r.reason.toStdString();
    EXPECT_EQ(r.written, QStringList{u"movies/N%b05.film"_s});
    EXPECT_TRUE(QFileInfo::exists(tmp.path(u"movies/N%b05.film"_s)));
    EXPECT_EQ(listTexts(0).first(), u"2|N%b05A|N%b05"_s);
    EXPECT_TRUE(listTexts(1).isEmpty());

    // With downloaded films there, it is added; each character is coded once, as first found.
    lists.marquerTelecharge({u"ALIENA"_s, u"ALIEN"_s, kIconDownloaded});
    r = importerFilm(context(), lists, source(u"X% & Y+%&+.FILM"_s));
    ASSERT_EQ(r.kind, TransferOutcome::Done);
    // "%", "&" and "+" are coded only where first found: "X% & Y+%&+" becomes "X%25 %26 Y%2b%&+".
    // The extension keeps its case.
    EXPECT_EQ(r.written, QStringList{u"movies/X%25 %26 Y%2b%&+.FILM"_s});
    EXPECT_EQ(listTexts(1), (QStringList{u"2|ALIENA|ALIEN"_s, u"2|X%25 %26 Y%2b%&+A|X%25 %26 Y%2b%&+"_s}));

    // An existing film file (in another case): the user is asked; No keeps it.
    tmp.write(u"movies/alien.film"_s, "Mine\r\n");
    // Two answers are queued, No and then Yes, for the two imports of ALIEN that follow.
    user.answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
    const QString alien = source(u"ALIEN.film"_s);
    EXPECT_EQ(importerFilm(context(), lists, alien).kind, TransferOutcome::Cancelled);
    EXPECT_EQ(user.texts().last(), u"Le fichier ALIEN.film existe déjà \rVoulez vous l'écraser ?"_s);
    EXPECT_EQ(tmp.read(u"movies/alien.film"_s), "Mine\r\n");
    EXPECT_EQ(importerFilm(context(), lists, alien).kind, TransferOutcome::Done);
    EXPECT_EQ(tmp.read(u"movies/alien.film"_s), "Titre importé\r\n");
    // The Yes overwrites `alien.film` under its existing name; no second file named `ALIEN.film`
    // is made.
    EXPECT_FALSE(QFileInfo::exists(tmp.path(u"movies/ALIEN.film"_s)));
    EXPECT_TRUE(user.allAnswersUsed());
}

// A film file that the film reader would refuse, or that would keep the program waiting, is
// refused at once: nothing is asked, nothing copied, and the user is told why.
TEST_F(CatalogueTransfersTest, FilmFilesThatCannotBeReadAreNotImported)
{
    tmp.write(u"movies/ALIEN.film"_s, "Mine\r\n");
    const QString fifo = work.filePath(u"ALIEN.film"_s);
    // The FIFO is named `ALIEN.film` like an existing film. If it were not refused before anything
    // else, the user would be asked about overwriting, and this test expects nothing to be asked.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = work.filePath(u"LARGE.film"_s);
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte past 1 MiB, the limit for a film file.
        ASSERT_TRUE(f.resize((qint64(1) << 20) + 1));
    }
    const QString device = work.filePath(u"ZERO.film"_s);
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, device));
    const QString socket = work.filePath(u"SOCKET.film"_s);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(socket);
    // The address is zero-filled and the path is strictly shorter than `sun_path`, so the copied
    // path keeps a terminating zero.
    ASSERT_LT(std::size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const QString special =
        u"ce n'est pas un fichier ordinaire (c'est un dossier, un tube, un périphérique ou une socket)"_s;
    const std::pair<QString, QString> cases[] = {
        {fifo, special}, {device, special}, {socket, special}, {large, u"plus de 1 Mio"_s}};
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file.toStdString());
        ScriptedPrompts fresh;
        std::swap(user, fresh);
        const TransferOutcome r = importerFilm(context(), lists, file);
        EXPECT_EQ(r.kind, TransferOutcome::Failed);
        EXPECT_EQ(user.texts(), QStringList{u"La fiche film "_s + file + u" n'a pas pu être lue : "_s + why});
        EXPECT_EQ(user.shown().front().icon, Prompts::Icon::Warning);
        // The existing film is untouched and no other file appears in `movies/`.
        EXPECT_EQ(filesBelow(tmp.path(u"movies"_s)), QStringList{u"ALIEN.film"_s});
        EXPECT_EQ(tmp.read(u"movies/ALIEN.film"_s), "Mine\r\n");
    }
    ::close(listening);
}

TEST_F(CatalogueTransfersTest, DeletingAFilmTakesItOutOfTheLists)
{
    catalogue({u"HEADER"_s, u"FILM (LE)"_s, u"ALIEN"_s});
    // The film file and picture are named from the key, "LE FILM", in cases other than the
    // entry's; deletion must still find both.
    tmp.write(u"movies/LE FILM.FILM"_s, "Le film\r\n");
    tmp.write(u"covers/le film.jpg"_s, "picture");
    lists.ChargerMovieCovers(folders);
    // An empty search fills the results with every entry, so the film can be selected there.
    lists.rechercher({}, false);
    selectText(CatalogueLists::Results, u"FILM (LE)"_s);
    user.answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
    // The first answer is No, which keeps the film and its downloaded entry; the second, Yes,
    // deletes it.
    EXPECT_FALSE(supprimerFiche(context(), lists));
    EXPECT_EQ(listTexts(1).size(), 1);
    EXPECT_TRUE(supprimerFiche(context(), lists));
    EXPECT_EQ(user.texts().last(), u"Voulez vous vraiment supprimer la fiche film : FILM (LE) ?"_s);
    // The entry leaves all three lists, the complete one included, and both its files are gone.
    EXPECT_EQ(listTexts(0), QStringList{u"1|ALIENA|ALIEN"_s});
    EXPECT_TRUE(listTexts(1).isEmpty());
    EXPECT_EQ(listTexts(2), QStringList{u"1|ALIENA|ALIEN"_s});
    EXPECT_EQ(filesBelow(tmp.path(u"movies"_s)), QStringList{});
    EXPECT_EQ(filesBelow(tmp.path(u"covers"_s)), QStringList{});
}

}  // namespace
