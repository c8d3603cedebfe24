// Capturing partner film pages served on loopback: through the partner window, through the
// capture command, and the browser's reports that the window relies on.
#include "core/bundled_resources.h"
#include "core/film_file.h"
#include "core/sites.h"
#include "core/stored_pictures.h"
#include "core/web_address.h"
#include "core/web_fetch.h"
#include "core/widgets/hover_picture_button.h"
#include "partners/browser.h"
#include "partners/film_data_reader.h"
#include "partners/frm_partenaires.h"
#include "partners/partner_capture.h"
#include "partners/rendered_page.h"
#include "support/accessible_tree.h"
#include "support/file_size_limit.h"
#include "support/loopback_server.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/shown_pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// Each picture the sites can send has a size of its own, so the file kept tells which was fetched.
const QSize kLarge(300, 420);
// Served for the medium pictures of DVD and DVDSX pages, and for DVD pages without a ZOOM link.
const QSize kMedium(150, 210);
// Served as the CineAction page's picture.
const QSize kCineAction(120, 170);
// Served for the pictures of pages that describe their film, and as the target of the redirect to
// another host.
const QSize kFilmPage(180, 250);

// Encodes a solid image of the given size as JPEG into a byte string for a response body. Tests
// compare only sizes, so the colour and JPEG's loss do not matter.
std::string jpeg(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

// What one run of the capture command leaves: the exit code, and stdout and stderr decoded as
// UTF-8. The status stays -1 unless a run fills it.
struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

// Serves partner film pages, pictures and other pages on a loopback server that is registered as
// both DVDScore and CineAction in the settings store. It also installs the bundled resources into
// the test folders and runs the capture command as a separate process. Every handler is registered
// before server.start, which is the last step before the store writes.
class PartnerCaptureTest : public ProgramFixture
{
protected:
    PartnerCaptureTest()
    {
        auto& http = server.http();
        // The fixture page gets the lower-cased cate as KIND. Only ID 3 leaves out the ZOOM link,
        // which is how a DVD page without zoom is reached.
        http.Get("/DVDscore/fiche.asp", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string cate = req.get_param_value("cate");
            const bool zoom = req.get_param_value("ID") != "3";
            QString kind = QString::fromStdString(cate).toLower();
            const QString html = partnerFixture(
                u"dvdscore_film.htm"_s, {{u"SITE"_s, site()},
                                         {u"KIND"_s, kind},
                                         {u"ZOOM"_s, zoom ? u"<a href=\"#\">ZOOM</a>"_s : QString()}});
            res.set_content(html.toStdString(), "text/html; charset=utf-8");
        });
        // The same CineAction page is served whatever the query, so any film number gives it.
        http.Get("/index.php3", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(partnerFixture(u"cineaction_film.htm"_s).toStdString(),
                            "text/html; charset=utf-8");
        });
        // A page with no film data of any kind. It is used for refusals and to hide the capture
        // button.
        http.Get("/autre.htm", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><p>Rien ici.</p></body></html>", "text/html");
        });
        // A frameset of two frames: a DVDScore film page and the page without film data. The frame
        // report test expects one documentLoaded for each frame plus one for the frameset.
        http.Get("/cadres.htm", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                u"<html><frameset cols=\"50%,50%\"><frame src=\"%1\"><frame src=\"%2\"></frameset></html>"_s
                    .arg(dvdPage(u"DVD"_s, 1), site() + u"/autre.htm"_s)
                    .toStdString(),
                "text/html");
        });
        // The same large red picture is served for both the dvd and the DVHS folders.
        for (const char* large :
             {"/jacquette/dvd/grande/alien-1979.jpg", "/jacquette/DVHS/grande/alien-1979.jpg"}) {
            http.Get(large, [](const httplib::Request&, httplib::Response& res) {
                res.set_content(jpeg(kLarge, Qt::red), "image/jpeg");
            });
        }
        // The medium green picture is served for the dvd and the dvdsx folders.
        for (const char* folder :
             {"/jacquette/dvd/moyenne/alien-1979.jpg", "/jacquette/dvdsx/moyenne/alien-1979.jpg"}) {
            http.Get(folder, [](const httplib::Request&, httplib::Response& res) {
                res.set_content(jpeg(kMedium, Qt::green), "image/jpeg");
            });
        }
        http.Get("/images_videos/moyen/123/topgun.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(jpeg(kCineAction, Qt::blue), "image/jpeg");
        });
        // Pages of any other site that describe their film.
        http.Get("/film/salaire.htm", [this](const httplib::Request&, httplib::Response& res) {
            // The fixture's @SITE@ is replaced by this server's address, so the picture it names
            // points back here. The EXPECT reports a missing fixture as a test failure.
            QFile file(u"" POCHETTO_FIXTURES "/film_pages/movie.htm"_s);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            res.set_content(QString::fromUtf8(file.readAll()).replace(u"@SITE@"_s, site()).toStdString(),
                            "text/html; charset=utf-8");
        });
        // Only Open Graph tags, with no Movie data. The relative og:image must resolve against the
        // page's host, and the &apos; entity must come out as L'Atalante in the file name.
        http.Get("/film/atalante.htm", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><head><meta property=\"og:type\" content=\"video.movie\">"
                            "<meta property=\"og:title\" content=\"L&apos;Atalante\">"
                            "<meta property=\"og:image\" content=\"/images/salaire.jpg\"></head>"
                            "<body><p>Jean Vigo</p></body></html>",
                            "text/html; charset=utf-8");
        });
        http.Get("/images/salaire.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(jpeg(kFilmPage, Qt::yellow), "image/jpeg");
        });
        // Pictures that are none, or that lead elsewhere.
        http.Get("/film/texte.htm", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><head><meta property=\"og:type\" content=\"video.movie\">"
                            "<meta property=\"og:title\" content=\"Texte\">"
                            "<meta property=\"og:image\" content=\"/images/texte.jpg\"></head></html>",
                            "text/html; charset=utf-8");
        });
        // An image address that answers with HTML, which the capture must refuse as not a picture.
        http.Get("/images/texte.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>Not found</body></html>", "text/html");
        });
        http.Get("/images/ailleurs.jpg", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(u"http://127.0.0.2:%1/images/salaire.jpg"_s.arg(server.port()).toStdString());
        });
        // A redirect to a file address, which the cases expect Qt itself to refuse.
        http.Get("/images/fichier.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server.start();
        // Both partner sites point at this server. The addresses below are therefore recognised as
        // partner pages only on this host and port.
        store.write(keys::SiteDvdScore, site());
        store.write(keys::SiteCineAction, site());
        installBundledResources(folders);
    }

    // The server's base address; paths and queries are appended to it.
    QString site() const { return server.url(QString()); }
    QString dvdPage(const QString& cate, int id) const
    {
        // For example, dvdPage("DVD", 1) gives site() followed by
        // /DVDscore/fiche.asp?cate=DVD&ID=1.
        return site() + u"/DVDscore/fiche.asp?cate="_s + cate + u"&ID="_s + QString::number(id);
    }
    // The recognition cases expect only the first three characters after film= as the number, so
    // 1234 gives 123.
    QString cineActionPage() const { return site() + u"/index.php3?lien=film&film=1234"_s; }

    // Runs the program's capture command in a child process, with the fixture's data folder and
    // settings file, and appends the test's arguments.
    Outcome capture(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed from the child's environment so only --data-dir gives it a folder.
        env.remove(u"POCHETTO_HOME"_s);
        // French, as a first start is where the system speaks none of the program's languages.
        for (const QString& name : {u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_MESSAGES"_s}) {
            env.remove(name);
        }
        // With only LANG left, set to C.UTF-8, the child runs in French. The French messages
        // asserted below depend on this.
        env.insert(u"LANG"_s, u"C.UTF-8"_s);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(POCHETTO_EXE),
                QStringList{u"--data-dir"_s, folders.programFolder(), u"--settings"_s, store.fileName(),
                            u"capture"_s} +
                    args);
        // Waits up to two minutes. Without a finish, exitCode and the output are whatever the
        // process left.
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Reads a film file from the movies folder as Latin-1 and splits it into its lines. A missing
    // file fails the test with its name.
    QStringList filmLines(const QString& name) const
    {
        QFile file(folders.moviesFolder() + name + u".FILM"_s);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return splitFilmLines(QString::fromLatin1(file.readAll()));
    }

    // The size of the saved cover. A missing file gives a null image, whose size matches none of
    // the picture sizes.
    QSize coverSize(const QString& name) const
    {
        return QImage(folders.coversFolder() + name + u".jpg"_s).size();
    }

    // Constructed before the fixture's constructor body runs, which registers handlers on it and
    // starts it.
    LoopbackServer server;
};

}  // namespace

TEST_F(PartnerCaptureTest, FilmPagesAreRecognisedByTheirAddress)
{
    const QString cine = site() + u"/index.php3?lien=film&film="_s;
    // The same host on another port is another site.
    const QString elsewhere = u"http://127.0.0.1:%1"_s.arg(server.port() + 1);
    // A nullopt site means the address must not be recognised. The number is nullopt for DVDScore
    // pages.
    struct Case
    {
        QString address;
        std::optional<QString> site;
        std::optional<QString> number;
    };
    // The path and its parameter names must match in case, lien must be film, and the host and
    // port must be the stored site's. Only the first three characters after film= are kept, so
    // "12&x=1" gives "12&".
    const Case cases[] = {
        {site() + u"/DVDscore/fiche.asp?cate=DVDSX&ID=9"_s, u"Dvdscore"_s, std::nullopt},
        {site() + u"/DVDscore/fiche.asp?cate=DVHS&ID=9"_s, u"Dvdscore"_s, std::nullopt},
        {site() + u"/dvdscore/fiche.asp?cate=dvdsx&id=9"_s, std::nullopt, std::nullopt},
        {cine + u"1234"_s, u"Cineaction"_s, u"123"_s},
        {cine + u"12"_s, u"Cineaction"_s, u"12"_s},
        {cine + u"12&x=1"_s, u"Cineaction"_s, u"12&"_s},
        {site() + u"/index.php3?lien=acteur&film=1234"_s, std::nullopt, std::nullopt},
        // The right texts on another site's page, in its path or its query, make no film page.
        {u"http://x/DVDscore/fiche.asp?cate=DVD&ID=9"_s, std::nullopt, std::nullopt},
        {elsewhere + u"/DVDscore/fiche.asp?cate=DVD&ID=9"_s, std::nullopt, std::nullopt},
        {u"http://x/?go="_s + cine + u"1234"_s, std::nullopt, std::nullopt},
        {u"file:///tmp/DVDscore/fiche.asp?cate=DVD&ID=9"_s, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<FilmPage> page = recogniseFilmPage(c.address, store);
        // The ASSERT stops at the first address recognised wrongly, before its fields are
        // compared.
        ASSERT_EQ(page.has_value(), c.site.has_value()) << c.address.toStdString();
        if (page) {
            EXPECT_EQ(page->site, *c.site);
            EXPECT_EQ(page->filmNumber, c.number) << c.address.toStdString();
        }
    }
}

TEST_F(PartnerCaptureTest, CommandCapturesADvdScorePageWithItsLargePicture)
{
    const Outcome run = capture({dvdPage(u"DVD"_s, 1)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Beyond parsing, this fixes the JSON's first two keys, site then title, and the spacing after
    // each colon.
    EXPECT_TRUE(run.out.startsWith(u"{\"site\": \"Dvdscore\", \"title\": "_s)) << run.out.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // Thirteen keys. imageNotTaken is an empty string when the picture was taken.
    EXPECT_EQ(json.keys().size(), 13);
    EXPECT_EQ(json[u"imageNotTaken"_s].toString(), QString());
    EXPECT_EQ(json[u"title"_s].toString(), u"Alien, le huitième passager"_s);
    EXPECT_EQ(json[u"originalTitle"_s].toString(), u"Alien"_s);
    EXPECT_EQ(json[u"runningTime"_s].toString(), u"117 min"_s);
    // A DVD page with a ZOOM link gives the grande picture.
    EXPECT_EQ(json[u"image"_s].toString(), site() + u"/jacquette/dvd/grande/alien-1979.jpg"_s);
    // Notices go to stderr; stdout holds only the JSON.
    EXPECT_TRUE(run.err.contains(u"Le fichier Alien, le huitième passager.FILM a été correctement créé !"_s))
        << run.err.toStdString();

    const QString name = u"Alien, le huitième passager"_s;
    // Ten lines in order. The eighth, empty here, holds the story (filled in the Web page test).
    // The last is the cover's path in the covers folder, with an upper-case .JPG.
    EXPECT_EQ(filmLines(name),
              (QStringList{name, u"Ridley Scott"_s, u"1979"_s, u"USA"_s, u"Science-fiction"_s, u"117 min"_s,
                           u"Sigourney Weaver; Tom Skerritt; John Hurt; HD Stanton"_s, QString(),
                           u"Fox Pathé Europa"_s, folders.coversFolder() + name + u".JPG"_s}));
    EXPECT_EQ(coverSize(name), kLarge);
    // No partner photo is left behind after the command.
    EXPECT_FALSE(QFile::exists(folders.partnerPhoto()));
}

TEST_F(PartnerCaptureTest, CommandPicksTheMediumPictureWithoutZoomOrOnADvdsxPage)
{
    // ID 3 has no ZOOM link, and a DVDSX page uses the medium picture even with one.
    const std::pair<QString, QString> pages[] = {
        {dvdPage(u"DVD"_s, 3), u"Sans zoom"_s},
        {dvdPage(u"DVDSX"_s, 2), u"Divx"_s},
    };
    for (const auto& [page, title] : pages) {
        const Outcome run = capture({page, u"--title"_s, title});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(coverSize(title), kMedium) << page.toStdString();
        // Checks that the image address ends in moyenne and that imageNotTaken follows it as the
        // last key, empty.
        EXPECT_TRUE(run.out.contains(u"/moyenne/alien-1979.jpg\", \"imageNotTaken\": \"\"}"_s))
            << run.out.toStdString();
        // The JSON shows the title as read; the file is named after the one given.
        EXPECT_TRUE(run.out.contains(u"\"title\": \"Alien, le huitième passager\""_s));
        EXPECT_EQ(filmLines(title).value(0), title);
    }
    EXPECT_FALSE(QFile::exists(folders.partnerPhoto()));
}

TEST_F(PartnerCaptureTest, CommandCapturesACineActionPageAndAsksBeforeReplacing)
{
    const Outcome first = capture({cineActionPage()});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(first.out.toUtf8()).object();
    EXPECT_EQ(json[u"site"_s].toString(), u"Cineaction"_s);
    EXPECT_EQ(json[u"story"_s].toString(),
              u"Pete Mitchell entre à l'école de chasse de la marine.Il y rencontre son rival, Iceman."_s);
    EXPECT_EQ(json[u"image"_s].toString(), site() + u"/images_videos/moyen/123/topgun.jpg"_s);
    EXPECT_EQ(coverSize(u"Top Gun"_s), kCineAction);
    // Values are trimmed in the file.
    EXPECT_EQ(filmLines(u"Top Gun"_s).mid(1, 2), (QStringList{u"Tony Scott"_s, u"1986"_s}));

    // Without an answer the existing file is kept, and the user is told.
    QFile::remove(folders.coversFolder() + u"Top Gun.jpg"_s);
    // A second run without --yes or --no still exits 0 and keeps the file. The cover was removed
    // beforehand, so its absence afterwards shows nothing was rewritten.
    const Outcome kept = capture({cineActionPage()});
    EXPECT_EQ(kept.status, 0);
    EXPECT_TRUE(kept.err.contains(u"Le fichier Top Gun.FILM existe déjà "_s)) << kept.err.toStdString();
    EXPECT_TRUE(kept.err.contains(u"kept"_s)) << kept.err.toStdString();
    EXPECT_FALSE(QFile::exists(folders.coversFolder() + u"Top Gun.jpg"_s));

    // With --yes the file is replaced and the cover fetched again.
    const Outcome replaced = capture({cineActionPage(), u"--yes"_s});
    EXPECT_EQ(replaced.status, 0) << replaced.err.toStdString();
    EXPECT_TRUE(replaced.err.contains(u"a été correctement créé !"_s));
    EXPECT_EQ(coverSize(u"Top Gun"_s), kCineAction);
    EXPECT_FALSE(QFile::exists(folders.partnerPhoto()));

    // Questions and notices in the language of the settings, with every text filled in.
    store.write(keys::Language, u"GB"_s);
    // The answer given by the flag is echoed after the question. The question holds a carriage
    // return between its two sentences.
    for (const auto& [flag, said] :
         {std::pair{u"--no"_s, u"The file Top Gun.FILM already exists \rDo you want to replace it? no"_s},
          std::pair{u"--yes"_s, u"The file Top Gun.FILM has been created."_s}}) {
        const Outcome english = capture({cineActionPage(), flag});
        EXPECT_EQ(english.status, 0) << english.err.toStdString();
        EXPECT_TRUE(english.err.contains(said)) << english.err.toStdString();
        // Qt writes a warning naming QString::arg when a placeholder is left unfilled, so its
        // absence shows every placeholder got a value.
        EXPECT_FALSE(english.err.contains(u"QString::arg"_s)) << english.err.toStdString();
    }
}

TEST_F(PartnerCaptureTest, CommandRefusesOtherPages)
{
    const Outcome other = capture({site() + u"/autre.htm"_s});
    EXPECT_EQ(other.status, 1);
    EXPECT_TRUE(other.err.contains(u"is not a film page of DVDScore or CineAction"_s))
        << other.err.toStdString();
    // A refused page prints no JSON.
    EXPECT_TRUE(other.out.isEmpty());

    // A closed loopback port: the page does not load and the command exits 1.
    const Outcome down =
        capture({u"http://127.0.0.1:%1/DVDscore/fiche.asp?cate=DVD&ID=1"_s.arg(closedLoopbackPort())});
    EXPECT_EQ(down.status, 1);
    EXPECT_TRUE(down.err.contains(u"did not load"_s)) << down.err.toStdString();

    // With no address the command exits 2, a status of its own.
    EXPECT_EQ(capture({}).status, 2);

    // A copy of a partner's film page on another site is not the partner's.
    LoopbackServer copy;
    // The copy carries the partner's page, with its links pointing at the partner, but its own
    // address is on another port.
    copy.http().Get("/DVDscore/fiche.asp", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(partnerFixture(u"dvdscore_film.htm"_s, {{u"SITE"_s, site()}}).toStdString(),
                        "text/html; charset=utf-8");
    });
    copy.start();
    const Outcome copied = capture({copy.url(u"/DVDscore/fiche.asp?cate=DVD&ID=1"_s)});
    EXPECT_EQ(copied.status, 1);
    EXPECT_TRUE(copied.err.contains(u"is not a film page of DVDScore or CineAction"_s))
        << copied.err.toStdString();
    // No film file matching *ALIEN* may have been written from the copy.
    EXPECT_TRUE(QDir(folders.moviesFolder()).entryList({u"*ALIEN*"_s}).isEmpty());
}

TEST_F(PartnerCaptureTest, CommandCapturesAnyPageThatDescribesItsFilm)
{
    const Outcome run = capture({site() + u"/film/salaire.htm"_s});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // A page that is neither partner's is reported under the site Web.
    EXPECT_EQ(json[u"site"_s].toString(), u"Web"_s);
    EXPECT_EQ(json[u"image"_s].toString(), site() + u"/images/salaire.jpg"_s);
    const QString name = u"Le Salaire de la peur"_s;
    // Unlike the partner files, the eighth line holds the story, and the cast is joined with
    // commas as read.
    EXPECT_EQ(
        filmLines(name),
        (QStringList{name, u"Henri-Georges Clouzot"_s, u"1953"_s, u"France / Italie"_s,
                     u"Aventure / Drame / Thriller"_s, u"131 min"_s,
                     u"Yves Montand, Charles Vanel, Peter van Eyck, Véra Clouzot"_s,
                     u"Dans un village d'Amérique du Sud, quatre hommes acceptent de conduire deux camions "
                     u"de nitroglycérine \"sur 500 km\" de pistes."_s,
                     u"Filmsonor, CICC"_s, folders.coversFolder() + name + u".JPG"_s}));
    EXPECT_EQ(coverSize(name), kFilmPage);
    EXPECT_FALSE(QFile::exists(folders.partnerPhoto()));

    // Without a Movie of its own, a page that calls itself a film gives its title and picture.
    const Outcome og = capture({site() + u"/film/atalante.htm"_s});
    ASSERT_EQ(og.status, 0) << og.err.toStdString();
    EXPECT_EQ(filmLines(u"L'Atalante"_s).value(0), u"L'Atalante"_s);
    EXPECT_EQ(coverSize(u"L'Atalante"_s), kFilmPage);

    // A picture that is none is not kept, and the user is told why, in the JSON too.
    const Outcome text = capture({site() + u"/film/texte.htm"_s});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    const QJsonObject textJson = QJsonDocument::fromJson(text.out.toUtf8()).object();
    EXPECT_EQ(textJson[u"imageNotTaken"_s].toString(), texts.extra(i18n::Extra::NotAPicture));
    // The stderr line starts with the command's name and gives the picture's address and the
    // reason.
    EXPECT_TRUE(text.err.contains(u"capture: La photo de la jaquette "_s + site() +
                                  u"/images/texte.jpg n'a pas été reprise : ce n'est pas une image"_s))
        << text.err.toStdString();
    EXPECT_FALSE(QFile::exists(folders.coversFolder() + u"Texte.jpg"_s));

    // A page that describes no film is still refused.
    const Outcome other = capture({site() + u"/autre.htm"_s});
    EXPECT_EQ(other.status, 1);
    EXPECT_TRUE(other.err.contains(u"nor a page that describes a film"_s)) << other.err.toStdString();
}

// The photo is refused by the disk's size limit while the film file is still written, the earlier
// cover stays, and the user is told both.
TEST_F(PartnerCaptureTest, APhotoTheDiskRefusesLeavesTheEarlierCoverAndIsTold)
{
    // The film file is small enough to be written, the picture is not.
    const rlim_t limit = jpeg(kCineAction, Qt::blue).size() / 2;
    ASSERT_GT(limit, 300u);
    tmp.write(u"covers/Top Gun.jpg"_s, "earlier cover");
    // No proxy, so requests to the loopback server go to it directly.
    const WebFetch fetch(store, texts, QNetworkProxy::NoProxy);
    // The page's text is handed over directly, so no browser is involved. Its markup is empty, so
    // only the text serves the CineAction reader.
    const CapturedPage page{cineActionPage(), [] { return u"Recherche\r\n\r\nTop Gun\r\n"_s; },
                            [] { return QString(); }};
    // Records each text shown to the user. It gives no answer, and none is needed when nothing is
    // replaced.
    ScriptedPrompts user;
    CaptureResult result;
    SaveOutcome saved = SaveOutcome::NotSaved;
    {
        const FileSizeLimit full(limit);
        result =
            capturePage(folders, store, fetch, texts, QString::fromUtf16(kSiteCineAction), u"123"_s, page);
        // Only the title and the reason the photo was not saved are carried into the film to save.
        CapturedFilm film;
        film.title = result.panel.title;
        film.photoNotSaved = result.photoNotSaved;
        saved = saveCapture(folders, user, texts, film);
    }
    EXPECT_EQ(result.panel.title, u"Top Gun"_s);
    EXPECT_TRUE(result.photo.isNull());
    EXPECT_FALSE(result.photoNotSaved.isEmpty());
    EXPECT_EQ(saved, SaveOutcome::Saved);
    EXPECT_EQ(tmp.read(u"covers/Top Gun.jpg"_s), "earlier cover");
    EXPECT_FALSE(QFile::exists(folders.partnerPhoto()));
    // No .part files, hidden ones included, are left in either folder.
    for (const QString& folder : {folders.programFolder(), folders.coversFolder()}) {
        EXPECT_TRUE(QDir(folder).entryList({u"*.part"_s}, QDir::Files | QDir::Hidden).isEmpty());
    }
    // Two texts in order: the cover could not be written, with its path and the reason, then the
    // film file's creation notice.
    EXPECT_EQ(user.texts(),
              (QStringList{texts.extra(i18n::Extra::FileNotWritten)
                               .arg(folders.coversFolder() + u"Top Gun.jpg"_s, result.photoNotSaved),
                           u"Le fichier Top Gun.FILM a été correctement créé !"_s}));
}

// Whatever a page holds, the capture makes a film file the program reads back; a page too large
// to read is refused as a whole, and the film of that name stays as it was.
TEST_F(PartnerCaptureTest, CapturedValuesAreCutAndPagesPastTheLimitRefused)
{
    const WebFetch fetch(store, texts, QNetworkProxy::NoProxy);
    // 2 << 20 is 2,097,152 characters, far above kMaxFilmValueChars yet small enough to pass the
    // page limit, as the empty refusal shows.
    const QString story(2 << 20, u'x');
    const QString markup = u"<script type=\"application/ld+json\">{\"@type\": \"Movie\", \"name\": \"Vigo\", "
                           u"\"description\": \""_s +
                           story + u"\"}</script>"_s;
    // The page is never fetched: its markup comes from the lambda, and its address only places it
    // on the server's host.
    const CapturedPage page{site() + u"/film/vigo.htm"_s, [] { return QString(); }, [&] { return markup; }};
    const CaptureResult result =
        capturePage(folders, store, fetch, texts, QString::fromUtf16(kSiteFilmData), {}, page);
    EXPECT_TRUE(result.refusal.isEmpty());
    // The story is cut to exactly kMaxFilmValueChars.
    EXPECT_EQ(result.panel.story.size(), kMaxFilmValueChars);
    ScriptedPrompts user;
    // The title, six empty values, the story as the eighth, then one more empty value, matching
    // the file's line order.
    CapturedFilm film{result.panel.title, {}, {}, {}, {}, {}, {}, result.panel.story, {}};
    ASSERT_EQ(saveCapture(folders, user, texts, film), SaveOutcome::Saved);
    // Reading the file back gives no problem and the same story, so the cut value survives the
    // film file format.
    const LoadedFilm loaded = loadFilm(folders, u"Vigo"_s);
    EXPECT_TRUE(loaded.problem.isEmpty()) << loaded.problem.toStdString();
    EXPECT_EQ(loaded.record.story, result.panel.story);

    const QByteArray before = tmp.read(u"movies/Vigo.FILM"_s);
    // A picture is written at photo.bmp first; each refusal below must leave no partner photo.
    tmp.write(u"photo.bmp"_s, "an earlier capture's picture");
    // kMaxPageChars spaces plus the markup make the page longer than the limit. Both the text and
    // the markup are this large, so every site's reader meets it.
    const QString huge = markup + QString(kMaxPageChars, u' ');
    for (const QString& site : {QString::fromUtf16(kSiteFilmData), QString::fromUtf16(kSiteDvdScore),
                                QString::fromUtf16(kSiteCineAction)}) {
        const CapturedPage large{page.address, [&] { return huge; }, [&] { return huge; }};
        const CaptureResult refused = capturePage(folders, store, fetch, texts, site, u"123"_s, large);
        EXPECT_EQ(refused.refusal, u"La page dépasse 8 Mio : elle n'a pas été lue."_s) << site.toStdString();
        EXPECT_TRUE(refused.panel.title.isEmpty());
        EXPECT_TRUE(refused.imageAddress.isEmpty());
        EXPECT_FALSE(QFile::exists(folders.partnerPhoto()));
    }
    // None of the three refusals touched the film file written earlier.
    EXPECT_EQ(tmp.read(u"movies/Vigo.FILM"_s), before);
}

// A page names its picture; the program fetches it from the Internet or from the page's own host
// only, keeps it only when it is a picture, and says why whenever it does not take it.
TEST_F(PartnerCaptureTest, OnlyPicturesFromThePagesHostOrTheInternetAreTaken)
{
    const WebFetch fetch(store, texts, QNetworkProxy::NoProxy);
    // The reason given for any picture from a host that is neither the page's own nor public.
    const QString notPublic = texts.extra(i18n::Extra::PhotoNotPublic);
    // A host other than the page's, on the same port.
    const QString elsewhere = u"http://127.0.0.2:%1"_s.arg(server.port());
    struct Case
    {
        QString page;
        QString image;
        QString notTaken;  // "" = taken
    };
    // Only a picture on the page's exact host, or on a public one, is taken. The other loopback
    // host, the name localhost, [::1], a redirect to another host, a page on another host and a
    // page on a private network address are all refused.
    const Case cases[] = {
        {site() + u"/film/x.htm"_s, u"/images/salaire.jpg"_s, {}},
        {site() + u"/film/x.htm"_s, u"/images/texte.jpg"_s, texts.extra(i18n::Extra::NotAPicture)},
        {site() + u"/film/x.htm"_s, elsewhere + u"/images/salaire.jpg"_s, notPublic},
        {site() + u"/film/x.htm"_s, u"http://localhost:%1/images/salaire.jpg"_s.arg(server.port()),
         notPublic},
        {site() + u"/film/x.htm"_s, u"http://[::1]:%1/images/salaire.jpg"_s.arg(server.port()), notPublic},
        {site() + u"/film/x.htm"_s, u"/images/ailleurs.jpg"_s, notPublic},
        // Refused by Qt itself, in its words.
        {site() + u"/film/x.htm"_s, u"/images/fichier.jpg"_s, u"*"_s},
        {elsewhere + u"/film/x.htm"_s, site() + u"/images/salaire.jpg"_s, notPublic},
        {u"http://192.168.1.20/film/x.htm"_s, site() + u"/images/salaire.jpg"_s, notPublic},
    };
    for (const Case& c : cases) {
        // Rewritten before each case, so a case that refuses its picture must remove the partner
        // photo, not merely not write one.
        tmp.write(u"photo.bmp"_s, "an earlier capture's picture");
        const QString markup = u"<meta property=\"og:type\" content=\"video.movie\">"
                               u"<meta property=\"og:title\" content=\"Vigo\">"
                               u"<meta property=\"og:image\" content=\""_s +
                               c.image + u"\">"_s;
        const CapturedPage page{c.page, [] { return QString(); }, [&] { return markup; }};
        const CaptureResult result =
            capturePage(folders, store, fetch, texts, QString::fromUtf16(kSiteFilmData), {}, page);
        // A "*" row accepts any non-empty reason, since the words come from Qt.
        if (c.notTaken == u"*") {
            EXPECT_FALSE(result.photoNotTaken.isEmpty()) << c.image.toStdString();
        } else {
            EXPECT_EQ(result.photoNotTaken, c.notTaken) << c.image.toStdString();
        }
        EXPECT_EQ(result.photo.isNull(), !c.notTaken.isEmpty()) << c.image.toStdString();
        // The partner photo exists only when the picture was taken, despite the file written
        // before each case.
        EXPECT_EQ(QFile::exists(folders.partnerPhoto()), c.notTaken.isEmpty()) << c.image.toStdString();
    }
}

TEST(PublicAddresses, OnlyTheInternetsAddressesArePublic)
{
    for (const char* address : {"93.184.216.34", "8.8.8.8", "2606:2800:220:1::1", "172.32.0.1"}) {
        EXPECT_TRUE(isPublicAddress(QHostAddress(QString::fromLatin1(address)))) << address;
    }
    // Loopback across all of 127/8, the private blocks, link-local, shared address space,
    // unspecified, multicast and broadcast. In IPv6: loopback, unspecified, link-local, unique
    // local and multicast. IPv4-mapped forms of loopback and private addresses are also not
    // public.
    for (const char* address :
         {"127.0.0.1", "127.8.9.10", "10.1.2.3", "172.16.0.1", "172.31.255.255", "192.168.0.1", "169.254.1.1",
          "100.64.0.1", "0.0.0.0", "224.0.0.1", "255.255.255.255", "::1", "::", "fe80::1", "fc00::1",
          "fd12::1", "ff02::1", "::ffff:127.0.0.1", "::ffff:192.168.1.1"}) {
        EXPECT_FALSE(isPublicAddress(QHostAddress(QString::fromLatin1(address)))) << address;
    }
}

TEST_F(PartnerCaptureTest, BrowserReportsEachFrameByItsOwnAddress)
{
    QString error;
    // No parent widget. On failure the reason is written to error and printed.
    const auto browser = Browser::create(nullptr, &error);
    ASSERT_TRUE(browser) << error.toStdString();
    QSignalSpy loaded(browser.get(), &Browser::documentLoaded);
    browser->navigate(site() + u"/cadres.htm"_s);
    ASSERT_TRUE(browser->waitForPage(30000));
    QStringList addresses;
    // The first argument of each documentLoaded call is the address of the document that loaded.
    for (const QList<QVariant>& call : loaded) {
        addresses << call.at(0).toString();
    }
    // One report for each of the two frames and one for the frameset; the whole list is printed
    // when the count differs.
    EXPECT_EQ(addresses.size(), 3) << addresses.join(u' ').toStdString();
    EXPECT_TRUE(addresses.contains(dvdPage(u"DVD"_s, 1)));
    EXPECT_TRUE(addresses.contains(site() + u"/autre.htm"_s));
    // The page itself reports last.
    EXPECT_EQ(addresses.value(addresses.size() - 1), site() + u"/cadres.htm"_s);
}

class PartnerWindowTest : public PartnerCaptureTest
{
protected:
    // The ASSERTs in this void helper end only the helper, not the test that calls it.
    void open()
    {
        window = std::make_unique<FrmPartenaires>(folders, store, texts, prompts);
        window->show();
        ASSERT_TRUE(window->browser());
        ASSERT_TRUE(window->browser()->waitForPage(30000));
    }

    // Events are processed after the load so the window's reactions to it have run before the test
    // checks the buttons.
    void browse(const QString& address)
    {
        window->browser()->navigate(address);
        ASSERT_TRUE(window->browser()->waitForPage(30000)) << address.toStdString();
        QCoreApplication::processEvents();
    }

    // Declared before the window, so the window is destroyed first and never outlives the prompts
    // it was given.
    ScriptedPrompts prompts;
    std::unique_ptr<FrmPartenaires> window;
};

TEST_F(PartnerWindowTest, OpensOnTheStartPageAndOffersCaptureOnFilmPagesOnly)
{
    open();
    // The window opens on the start page as a local file address.
    EXPECT_EQ(window->browser()->currentAddress(),
              QUrl::fromLocalFile(folders.partnerStartPage()).toString());
    EXPECT_TRUE(window->browser()->documentText().contains(u"Vos fiches de films"_s));
    EXPECT_FALSE(window->captureButton()->isVisible());
    EXPECT_FALSE(window->backButton()->isEnabled());
    // The site button's tooltip names the stored site, which here is this server.
    EXPECT_EQ(window->siteButton()->toolTip(), u"Visiter le site "_s + site());
    // A screen reader finds a name for each of its controls.
    const QStringList unnamed = test::unnamedControls(window.get());
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();

    browse(dvdPage(u"DVD"_s, 1));
    EXPECT_TRUE(window->captureButton()->isVisible());
    // The film page sets the current site and enables going back.
    EXPECT_EQ(window->currentSite(), u"Dvdscore"_s);
    EXPECT_TRUE(window->backButton()->isEnabled());

    browse(site() + u"/autre.htm"_s);
    EXPECT_FALSE(window->captureButton()->isVisible());
    // The site stays as it was until the next film page.
    EXPECT_EQ(window->currentSite(), u"Dvdscore"_s);

    // Going back hides the button until the film page has loaded again.
    window->backButton()->click();
    // Checked right after the click, before the page has loaded again; the next line then waits up
    // to 30 seconds.
    EXPECT_FALSE(window->captureButton()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window->captureButton()->isVisible(), 30000);
    EXPECT_TRUE(window->forwardButton()->isEnabled());
}

// In English: the start page, and our own page where the site cannot be reached, which is no page
// of the site (no capture, even at a film page's address) and comes back through the history.
TEST_F(PartnerWindowTest, StartAndFailedPagesSpeakTheInterfaceLanguage)
{
    // The language is chosen before the window opens, so the start page is the English one.
    texts.choisirLangue(u"GB"_s);
    open();
    EXPECT_EQ(window->browser()->currentAddress(),
              QUrl::fromLocalFile(folders.path(u"facile/facile_en.htm"_s)).toString());
    EXPECT_TRUE(window->browser()->documentText().contains(u"Your film records, in one click"_s));

    const QString unreachable =
        u"http://127.0.0.1:%1/DVDscore/fiche.asp?cate=DVD&ID=1"_s.arg(closedLoopbackPort());
    window->browser()->navigate(unreachable);
    // waitForPage reports false for a page that fails to load, yet the window then shows its own
    // error page.
    EXPECT_FALSE(window->browser()->waitForPage(30000));
    QTRY_VERIFY_WITH_TIMEOUT(window->browser()->documentText().contains(u"This page could not be shown"_s),
                             30000);
    const QString text = window->browser()->documentText();
    EXPECT_TRUE(text.contains(u"The site refused the connection."_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(unreachable)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Check the address and the Internet connection, then try again."_s));
    EXPECT_TRUE(text.contains(u"Try again"_s));
    // The refusal is worded as refused, not in terms of a site that could not be reached.
    EXPECT_FALSE(text.contains(u"reached"_s));
    // The retry link in the markup carries the address with its ampersand escaped.
    EXPECT_TRUE(
        window->browser()->documentMarkup().contains(u"href=\""_s + unreachable.toHtmlEscaped() + u'"'));
    // The browser reports the failed address, not one of its own error page.
    EXPECT_EQ(window->browser()->currentAddress(), unreachable);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->captureButton()->isVisible());

    // Back reaches the start page, and forward brings the error page again from the history.
    window->backButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->browser()->documentText().contains(u"Your film records"_s), 30000);
    window->forwardButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->browser()->documentText().contains(u"This page could not be shown"_s),
                             30000);
    // A short wait lets any late reaction to the load show the button before the check.
    QTest::qWait(200);
    EXPECT_FALSE(window->captureButton()->isVisible());
}

TEST_F(PartnerWindowTest, ShowsOnlyPicturesTheBuildStored)
{
    // Clears the record of pictures drawn, so only the pictures this window shows are counted.
    stored::forget();
    open();
    showEveryPicture(window.get());
    // Every picture shown came from those stored by the build; none was drawn at run time.
    EXPECT_EQ(stored::drawnAtRunTime().join(u' ').toStdString(), "");
}

TEST_F(PartnerWindowTest, CapturesIntoThePanelAndCreatesTheFilmFile)
{
    open();
    browse(dvdPage(u"DVHS"_s, 1));
    window->captureButton()->click();
    // While the panel is shown, navigation and capture are hidden. A DVDScore page has no story
    // box, and the window is enabled and titled again when the capture ends.
    EXPECT_TRUE(window->detailPanel()->isVisible());
    EXPECT_FALSE(window->captureButton()->isVisible());
    EXPECT_FALSE(window->backButton()->isVisible());
    EXPECT_FALSE(window->storyBox()->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->windowTitle(), u"terminé ..."_s);
    EXPECT_EQ(window->titleBox()->toPlainText(), u"Alien, le huitième passager"_s);
    EXPECT_EQ(window->field(0)->text(), u"Alien"_s);
    EXPECT_EQ(window->field(2)->text(), u"Ridley Scott"_s);
    // A VHS cover is taller in its frame.
    EXPECT_EQ(window->photo()->geometry().top(), 2);
    EXPECT_FALSE(window->photo()->pixmap().isNull());
    // The fetched photo stays in the partner photo file while the panel is open.
    EXPECT_TRUE(QFile::exists(folders.partnerPhoto()));

    // Leaving the panel drops the fetched photo.
    window->returnButton()->click();
    EXPECT_FALSE(window->detailPanel()->isVisible());
    EXPECT_TRUE(window->captureButton()->isVisible());
    EXPECT_FALSE(QFile::exists(folders.partnerPhoto()));
    // The window keeps the title it had at the end of the capture.
    EXPECT_EQ(window->windowTitle(), u"terminé ..."_s);

    // A CineAction capture shows the story; an edited title names the file and its photo.
    browse(cineActionPage());
    window->captureButton()->click();
    EXPECT_EQ(window->filmNumber(), u"123"_s);
    EXPECT_TRUE(window->storyBox()->isVisible());
    // The panel keeps the leading space of values read from the CineAction page; the file trims
    // them, as the command test shows.
    EXPECT_EQ(window->field(5)->text(), u" 1986"_s);
    EXPECT_EQ(window->field(4)->text(), u" 1h50min"_s);
    // The padded title is trimmed to name both the film file and its cover.
    window->titleBox()->setPlainText(u"  Top Gun, édition spéciale "_s);
    window->createButton()->click();
    const QString name = u"Top Gun, édition spéciale"_s;
    EXPECT_EQ(prompts.texts().last(), u"Le fichier "_s + name + u".FILM a été correctement créé !"_s);
    EXPECT_EQ(coverSize(name), kCineAction);
    EXPECT_FALSE(QFile::exists(folders.partnerPhoto()));
    // Creating the file leaves the panel open.
    EXPECT_TRUE(window->detailPanel()->isVisible());
}

TEST_F(PartnerWindowTest, CapturesAFilmPageTypedInTheAddressBox)
{
    open();
    QLineEdit* box = window->addressBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->placeholderText(), u"Adresse d'une page de film"_s);
    // Typed as in any browser, without the scheme.
    box->setText(u"127.0.0.1:%1/film/salaire.htm"_s.arg(server.port()));
    // Return in the box loads the address, and the scheme is added.
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(window->captureButton()->isVisible(), 30000);
    EXPECT_EQ(window->currentSite(), u"Web"_s);

    window->captureButton()->click();
    EXPECT_TRUE(window->detailPanel()->isVisible());
    // The address box is hidden while the panel is open and returns with it closed.
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(window->storyBox()->isVisible());
    EXPECT_EQ(window->titleBox()->toPlainText(), u"Le Salaire de la peur"_s);
    EXPECT_EQ(window->field(4)->text(), u"131 min"_s);
    EXPECT_TRUE(window->storyBox()->toPlainText().startsWith(u"Dans un village d'Amérique"_s));
    EXPECT_FALSE(window->photo()->pixmap().isNull());
    window->returnButton()->click();
    EXPECT_TRUE(box->isVisible());

    // A page without film data offers no capture, and the box shows where the browser is.
    browse(site() + u"/autre.htm"_s);
    // Gives any late reaction time to show the button before the check.
    QTest::qWait(300);
    EXPECT_FALSE(window->captureButton()->isVisible());
    EXPECT_EQ(box->text(), site() + u"/autre.htm"_s);
    // A partner's page shows its address there too.
    browse(dvdPage(u"DVD"_s, 1));
    EXPECT_EQ(box->text(), dvdPage(u"DVD"_s, 1));

    // What the web links page hands over is opened and captured at once.
    window->captureAddress(site() + u"/film/atalante.htm"_s);
    QTRY_VERIFY_WITH_TIMEOUT(window->detailPanel()->isVisible(), 30000);
    EXPECT_EQ(window->titleBox()->toPlainText(), u"L'Atalante"_s);

    // A picture that is none: the frame says why it stays empty.
    window->returnButton()->click();
    window->captureAddress(site() + u"/film/texte.htm"_s);
    QTRY_VERIFY_WITH_TIMEOUT(window->detailPanel()->isVisible(), 30000);
    EXPECT_TRUE(window->photo()->pixmap().isNull());
    // With no picture, the photo frame's text gives the picture's address and the reason it was
    // not taken.
    EXPECT_EQ(window->photo()->text(),
              texts.extra(i18n::Extra::PhotoNotTaken)
                  .arg(site() + u"/images/texte.jpg"_s, texts.extra(i18n::Extra::NotAPicture)));
}
