#include "core/app_folders.h"
#include "core/bundled_resources.h"
#include "core/film_file.h"
#include "core/folder_index.h"
#include "cover/cover_format.h"
#include "i18n/traduction.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

TEST(AppFolders, ProgramFolderIsChosenInOrder)
{
    QTemporaryDir option, home, exe;
    qputenv("POCHETTO_HOME", home.path().toLocal8Bit());
    EXPECT_EQ(AppFolders::choose(option.filePath(u"new"_s), exe.path()).programFolder(),
              option.filePath(u"new"_s));
    EXPECT_TRUE(QFileInfo(option.filePath(u"new"_s)).isDir());
    EXPECT_EQ(AppFolders::choose({}, exe.path()).programFolder(), home.path());
    qunsetenv("POCHETTO_HOME");
    EXPECT_EQ(AppFolders::choose({}, exe.path()).programFolder(), exe.path());
    // No usable executable folder: the per-user data folder.
    EXPECT_FALSE(AppFolders::choose({}, exe.filePath(u"missing"_s)).programFolder().isEmpty());
    EXPECT_NE(AppFolders::choose({}, exe.filePath(u"missing"_s)).programFolder(), exe.filePath(u"missing"_s));
}

TEST(AppFolders, AnInstalledProgramNeverWritesBesideItself)
{
    // A prefix the user can write to, as a temporary install is, or /usr for root.
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(u"bin"_s);
    QDir().mkpath(bin);
    EXPECT_FALSE(installedLayout(bin));
    EXPECT_EQ(AppFolders::choose({}, bin).programFolder(), bin);

    const QString data = QDir::cleanPath(bin + u"/"_s + QStringLiteral(POCHETTO_INSTALLED_DATA_DIR));
    QDir().mkpath(data);
    const std::optional<InstalledLayout> installed = installedLayout(bin);
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->dataFolder, data);
    EXPECT_EQ(installed->moduleFolder,
              QDir::cleanPath(bin + u"/"_s + QStringLiteral(POCHETTO_INSTALLED_MODULE_DIR)));
    EXPECT_EQ(AppFolders::choose({}, bin).programFolder(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // The user's own choices still win.
    EXPECT_EQ(AppFolders::choose(prefix.filePath(u"mine"_s), bin).programFolder(),
              prefix.filePath(u"mine"_s));
}

TEST(AppFolders, FixedPathsUseSlashes)
{
    const AppFolders folders(u"/data/pochetto/"_s);
    EXPECT_EQ(folders.path(u"\\movies\\"), u"/data/pochetto/movies/"_s);
    EXPECT_EQ(folders.moviesFolder() + u"X.film"_s, u"/data/pochetto/movies/X.film"_s);
    EXPECT_EQ(folders.spineStrip(), u"/data/pochetto/fond.bmp"_s);
    EXPECT_EQ(folders.spineScratch(), u"/data/pochetto/~~1.tmp"_s);
    EXPECT_EQ(folders.defaultCoverPhoto(u"LE FILM"_s), u"/data/pochetto/covers/LE FILM.jpg"_s);
}

TEST(AppFolders, FilesAreFoundWhateverTheCaseOfTheirName)
{
    test::TempFolder tmp;
    tmp.write(u"covers/Le Film.JPG"_s, "x");
    tmp.write(u"movies/le film.FILM"_s, "x");
    tmp.write(u"movies/exact.film"_s, "x");
    tmp.write(u"movies/EXACT.film"_s, "x");
    EXPECT_EQ(findFileIgnoringCase(tmp.path(u"covers/le film.jpg"_s)), tmp.path(u"covers/Le Film.JPG"_s));
    EXPECT_EQ(tmp.folders().findFilmFile(u"LE FILM"_s), tmp.path(u"movies/le film.FILM"_s));
    EXPECT_EQ(tmp.folders().findFilmFile(u"EXACT"_s), tmp.path(u"movies/EXACT.film"_s));
    EXPECT_EQ(tmp.folders().findFilmFile(u"absent"_s), u""_s);
    EXPECT_EQ(findFileIgnoringCase(tmp.path(u"nowhere/x.jpg"_s)), u""_s);
}

TEST(FolderIndex, OneListingThenKeptUpToDate)
{
    test::TempFolder tmp;
    tmp.write(u"movies/le film.FILM"_s, "x");
    tmp.write(u"movies/Le Film.film"_s, "x");
    tmp.write(u"movies/exact.film"_s, "x");
    tmp.write(u"movies/EXACT.film"_s, "x");
    QDir().mkpath(tmp.path(u"movies/folder.film"_s));
    const QString movies = tmp.folders().moviesFolder();
    FolderIndex index(movies);
    // The name itself first, then the first in name order of those that match.
    EXPECT_EQ(index.find(u"EXACT.film"_s), movies + u"EXACT.film"_s);
    EXPECT_EQ(index.find(u"Exact.FILM"_s), movies + u"EXACT.film"_s);
    EXPECT_EQ(index.find(u"LE FILM.film"_s), movies + u"Le Film.film"_s);
    EXPECT_EQ(index.find(u"folder.film"_s), u""_s);
    EXPECT_EQ(index.find(u""_s), u""_s);

    // What is written after the listing is found once the writer says so.
    tmp.write(u"movies/Nouveau.Film"_s, "x");
    EXPECT_EQ(index.find(u"nouveau.film"_s), u""_s);
    EXPECT_EQ(index.find(u"Nouveau.Film"_s), u""_s);
    index.add(u"Nouveau.Film"_s);
    EXPECT_EQ(index.find(u"NOUVEAU.FILM"_s), movies + u"Nouveau.Film"_s);

    EXPECT_EQ(FolderIndex(tmp.path(u"absent/"_s)).find(u"x"_s), u""_s);
}

TEST(AppFolders, SafeFileNames)
{
    for (const QString& name :
         {u"LE FILM"_s, u"STAR WARS : EPISODE I"_s, u"...AND JUSTICE"_s, u"L'AMOUR"_s}) {
        EXPECT_TRUE(isSafeFileName(name)) << name.toStdString();
    }
    for (const QString& name : {u""_s, u"."_s, u".."_s, u"a/b"_s, u"a\\b"_s, u"/x"_s, u"C:\\x"_s, u"a\nb"_s,
                                u"a\x7f"_s, u"a\u0085b"_s}) {
        EXPECT_FALSE(isSafeFileName(name)) << name.toStdString();
    }
}

TEST(BundledResources, FirstStartInstallsTexturesAndThreeSampleFilms)
{
    test::TempFolder tmp;
    installBundledResources(tmp.folders());
    EXPECT_EQ(defaultTexture().size(), QSize(64, 64));
    const QStringList textures = QDir(tmp.folders().texturesFolder()).entryList(QDir::Files);
    EXPECT_GE(textures.size(), 3);
    for (const QString& t : textures) {
        EXPECT_FALSE(QImage(tmp.folders().texturesFolder() + t).isNull()) << t.toStdString();
    }
    const QStringList films = listFilmNames(tmp.folders());
    ASSERT_EQ(films.size(), 3);
    for (const QString& name : films) {
        const LoadedFilm film = loadFilm(tmp.folders(), name);
        EXPECT_EQ(film.record.title, name);
        EXPECT_FALSE(film.record.story.isEmpty());
        QImageReader cover(film.record.frontPhoto);
        EXPECT_EQ(cover.format(), QByteArray("jpeg")) << name.toStdString();
        EXPECT_FALSE(cover.read().isNull());
    }
}

TEST(BundledResources, NeverOverwritesAndDoesNotBringBackDeletedSamples)
{
    test::TempFolder tmp;
    installBundledResources(tmp.folders());
    const QString name = listFilmNames(tmp.folders()).first();
    tmp.write(u"movies/"_s + name + u".Film"_s, "mine");
    QFile::remove(tmp.folders().defaultCoverPhoto(name));
    QFile::remove(tmp.folders().findFilmFile(listFilmNames(tmp.folders()).last()));
    installBundledResources(tmp.folders());
    EXPECT_EQ(tmp.read(u"movies/"_s + name + u".Film"_s), QByteArray("mine"));
    EXPECT_EQ(listFilmNames(tmp.folders()).size(), 2);
}

// The program's pages in each interface language: the French one has no suffix.
struct LanguagePage
{
    const char* code;
    const char* suffix;
    const char* lang;
};
constexpr LanguagePage kLanguagePages[] = {
    {"FR", "", "fr"}, {"GB", "_en", "en"}, {"ES", "_es", "es"}, {"BE", "_nl", "nl"}};

// The help, one page a language, each in its language and naming things as the window does.
TEST(BundledResources, TheHelpIsInstalledInTheFourLanguagesAndOnlyAnEarlierOneOfOursIsReplaced)
{
    test::TempFolder tmp;
    const AppFolders& folders = tmp.folders();
    installBundledResources(folders);
    for (const LanguagePage& c : kLanguagePages) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        const QString file = u"help/index"_s + QLatin1String(c.suffix) + u".htm"_s;
        EXPECT_EQ(folders.helpPage(code), folders.path(file));
        const QByteArray page = tmp.read(file);
        const QString text = QString::fromUtf8(page);
        EXPECT_GT(page.size(), 10000);
        EXPECT_TRUE(page.contains("<link rel=\"stylesheet\" href=\"help.css\">"));
        EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
        EXPECT_TRUE(page.contains("<html lang=\"" + QByteArray(c.lang) + "\">"));
        EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">"));
        EXPECT_EQ(text.toUtf8(), page);
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        // Self-contained: it opens the same without a network (an address written out is no link).
        for (const char* outside : {"<script", "src=", "href=\"http", "@import", "url("}) {
            EXPECT_FALSE(page.contains(outside)) << outside;
        }
        // Every link of the table of contents leads somewhere on the page.
        QStringList targets;
        for (const auto& m : QRegularExpression(u"href=\"#([^\"]+)\""_s).globalMatch(text)) {
            targets << m.captured(1);
        }
        EXPECT_GE(targets.size(), 12);
        for (const QString& target : targets) {
            EXPECT_TRUE(text.contains(u"id=\""_s + target + u'"')) << target.toStdString();
        }
        // The window's own words in that language: its entries, the six formats, the sites page and
        // the setting of the catalogue's address.
        i18n::Traduction texts;
        ASSERT_TRUE(texts.choisirLangue(code));
        QStringList words;
        for (int caption : {38, 40, 41, 42, 67, 76, 77}) {
            words << texts.caption(caption);
        }
        for (CoverFormat f : kCoverFormats) {
            words << formatName(f, texts);
        }
        words << texts.extra(i18n::Extra::SitesEntry) << texts.extra(i18n::Extra::SiteCatalogueLabel)
              << u"Sites / Catalogue"_s << u"catalogue publish"_s << u"import-collection"_s;
        for (const QString& word : words) {
            EXPECT_TRUE(text.contains(word)) << word.toStdString();
        }
    }

    // Their look, shared, beside them.
    EXPECT_TRUE(tmp.read(u"help/help.css"_s).contains("font"));

    // A language without a page here: the French one.
    QFile::remove(folders.path(u"help/index_nl.htm"_s));
    EXPECT_EQ(folders.helpPage(u"BE"_s), folders.helpPage());
    EXPECT_EQ(folders.helpPage(u"XX"_s), folders.helpPage());
    // A program file: it comes back after being deleted, though the folder is no longer new...
    const QByteArray page = tmp.read(u"help/index.htm"_s);
    QFile::remove(folders.helpPage());
    installBundledResources(folders);
    EXPECT_EQ(tmp.read(u"help/index.htm"_s), page);
    EXPECT_EQ(folders.helpPage(u"BE"_s), folders.path(u"help/index_nl.htm"_s));
    // ...and over the page an earlier version installed, the French one of three formats...
    QFile earlier(QStringLiteral(POCHETTO_FIXTURES "/help/index-earlier.htm"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    tmp.write(u"help/index.htm"_s, earlier.readAll());
    installBundledResources(folders);
    EXPECT_EQ(tmp.read(u"help/index.htm"_s), page);
    // ...but a page that is there, whoever wrote it, is kept.
    tmp.write(u"help/index.htm"_s, "mine");
    installBundledResources(folders);
    EXPECT_EQ(tmp.read(u"help/index.htm"_s), QByteArray("mine"));
}

// The partner window's start page, one per interface language, each a page of that language.
TEST(BundledResources, ThePartnerStartPageIsInstalledInTheFourLanguages)
{
    test::TempFolder tmp;
    const AppFolders& folders = tmp.folders();
    installBundledResources(folders);
    for (const LanguagePage& c : kLanguagePages) {
        SCOPED_TRACE(c.code);
        const QString file = u"facile/facile"_s + QLatin1String(c.suffix) + u".htm"_s;
        EXPECT_EQ(folders.partnerStartPage(QString::fromLatin1(c.code)), folders.path(file));
        const QByteArray page = tmp.read(file);
        EXPECT_TRUE(page.contains("<html lang=\"" + QByteArray(c.lang) + "\">"));
        // The page names the window's buttons as they read in its language.
        i18n::Traduction texts;
        texts.choisirLangue(QString::fromLatin1(c.code));
        for (const QString& button : {u"DVDScore"_s, texts.extra(i18n::Extra::PartnerCapture).trimmed(),
                                      texts.extra(i18n::Extra::PartnerCreate).trimmed(),
                                      texts.extra(i18n::Extra::PartnerBack).trimmed()}) {
            EXPECT_TRUE(page.contains("<b class=\"bouton\">" + button.toUtf8() + "</b>"))
                << button.toStdString();
        }
    }
    // A page missing from the folder, or a language without one: the French page.
    QFile::remove(folders.path(u"facile/facile_es.htm"_s));
    EXPECT_EQ(folders.partnerStartPage(u"ES"_s), folders.partnerStartPage());
    EXPECT_EQ(folders.partnerStartPage(u"XX"_s), folders.partnerStartPage());
    installBundledResources(folders);
    EXPECT_EQ(folders.partnerStartPage(u"ES"_s), folders.path(u"facile/facile_es.htm"_s));
}

}  // namespace
