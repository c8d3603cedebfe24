// A library published as a catalogue, served by a plain static file server, and taken back by
// another copy of the program through its own catalogue commands.
#include "catalogue/catalogue_publish.h"
#include "core/app_folders.h"
#include "core/cp1252.h"
#include "core/film_file.h"
#include "support/loopback_server.h"
#include "support/program_fixture.h"
#include "support/program_run.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <zip.h>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// Only the title varies between films. actors and story contain bare LFs, and the line comparison
// after download expects each of them to stay one element.
FilmRecord film(const QString& title)
{
    FilmRecord r;
    r.title = title;
    r.directors = u"Henri-Georges Clouzot"_s;
    r.year = u"1953"_s;
    r.country = u"France"_s;
    r.genre = u"Aventure"_s;
    r.runningTime = u"131 min"_s;
    r.actors = u"Yves Montand\nCharles Vanel"_s;
    r.story = u"Quatre hommes.\nDeux camions."_s;
    r.distributors = u"Filmsonor"_s;
    return r;
}

// ProgramFixture supplies the publishing copy: its folders, settings store, texts and helpers.
// site is served as static files, and other is a second program folder whose settings point
// Catalogue at the server's root.
class CataloguePublishTest : public ProgramFixture
{
protected:
    CataloguePublishTest()
    {
        site = tmp.path(u"site"_s);
        QDir().mkpath(site);
        server.http().set_mount_point("/", site.toStdString());
        server.start();
        QSettings ini(clientSettings, QSettings::IniFormat);
        ini.setValue(u"Sites/Catalogue"_s, server.url(QString()));
        ini.setValue(u"Langue/Version"_s, u"GB"_s);
        ini.sync();
    }

    // Arguments are the site folder, then optional film names. The run uses the publisher's own
    // folder and settings.
    Outcome publish(const QStringList& args)
    {
        return pochettoRun(QStringList{u"--data-dir"_s, folders.programFolder(), u"--settings"_s,
                                       store.fileName(), u"catalogue"_s, u"publish"_s} +
                           args);
    }
    Outcome client(const QStringList& args)
    {
        return pochettoRun(
            QStringList{u"--data-dir"_s, other.folders().programFolder(), u"--settings"_s, clientSettings} +
            args);
    }
    // The client's film file is decoded from Windows-1252 and split into lines. name is the file
    // name as it is stored on the client's disk.
    QStringList clientFilmLines(const QString& name) const
    {
        QFile file(other.folders().moviesFolder() + name + u".film"_s);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return splitFilmLines(fromCp1252(file.readAll()));
    }
    // The format check holds whatever format the published source was. The returned size lets the
    // tests match each cover to its source picture.
    QSize clientCover(const QString& name) const
    {
        QImageReader reader(other.folders().coversFolder() + name + u".JPG"_s);
        EXPECT_EQ(reader.format(), "jpeg") << name.toStdString();
        return reader.size();
    }

    QString site;
    LoopbackServer server;
    TempFolder other;
    QString clientSettings = other.path(u"settings.ini"_s);
};

}  // namespace

// nomCatalogue moves a capitalised leading article to the end in brackets. It percent-encodes %,
// +, ° and only the first &, and gives nullopt when no catalogue name can lead back to the film.
TEST(CatalogueNames, EachFilmNameHasTheCatalogueNameThatLeadsBackToIt)
{
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"LE SALAIRE DE LA PEUR"_s, u"SALAIRE DE LA PEUR (LE)"_s},
        {u"LES DIABOLIQUES"_s, u"DIABOLIQUES (LES)"_s},
        {u"L'ÉTÉ MEURTRIER"_s, u"ÉTÉ MEURTRIER (L')"_s},
        {u"THE KID"_s, u"KID (THE)"_s},
        {u"Le Mépris"_s, u"Le Mépris"_s},  // the tags are in capitals: this article stays in front
        {u"LE"_s, u"LE"_s},
        {u"TOM & JERRY & CIE"_s, u"TOM %26 JERRY & CIE"_s},  // the download decodes the first only
        {u"C+D"_s, u"C%2bD"_s},
        {u"100% COTON"_s, u"100%25 COTON"_s},
        {u"N°5"_s, u"N%b05"_s},
        {u"UN (LE) DEUX"_s, std::nullopt},  // any catalogue name would be read as "LE UN"
        {u"東京物語"_s, std::nullopt},      // not in Windows-1252
        {u" BLANC"_s, std::nullopt},        // catalogue names are trimmed
        {u"A?B#C"_s, u"A?B#C"_s},
    };
    for (const auto& [name, displayed] : cases) {
        EXPECT_EQ(nomCatalogue(name), displayed) << name.toStdString();
    }
    // The file the server must find for each, its request's codes decoded.
    EXPECT_EQ(fichierArchivePublie(u"SALAIRE DE LA PEUR (LE)"_s), u"LE SALAIRE DE LA PEUR"_s);
    EXPECT_EQ(fichierArchivePublie(u"TOM %26 JERRY & CIE"_s), u"TOM & JERRY & CIE"_s);
    EXPECT_EQ(fichierArchivePublie(u"100%25 COTON"_s), u"100% COTON"_s);
    EXPECT_EQ(fichierArchivePublie(u"A?B#C"_s), u"A?B#C"_s);
}

TEST_F(CataloguePublishTest, AnotherCopyUpdatesItsListAndDownloadsEveryFilm)
{
    writeFilm(u"LE SALAIRE DE LA PEUR"_s, film(u"Le Salaire de la peur"_s));
    picture(u"covers/LE SALAIRE DE LA PEUR.jpg"_s, {300, 420}, Qt::red);
    // A photo the film file names, as a bitmap: it travels as the JPEG the download expects.
    FilmRecord tom = film(u"Tom & Jerry"_s);
    // The photo lies in the program folder but outside covers/, and it is a BMP. It is published
    // as the JPEG at 200 x 280 that the client's cover check reads back.
    tom.frontPhoto = picture(u"ailleurs/tom.bmp"_s, {200, 280}, Qt::blue);
    tom.backPhoto = tom.frontPhoto;
    writeFilm(u"TOM & JERRY"_s, tom);
    writeFilm(u"C+D"_s, film(u"C+D"_s));  // no photo
    writeFilm(u"100% COTON"_s, film(u"100% coton"_s));
    picture(u"covers/100% coton.JPG"_s, {120, 160}, Qt::green);
    writeFilm(u"L'ÉTÉ MEURTRIER"_s, film(u"L'Été meurtrier"_s));
    picture(u"covers/L'ÉTÉ MEURTRIER.jpg"_s, {150, 210}, Qt::yellow);
    writeFilm(u"UN (LE) DEUX"_s, film(u"Un (le) deux"_s));

    // One film is left out, so the status is 1 even though the other five are published.
    const Outcome published = publish({site});
    // The one film no catalogue name can lead back to is told and left out; the others are there.
    EXPECT_EQ(published.status, 1);
    EXPECT_TRUE(published.err.contains(u"UN (LE) DEUX n'est pas publié : son nom ne peut pas"_s))
        << published.err.toStdString();
    EXPECT_TRUE(published.err.contains(u"5 films publiés dans"_s)) << published.err.toStdString();
    // Its last line says how another copy reads it: the folder served, its address where it is typed.
    const QString last = published.err.trimmed().section(u'\n', -1);
    EXPECT_TRUE(last.contains(u"python3 -m http.server"_s) &&
                last.contains(u"Options > Sites > Catalogue des fiches"_s) &&
                last.contains(u"Sites / Catalogue"_s))
        << last.toStdString();
    // Standard output lists the written paths relative to the site, starting with the list
    // archive.
    EXPECT_TRUE(published.out.startsWith(u"DATA/movies.zip\ngetzip.html/"_s)) << published.out.toStdString();
    EXPECT_TRUE(published.out.contains(u"getzip.html/TOM & JERRY.zip\n"_s)) << published.out.toStdString();

    const Outcome updated = client({u"catalogue"_s, u"update"_s});
    ASSERT_EQ(updated.status, 0) << updated.err.toStdString();
    // The catalogue's own form: a header, then the names, in Windows-1252 with CR LF.
    QFile list(other.folders().catalogueList());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray bytes = list.readAll();
    EXPECT_TRUE(bytes.startsWith("Pochetto 5\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Every LF in the list is preceded by a CR.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    // \xC9 is É in Windows-1252, so the list holds encoded bytes and not UTF-8.
    EXPECT_TRUE(bytes.contains("\r\n\xC9T\xC9 MEURTRIER (L')\r\n"));

    const QStringList names{u"SALAIRE DE LA PEUR (LE)"_s, u"TOM %26 JERRY"_s, u"C%2bD"_s, u"100%25 COTON"_s,
                            u"ÉTÉ MEURTRIER (L')"_s};
    const Outcome before = client({u"catalogue"_s, u"list"_s});
    ASSERT_EQ(before.status, 0);
    // Rows with status 1 are counted: those after a newline, plus the first row. startsWith adds 0
    // or 1 to the count.
    EXPECT_EQ(before.out.count(u"\n1\t"_s) + before.out.startsWith(u"1\t"_s), 5) << before.out.toStdString();
    for (const QString& name : names) {
        EXPECT_TRUE(before.out.contains(u'\t' + name + u'\n')) << name.toStdString();
        const Outcome downloaded = client({u"catalogue"_s, u"download"_s, name});
        EXPECT_EQ(downloaded.status, 0) << name.toStdString() << ": " << downloaded.err.toStdString();
    }
    // Every film shows as downloaded when the lists are read afresh.
    const Outcome after = client({u"catalogue"_s, u"list"_s});
    // Five rows, and all five have status 2.
    EXPECT_EQ(after.out.count(u"\n"_s), 5);
    EXPECT_EQ(after.out.count(u"2\t"_s), 5) << after.out.toStdString();

    // What the other copy has is the film as it was published, information lines only.
    const FilmRecord salaire = film(u"Le Salaire de la peur"_s);
    // The expected client file is the nine information fields alone. C+D's size of 9 shows that no
    // photo lines travel.
    const QStringList information{salaire.title,   salaire.directors, salaire.year,
                                  salaire.country, salaire.genre,     salaire.runningTime,
                                  salaire.actors,  salaire.story,     salaire.distributors};
    EXPECT_EQ(clientFilmLines(u"LE SALAIRE DE LA PEUR"_s), information);
    EXPECT_EQ(clientFilmLines(u"TOM %26 JERRY"_s).value(0), u"Tom & Jerry"_s);
    EXPECT_EQ(clientFilmLines(u"C+D"_s).size(), 9);
    EXPECT_EQ(clientFilmLines(u"100%25 COTON"_s).value(0), u"100% coton"_s);
    EXPECT_EQ(clientCover(u"LE SALAIRE DE LA PEUR"_s), QSize(300, 420));
    EXPECT_EQ(clientCover(u"TOM & JERRY"_s), QSize(200, 280));
    EXPECT_EQ(clientCover(u"100%25 COTON"_s), QSize(120, 160));
    EXPECT_EQ(clientCover(u"L'ÉTÉ MEURTRIER"_s), QSize(150, 210));
    EXPECT_FALSE(QFile::exists(other.folders().coversFolder() + u"C+D.JPG"_s));
    EXPECT_FALSE(QFile::exists(other.folders().moviesFolder() + u"(c).txt"_s));

    // The catalogue's name opens the film with its photo, as any downloaded film.
    const Outcome shown = client({u"film"_s, u"show"_s, u"SALAIRE DE LA PEUR (LE)"_s});
    ASSERT_EQ(shown.status, 0) << shown.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    EXPECT_EQ(json.value(u"story"_s).toString(), salaire.story) << shown.out.toStdString();
    EXPECT_EQ(json.value(u"frontPhoto"_s).toString(),
              other.folders().coversFolder() + u"LE SALAIRE DE LA PEUR.jpg"_s);
}

TEST_F(CataloguePublishTest, PublishesTheFilmsNamedOnly)
{
    writeFilm(u"C+D"_s, film(u"C+D"_s));
    writeFilm(u"AUTRE"_s, film(u"Autre"_s));
    // The lowercase "c+d" finds C+D, and only that film's archive is written next to the list.
    const Outcome one = publish({site, u"c+d"_s});
    ASSERT_EQ(one.status, 0) << one.err.toStdString();
    EXPECT_EQ(one.out, u"DATA/movies.zip\ngetzip.html/C+D.zip\n"_s);
    EXPECT_FALSE(QFile::exists(site + u"/getzip.html/AUTRE.zip"_s));

    // With one unknown name, nothing is published and nothing is printed on standard output.
    const Outcome missing = publish({site, u"C+D"_s, u"INCONNU"_s});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(u"Pas de fiche de film INCONNU dans la bibliothèque."_s))
        << missing.err.toStdString();
    EXPECT_TRUE(missing.out.isEmpty());

    EXPECT_EQ(publish({}).status, 2);
}

namespace {

// The names DATA/movies.zip lists, its header left out.
QStringList publishedNames(const QString& site)
{
    // The list is read with libzip into a 1 MiB buffer. A missing archive gives "(no list)" so
    // comparisons fail visibly, a missing member gives an empty read, and the header line is
    // dropped.
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(site + u"/DATA/movies.zip"_s).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        return {u"(no list)"_s};
    }
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    zip_file_t* member = zip_fopen(archive, "movies.txt", 0);
    const zip_int64_t read =
        member ? zip_fread(member, bytes.data(), static_cast<zip_uint64_t>(bytes.size())) : -1;
    if (member) {
        zip_fclose(member);
    }
    zip_discard(archive);
    QStringList lines = splitFilmLines(fromCp1252(bytes.left(std::max<zip_int64_t>(read, 0))));
    return lines.mid(1);
}

}  // namespace

// A publish that fails leaves what is served as it was, and films named join the films already
// published instead of replacing them.
TEST_F(CataloguePublishTest, TheListKeepsWhatCouldNotBePublishedAgain)
{
    for (const QString& name : {u"ALPHA"_s, u"BETA"_s, u"GAMMA"_s}) {
        writeFilm(name, film(name));
    }
    // Publishing runs in this process through publierCatalogue, without starting the program.
    const auto publishNow = [&](const QStringList& films) {
        return publierCatalogue(folders, site, films, texts);
    };
    EXPECT_TRUE(publishNow({u"ALPHA"_s, u"BETA"_s}).ok());
    EXPECT_EQ(publishedNames(site), (QStringList{u"ALPHA"_s, u"BETA"_s}));
    // films counts only this call's films. GAMMA joins the two names already listed.
    PublishOutcome outcome = publishNow({u"gamma"_s});
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.films, 1);
    EXPECT_EQ(publishedNames(site), (QStringList{u"ALPHA"_s, u"BETA"_s, u"GAMMA"_s}));
    // Publishing ALPHA again adds no second ALPHA to the list.
    EXPECT_TRUE(publishNow({u"ALPHA"_s}).ok());
    EXPECT_EQ(publishedNames(site), (QStringList{u"ALPHA"_s, u"BETA"_s, u"GAMMA"_s}));

    {
        // getzip.html cannot be written, so all three films fail. The list archive is not
        // rewritten, and the served list keeps its three names.
        const ReadOnlyFolder readOnly(site + u"/getzip.html"_s);
        if (!readOnly.unavailable().isEmpty()) {
            GTEST_SKIP() << readOnly.unavailable().toStdString();
        }
        outcome = publishNow({});
        EXPECT_EQ(outcome.films, 0);
        EXPECT_EQ(outcome.problems.size(), 3);
        EXPECT_FALSE(outcome.written.contains(u"DATA/movies.zip"_s));
        EXPECT_EQ(publishedNames(site), (QStringList{u"ALPHA"_s, u"BETA"_s, u"GAMMA"_s}));
    }

    // The whole library replaces the list: a film gone from it leaves the list, one that cannot be
    // read this time keeps its place beside the archive it had.
    QFile::remove(folders.moviesFolder() + u"GAMMA.film"_s);
    // BETA is made one byte over kMaxFilmFileBytes, so it cannot be read. With GAMMA removed,
    // ALPHA and DELTA are published and BETA keeps its place in the list.
    tmp.write(u"movies/BETA.film"_s, QByteArray(kMaxFilmFileBytes + 1, 'b'));
    writeFilm(u"DELTA"_s, film(u"Delta"_s));
    outcome = publishNow({});
    EXPECT_EQ(outcome.films, 2);
    EXPECT_EQ(outcome.problems.size(), 1);
    EXPECT_EQ(publishedNames(site), (QStringList{u"ALPHA"_s, u"BETA"_s, u"DELTA"_s}));
}

TEST_F(CataloguePublishTest, OnePublishAtATimeAndWhatAKilledOneLeftGoes)
{
    writeFilm(u"ALPHA"_s, film(u"Alpha"_s));
    const QStringList parts{u"DATA/.pochetto-0123456789abcdef.part"_s,
                            u"getzip.html/.pochetto-fedcba9876543210.part"_s};
    for (const QString& part : parts) {
        tmp.write(u"site/"_s + part, "half an archive");
    }
    tmp.write(u"site/getzip.html/.pochetto-notes.part"_s, "not ours");
    {
        // A QLockFile held on the site's lock file stands for another copy that is publishing.
        QLockFile other(site + u"/.pochetto.lock"_s);
        ASSERT_TRUE(other.tryLock(0));
        const PublishOutcome busy = publierCatalogue(folders, site, {}, texts);
        // The busy call writes nothing and removes no leftover, since the leftovers go only once
        // the lock is taken.
        EXPECT_EQ(busy.error,
                  texts.extra(i18n::Extra::AnotherCopyWriting)
                      .arg(QDir(site).absolutePath(), QDir(site).absolutePath() + u"/.pochetto.lock"_s));
        EXPECT_TRUE(busy.written.isEmpty());
        EXPECT_TRUE(QFile::exists(site + u'/' + parts[0]));
    }
    // The lock is released at the end of the block, so this publish takes it, removes both program
    // .part files and keeps the notes file.
    EXPECT_TRUE(publierCatalogue(folders, site, {}, texts).ok());
    for (const QString& part : parts) {
        EXPECT_FALSE(QFile::exists(site + u'/' + part)) << part.toStdString();
    }
    EXPECT_TRUE(QFile::exists(site + u"/getzip.html/.pochetto-notes.part"_s));
    EXPECT_EQ(publishedNames(site), QStringList{u"ALPHA"_s});
}

// What is published goes to anyone: a film file may name any picture of the computer, but only
// those of the program folder leave it.
TEST_F(CataloguePublishTest, OnlyPicturesOfTheProgramFolderArePublished)
{
    QTemporaryDir elsewhere;
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString secret = elsewhere.filePath(u"secret.jpg"_s);
    ASSERT_TRUE(photo.save(secret));
    FilmRecord named = film(u"Named"_s);
    named.frontPhoto = secret;
    writeFilm(u"NAMED"_s, named);
    writeFilm(u"LINKED"_s, film(u"Linked"_s));
    QDir().mkpath(folders.coversFolder());
    // LINKED's cover lies inside covers/ but is a link to a file outside the program folder, and
    // it is refused like NAMED's directly named photo.
    ASSERT_TRUE(QFile::link(secret, folders.coversFolder() + u"LINKED.jpg"_s));
    writeFilm(u"OWN"_s, film(u"Own"_s));
    picture(u"covers/OWN.jpg"_s, {20, 20});

    const PublishOutcome outcome = publierCatalogue(folders, site, {}, texts);
    EXPECT_EQ(outcome.films, 3);
    const QString why =
        u"%1 est publié sans sa photo : sa photo %2 est hors du dossier du programme et n'est pas "
        u"publiée"_s;
    EXPECT_EQ(outcome.problems, (QStringList{why.arg(u"LINKED"_s, folders.coversFolder() + u"LINKED.jpg"_s),
                                             why.arg(u"NAMED"_s, secret)}));
    // NAMED and LINKED are published without their photos and hold 2 members each. OWN holds 3;
    // the extra member is its cover.
    for (const auto& [name, members] :
         {std::pair{u"NAMED"_s, 2}, std::pair{u"LINKED"_s, 2}, std::pair{u"OWN"_s, 3}}) {
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(site + u"/getzip.html/"_s + name + u".zip"_s).constData(),
                                  ZIP_RDONLY, &error);
        ASSERT_TRUE(archive) << name.toStdString();
        EXPECT_EQ(zip_get_num_entries(archive, 0), members) << name.toStdString();
        zip_discard(archive);
    }
}
