// The options dialog driven as a user drives it: what each page shows, what a change does to the
// covers at once, and what it leaves in the settings.
#include "core/art_kit.h"
#include "core/artwork.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/widgets/backdrop.h"
#include "core/widgets/hover_picture_button.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"
#include "options/colours_page.h"
#include "options/dimensions_page.h"
#include "options/options_dialog.h"
#include "options/printer_proxy_page.h"
#include "options/site_check.h"
#include "options/sites_page.h"
#include "options/style_options.h"
#include "options/textures_page.h"
#include "print/margin_list.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "print/printer_dialog.h"
#include "support/contrast.h"
#include "support/loopback_server.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

class OptionsTest : public test::ProgramFixture
{
protected:
    test::ScriptedPrompts prompts;
    PrinterChoice printer{u"Bureau"_s};
    QTimer webTimer;
    std::unique_ptr<CoverEditor> covers;

    void SetUp() override
    {
        covers = std::make_unique<CoverEditor>(folders, store, texts);
        covers->applyStartupState();
        FilmRecord r;
        r.title = u"LA RÈGLE DU JEU"_s;
        r.directors = u"Jean Renoir"_s;
        r.actors = u"Nora Gregor, Marcel Dalio"_s;
        r.genre = u"Comédie dramatique"_s;
        r.story = u"Au château de la Colinière, une partie de chasse."_s;
        writeFilm(u"LA RÈGLE DU JEU"_s, r);
        covers->showFilm(u"LA RÈGLE DU JEU"_s);
        covers->paintPending();
    }

    std::unique_ptr<Options> open()
    {
        return std::make_unique<Options>(folders, store, texts, prompts, *covers, printer, webTimer);
    }

    // A family of the font list that draws differently from the covers' own.
    static QString otherFont(const Options& options)
    {
        const QList<QListWidgetItem*> mono =
            options.coloursPage()->fontList()->findItems(u"Mono"_s, Qt::MatchContains);
        return mono.isEmpty() ? QString() : mono.first()->text();
    }

    std::array<QImage, 3> captures()
    {
        return {covers->capture(CoverFormat::DVD), covers->capture(CoverFormat::VHS),
                covers->capture(CoverFormat::VCD)};
    }
};

TEST_F(OptionsTest, FirstOpeningShowsTheColoursOfTheLabelsAndLaterOnesThePageChosenLast)
{
    {
        auto options = open();
        EXPECT_EQ(options->currentPage(), Options::Colours);
        EXPECT_TRUE(options->page(Options::Colours)->isVisibleTo(options.get()));
        EXPECT_TRUE(options->coloursPage()->groupOption(StyleGroup::Labels)->isChecked());
        EXPECT_EQ(store.read(keys::OptionsPage), u"0"_s);
        // Labels are green bold Verdana at 9.75 points: "09" and the boxes say so.
        EXPECT_TRUE(options->coloursPage()->sizeOption(3)->isChecked());
        EXPECT_TRUE(options->coloursPage()->boldBox()->isChecked());
        EXPECT_FALSE(options->coloursPage()->italicBox()->isChecked());
        EXPECT_EQ(options->header()->text(), u"Pochetto"_s);
        const QStringList entries = {options->pageEntry(0)->text(), options->pageEntry(1)->text(),
                                     options->pageEntry(3)->text(), options->pageEntry(2)->text()};
        EXPECT_EQ(entries, (QStringList{u"Couleur"_s, u"Textures"_s, u"Dimensions"_s, u"Divers ..."_s}));
        // Entries stand in that order from the top.
        EXPECT_LT(options->pageEntry(3)->y(), options->pageEntry(2)->y());
        QTest::mouseClick(options->pageEntry(Options::Dimensions), Qt::LeftButton);
        EXPECT_EQ(store.read(keys::OptionsPage), u"3"_s);
    }
    auto again = open();
    EXPECT_EQ(again->currentPage(), Options::Dimensions);
    EXPECT_TRUE(again->page(Options::Dimensions)->isVisibleTo(again.get()));
    EXPECT_FALSE(again->page(Options::Colours)->isVisibleTo(again.get()));
    EXPECT_TRUE(again->pageEntry(Options::Dimensions)->styleSheet().contains(artwork::kLitRed.name()));
}

TEST_F(OptionsTest, PageEntriesReadOnTheBackdropBehindThemInEachStateAndLanguage)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    for (const char* code : {"FR", "GB", "ES", "BE"}) {
        texts.choisirLangue(QString::fromLatin1(code));
        for (int current = 0; current < Options::PageCount; ++current) {
            store.writeInt(keys::OptionsPage, current);
            auto options = open();
            const QImage backdrop = options->backdrop()->grab().toImage();
            for (int i = 0; i < Options::PageCount; ++i) {
                QLabel* entry = options->pageEntry(i);
                QApplication::sendEvent(entry, &enter);  // lit, unless it is the current page
                entry->ensurePolished();
                const QRect box = QFontMetrics(entry->font())
                                      .boundingRect(entry->contentsRect(), entry->alignment(), entry->text())
                                      .translated(entry->pos());
                const QColor colour = entry->palette().color(QPalette::WindowText);
                EXPECT_NE(colour, QColor(Qt::white)) << code << " " << i;
                EXPECT_GE(test::worstContrast(colour, backdrop, box), test::kLeastTextContrast)
                    << code << " " << entry->text().toStdString() << " " << colour.name().toStdString();
            }
        }
    }
}

TEST_F(OptionsTest, SizeOptionsFollowTheGroupAndItsSize)
{
    const struct
    {
        StyleGroup group;
        double size;
        int selected;  // -1: none
    } cases[] = {
        {StyleGroup::Labels, 9.75, 3}, {StyleGroup::Info, 6, 0},      {StyleGroup::Info, 5.9, -1},
        {StyleGroup::Title, 13.9, 7},  {StyleGroup::Title, 14, -1},   {StyleGroup::Title, 10, 4},
        {StyleGroup::Title, 0.5, -1},  {StyleGroup::Labels, 8.25, 2},
    };
    auto options = open();
    ColoursPage& page = *options->coloursPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TextStyle style = covers->textStyle(c.group);
        style.pointSize = c.size;
        covers->setTextStyle(c.group, style);
        page.showGroup(c.group);
        for (int i = 0; i < kSizeOptions; ++i) {
            EXPECT_EQ(page.sizeOption(i)->isChecked(), i == c.selected) << i;
            // 10 to 13 points only for the spine titles.
            EXPECT_EQ(page.sizeOption(i)->isEnabled(), i < 4 || c.group == StyleGroup::Title) << i;
        }
        EXPECT_EQ(page.sizeOption(7)->text(), u"13"_s);
        // Showing a group stores nothing.
        EXPECT_FALSE(store.contains(u"Color"_s, u"TailleTitre"_s));
    }
    // A disabled size does nothing even when asked for.
    page.showGroup(StyleGroup::Labels);
    page.chooseSize(6);
    EXPECT_FALSE(store.contains(u"Color"_s, u"TailleLib"_s));
}

TEST_F(OptionsTest, AFontReachesEveryCoverAndTheSettingsAndLabelsPushTheFields)
{
    auto options = open();
    ColoursPage& page = *options->coloursPage();
    const QString font = otherFont(*options);
    if (font.isEmpty()) {
        GTEST_SKIP() << "no second font family here";
    }
    ASSERT_EQ(page.fontList()->count(), screenFontFamilies().size());

    const auto before = captures();
    QTest::mouseClick(page.groupOption(StyleGroup::Info), Qt::LeftButton);
    ASSERT_EQ(page.group(), StyleGroup::Info);
    QListWidgetItem* row = page.fontList()->findItems(font, Qt::MatchExactly).first();
    const QRect at = page.fontList()->visualItemRect(row);
    QTest::mouseClick(page.fontList()->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(store.read(keys::FontInfo), font);
    EXPECT_EQ(page.preview()->font().family(), font);
    const auto after = captures();
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_NE(before[f], after[f]) << f;
    }

    // Smaller labels: the fields that follow them move left; running time, year and story stay.
    const FormatGeometry vhs = covers->geometry()[CoverFormat::VHS];
    QTest::mouseClick(page.groupOption(StyleGroup::Labels), Qt::LeftButton);
    QTest::mouseClick(page.sizeOption(0), Qt::LeftButton);
    EXPECT_EQ(store.read(keys::SizeLabels), u"6"_s);
    const FormatGeometry smaller = covers->geometry()[CoverFormat::VHS];
    for (InfoField moved : {Directors, Actors, Genre, Country, Distributors}) {
        EXPECT_LT(smaller.fields[moved].left(), vhs.fields[moved].left()) << moved;
    }
    for (InfoField kept : {RunningTime, Year, Story}) {
        EXPECT_EQ(smaller.fields[kept], vhs.fields[kept]) << kept;
    }
}

TEST_F(OptionsTest, BoldTitleIsDrawnOnTheSpinesWhenTheDialogCloses)
{
    webTimer.start(150);
    const QImage spine = covers->spines().vhs;
    auto options = open();
    EXPECT_EQ(webTimer.interval(), 50);
    ColoursPage& page = *options->coloursPage();
    QTest::mouseClick(page.groupOption(StyleGroup::Title), Qt::LeftButton);
    EXPECT_TRUE(page.sizeOption(7)->isEnabled());
    QTest::mouseClick(page.boldBox(), Qt::LeftButton);
    EXPECT_EQ(store.read(keys::BoldTitle), u"-1"_s);
    EXPECT_TRUE(covers->textStyle(StyleGroup::Title).bold);
    EXPECT_TRUE(covers->redrawPending());

    QTest::mouseClick(options->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(options->isVisible());
    EXPECT_FALSE(covers->redrawPending());
    EXPECT_NE(covers->spines().vhs, spine);
    EXPECT_FALSE(webTimer.isActive());
}

TEST_F(OptionsTest, CancellingTheColourChooserChangesNothing)
{
    auto options = open();
    ColoursPage& page = *options->coloursPage();
    page.showGroup(StyleGroup::Title);
    const TextStyle title = covers->textStyle(StyleGroup::Title);
    covers->paintPending();

    prompts.pickColour(std::nullopt);
    QTest::mouseClick(page.colourButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{u"#ffff00"_s});  // the chooser opened on the title's yellow
    EXPECT_EQ(covers->textStyle(StyleGroup::Title), title);
    EXPECT_FALSE(store.contains(u"Color"_s, u"ColorTitre"_s));
    EXPECT_FALSE(covers->redrawPending());

    prompts.pickColour(QColor(255, 0, 0));
    page.chooseColour();
    EXPECT_EQ(covers->textStyle(StyleGroup::Title).colour, QColor(255, 0, 0));
    EXPECT_EQ(store.read(keys::ColourTitle), u"255"_s);
    EXPECT_TRUE(covers->redrawPending());
    EXPECT_TRUE(prompts.allAnswersUsed());
}

TEST_F(OptionsTest, ProxyBoxesFollowTheTickAndKeepEveryKeystroke)
{
    store.writeBool(keys::ProxyUse, true);
    store.write(keys::ProxyUser, u"jean"_s);
    ASSERT_TRUE(store.writeSecret(keys::ProxyPassword, u"ancien"_s));
    {
        auto options = open();
        options->show();
        options->choosePage(Options::PrinterAndProxy);
        PrinterProxyPage& page = *options->printerPage();
        EXPECT_TRUE(page.proxyBox()->isChecked());
        EXPECT_TRUE(page.userBox()->isEnabled());
        EXPECT_EQ(page.userBox()->text(), u"jean"_s);
        EXPECT_EQ(page.passwordBox()->text(), u"ancien"_s);
        EXPECT_EQ(page.passwordBox()->echoMode(), QLineEdit::Password);

        // Unticking keeps what was typed.
        QTest::mouseClick(page.proxyBox(), Qt::LeftButton);
        EXPECT_EQ(store.read(keys::ProxyUse), u"0"_s);
        EXPECT_FALSE(page.userBox()->isEnabled());
        EXPECT_FALSE(page.passwordBox()->isEnabled());
        EXPECT_EQ(store.read(keys::ProxyUser), u"jean"_s);
        EXPECT_EQ(store.readSecret(keys::ProxyPassword), u"ancien"_s);

        QTest::mouseClick(page.proxyBox(), Qt::LeftButton);
        EXPECT_EQ(store.read(keys::ProxyUse), u"-1"_s);
        EXPECT_TRUE(page.passwordBox()->isEnabled());
        QTest::keyClick(page.userBox(), Qt::Key_End);
        QTest::keyClick(page.userBox(), Qt::Key_2);
        EXPECT_EQ(store.read(keys::ProxyUser), u"jean2"_s);
        QTest::keyClick(page.userBox(), Qt::Key_Backspace);
        EXPECT_EQ(store.read(keys::ProxyUser), u"jean"_s);
        page.passwordBox()->clear();
        QTest::keyClicks(page.passwordBox(), u"s3cr3t"_s);
        EXPECT_EQ(store.readSecret(keys::ProxyPassword), u"s3cr3t"_s);
    }
    // The password is never readable in the settings file.
    QFile ini(store.fileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    EXPECT_FALSE(written.contains("s3cr3t"));
    EXPECT_FALSE(written.contains("ancien"));
    EXPECT_TRUE(SecretBox::isProtected(store.read(keys::ProxyPassword)));

    // Unticked at opening: the boxes are off, their texts shown.
    store.writeBool(keys::ProxyUse, false);
    auto options = open();
    EXPECT_FALSE(options->printerPage()->proxyBox()->isChecked());
    EXPECT_FALSE(options->printerPage()->userBox()->isEnabled());
    EXPECT_EQ(options->printerPage()->passwordBox()->text(), u"s3cr3t"_s);
}

TEST_F(OptionsTest, APasswordThatCannotBeProtectedIsNotStored)
{
    // The key file cannot be made: its folder is a file.
    tmp.write(u"blocked"_s, "not a folder");
    SettingsStore locked(tmp.path(u"settings.ini"_s), SecretBox(tmp.path(u"blocked/key"_s)));
    store = locked;
    auto options = open();
    PrinterProxyPage& page = *options->printerPage();
    page.useProxy(true);
    QTest::keyClicks(page.passwordBox(), u"abc"_s);
    EXPECT_TRUE(store.read(keys::ProxyPassword).isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList{texts.extra(i18n::Extra::SecretNotStored)});  // once, not per key
}

TEST_F(OptionsTest, TheTextureListHoldsThePicturesOfTheFolder)
{
    QDir(tmp.path(u"textures"_s)).removeRecursively();
    {
        auto options = open();
        EXPECT_EQ(options->texturesPage()->list()->count(), 0);
        // Nothing to choose: the built-in texture, stored as "".
        store.write(keys::Texture, u"somewhere.jpg"_s);
        options->texturesPage()->valider();
        EXPECT_EQ(store.read(keys::Texture), QString());
    }
    picture(u"textures/fond.JPEG"_s, {64, 64}, Qt::gray);
    tmp.write(u"textures/bois.gif"_s, "GIF89a");
    const QString marbre = picture(u"textures/Marbre.Bmp"_s, {64, 64}, Qt::darkGreen);
    tmp.write(u"textures/notes.txt"_s, "pas une image");
    QDir().mkpath(tmp.path(u"textures/ancien.jpg"_s));
    tmp.write(u"textures/cassee.jpg"_s, "garbage");
    // A FIFO would hold the dialog for ever if it were read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.path(u"textures/tuyau.jpg"_s)).constData(), 0600), 0);

    auto options = open();
    TexturesPage& page = *options->texturesPage();
    QStringList names;
    for (int i = 0; i < page.list()->count(); ++i) {
        names << page.list()->item(i)->text();
    }
    EXPECT_EQ(names, (QStringList{u"bois.gif"_s, u"cassee.jpg"_s, u"fond.JPEG"_s, u"Marbre.Bmp"_s}));
    EXPECT_EQ(page.list()->currentRow(), 0);  // the first row, previewed

    page.list()->setCurrentRow(3);
    EXPECT_EQ(page.preview()->palette().window().textureImage().pixelColor(0, 0), QColor(Qt::darkGreen));
    QTest::mouseClick(page.validerButton(), Qt::LeftButton);
    EXPECT_EQ(store.read(keys::Texture), marbre);
    EXPECT_EQ(covers->look().texture.pixelColor(0, 0), QColor(Qt::darkGreen));
    // The spines were rebuilt at once, over the new texture.
    EXPECT_FALSE(covers->redrawPending());
    EXPECT_EQ(covers->strip().pixelColor(1, 1), QColor(Qt::darkGreen));

    // A picture that cannot be read changes nothing and says so.
    page.list()->setCurrentRow(1);
    page.valider();
    EXPECT_EQ(store.read(keys::Texture), marbre);
    EXPECT_EQ(covers->look().texture.pixelColor(0, 0), QColor(Qt::darkGreen));
    EXPECT_EQ(
        prompts.texts(),
        QStringList{texts.extra(i18n::Extra::TextureUnreadable).arg(tmp.path(u"textures/cassee.jpg"_s))});

    // No row selected: the built-in texture.
    page.list()->clearSelection();
    page.valider();
    EXPECT_EQ(store.read(keys::Texture), QString());
    EXPECT_EQ(covers->look().texture.size(), QSize(64, 64));
    EXPECT_NE(covers->look().texture.pixelColor(0, 0), QColor(Qt::darkGreen));
}

TEST_F(OptionsTest, DimensionsResizeTheVhsCoverAtOnceAndFramesFollow)
{
    auto options = open();
    DimensionsPage& page = *options->dimensionsPage();
    QStringList vhs;
    for (int i = 0; i < 6; ++i) {
        vhs << page.vhsOption(i)->text();
    }
    EXPECT_EQ(vhs, (QStringList{u"  230 * 190"_s, u"  257 * 197"_s, u"  260 * 197"_s, u"  267 * 198"_s,
                                u"  268 * 190"_s, u"  289 * 210"_s}));
    EXPECT_EQ(page.dvdOption(1)->text(), u"  275 * 185"_s);
    EXPECT_EQ(page.vcdOption()->text(), u"  275 * 120"_s);
    // Defaults: VHS 5, DVD 0, no frames.
    EXPECT_TRUE(page.vhsOption(5)->isChecked());
    EXPECT_TRUE(page.dvdOption(0)->isChecked());
    EXPECT_TRUE(page.framesOption(1)->isChecked());

    const int before = covers->capture(CoverFormat::VHS).width();
    QTest::mouseClick(page.vhsOption(0), Qt::LeftButton);
    EXPECT_EQ(store.read(keys::VhsPreset), u"0"_s);
    EXPECT_DOUBLE_EQ(covers->geometry()[CoverFormat::VHS].back.left(), 895.5);
    EXPECT_LT(covers->capture(CoverFormat::VHS).width(), before);

    QTest::mouseClick(page.dvdOption(1), Qt::LeftButton);
    EXPECT_EQ(store.read(keys::DvdPreset), u"1"_s);
    QTest::mouseClick(page.framesOption(0), Qt::LeftButton);
    EXPECT_EQ(store.read(keys::Frames), u"0"_s);
    EXPECT_TRUE(covers->look().frames);
    page.chooseFrames(1);
    EXPECT_FALSE(covers->look().frames);

    auto again = open();
    EXPECT_TRUE(again->dimensionsPage()->vhsOption(0)->isChecked());
    EXPECT_TRUE(again->dimensionsPage()->dvdOption(1)->isChecked());
}

TEST_F(OptionsTest, TheBluRayCaseIsChosenInItsOwnSectionAndResizesItsCover)
{
    auto options = open();
    DimensionsPage& page = *options->dimensionsPage();
    EXPECT_EQ(page.bluRayOption(0)->text(), u"  264 * 148 (boîtier %1 mm)"_s.arg(QLocale().toString(12.5)));
    EXPECT_EQ(page.bluRayOption(1)->text(), u"  270 * 149 (boîtier 14 mm)"_s);
    EXPECT_TRUE(page.bluRayOption(0)->isChecked());

    const int before = covers->capture(CoverFormat::BluRay).width();
    QTest::mouseClick(page.bluRayOption(1), Qt::LeftButton);
    EXPECT_EQ(store.read(u"BluRay"_s, u"Boitier"_s, QString()), u"1"_s);
    EXPECT_NEAR(covers->geometry()[CoverFormat::BluRay].spine.width(), 14 * kTwipsPerMm, 1e-6);
    EXPECT_GT(covers->capture(CoverFormat::BluRay).width(), before);
    // The DVD and VHS settings stay as they were.
    EXPECT_EQ(store.read(u"Dimensions"_s, u"DVD"_s, u"none"_s), u"none"_s);

    auto again = open();
    EXPECT_TRUE(again->dimensionsPage()->bluRayOption(1)->isChecked());

    // Every language's caption shows whole in its group.
    for (const char* code : {"FR", "GB", "ES", "BE"}) {
        texts.choisirLangue(QString::fromLatin1(code));
        auto shown = open();
        for (int i = 0; i < 2; ++i) {
            QRadioButton* option = shown->dimensionsPage()->bluRayOption(i);
            EXPECT_LE(option->geometry().right(), option->parentWidget()->contentsRect().right())
                << code << " " << option->text().toStdString();
        }
    }
}

TEST_F(OptionsTest, ThePrinterPageChoosesThePrinterAndKeepsTheMargins)
{
    store.writeInt(keys::MarginIndexV, 2);
    auto options = open();
    PrinterProxyPage& page = *options->printerPage();
    EXPECT_EQ(page.printerName()->text(), u"Bureau"_s);
    const QString point = QLocale::system().decimalPoint();
    for (MarginList* list : {page.horizontalMargin(), page.verticalMargin()}) {
        ASSERT_EQ(list->count(), 11);
        EXPECT_EQ(list->itemText(0), u"  -5"_s + point + u"00 mm"_s);
        EXPECT_EQ(list->itemText(10), u"  +5"_s + point + u"00 mm"_s);
    }
    EXPECT_EQ(page.horizontalMargin()->currentIndex(), 5);
    EXPECT_EQ(page.verticalMargin()->currentIndex(), 2);
    // Loading selects the stored entries, which stores their texts for printing.
    EXPECT_EQ(store.read(keys::MarginV), u"  -3"_s + point + u"00 mm"_s);

    // "Configurer" lists the printers with "PDF"; choosing it shows its name.
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<FrmPrinter*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->list()->count(); ++i) {
            offered << list->list()->item(i)->text();
        }
        list->list()->setCurrentRow(list->list()->count() - 1);
        list->valider();
    });
    QTest::mouseClick(page.configureButton(), Qt::LeftButton);
    EXPECT_EQ(offered.last(), u"PDF"_s);
    EXPECT_EQ(printer.current(), u"PDF"_s);
    EXPECT_EQ(page.printerName()->text(), u"PDF"_s);
}

TEST_F(OptionsTest, CutMarksAndCalibrationOnThePrinterPage)
{
    store.writeBool(keys::CutMarks, true);
    printer.setCurrent(u"PDF"_s);
    auto options = open();
    PrinterProxyPage& page = *options->printerPage();
    page.fillPrinter();
    EXPECT_EQ(page.cutMarksBox()->text(), u"Traits de coupe"_s);
    EXPECT_TRUE(page.cutMarksBox()->isChecked());
    page.cutMarksBox()->click();
    EXPECT_EQ(store.read(keys::CutMarks), u"0"_s);
    page.cutMarksBox()->click();
    EXPECT_EQ(store.read(keys::CutMarks), u"-1"_s);

    EXPECT_EQ(page.calibrateButton()->text(), u"Calibrer..."_s);
    prompts.pickFile(tmp.path(u"etalon.pdf"_s)).type(u"147"_s).type(u"150"_s);
    QTest::mouseClick(page.calibrateButton(), Qt::LeftButton);
    EXPECT_NEAR(printerScale(store, u"PDF"_s).x(), 150.0 / 147, 1e-9);
    EXPECT_EQ(printerScale(store, u"PDF"_s).y(), 1.0);
    EXPECT_TRUE(prompts.texts().last().startsWith(u"L'imprimante PDF est calibrée"_s));
    if (qEnvironmentVariableIsSet("POCHETTO_KEEP_SHOTS")) {
        options->show();
        page.show();
        page.grab().save(qEnvironmentVariable("POCHETTO_KEEP_SHOTS") + u"/printer-page.png"_s);
    }
}

TEST_F(OptionsTest, TheSitesPageKeepsTypedAddressesAndRefusesOthersWithTheReason)
{
    auto options = open();
    EXPECT_EQ(options->pageEntry(Options::Sites)->text(), u"Sites"_s);
    EXPECT_GT(options->pageEntry(Options::Sites)->y(), options->pageEntry(Options::PrinterAndProxy)->y());
    QTest::mouseClick(options->pageEntry(Options::Sites), Qt::LeftButton);
    EXPECT_EQ(store.read(keys::OptionsPage), u"4"_s);
    SitesPage* sites = options->sitesPage();
    ASSERT_TRUE(sites->isVisibleTo(options.get()));
    EXPECT_EQ(sites->addressBox(0)->text(), QString::fromLatin1(keys::SiteCatalogue.fallback));
    EXPECT_EQ(sites->addressBox(1)->text(), QString::fromLatin1(keys::SiteDvdScore.fallback));
    EXPECT_EQ(sites->addressBox(2)->text(), QString::fromLatin1(keys::SiteCineAction.fallback));
    EXPECT_FALSE(sites->addressBox(0)->accessibleName().isEmpty());

    const QString kept = u"http://127.0.0.1:8000/catalogue"_s;
    const struct
    {
        QString typed;
        bool refused;
    } cases[] = {
        {u"  http://127.0.0.1:8000/catalogue// "_s, false},  // blanks and the slashes the paths add dropped
        {u"127.0.0.1:8000"_s, true},                         // no scheme
        {u"ftp://127.0.0.1/films"_s, true},
        {u"http://moi:secret@127.0.0.1:8000"_s, true},  // a password would sit in the settings readable
        {u"http://127.0.0.1:8000/?liste=1"_s, true},    // the catalogue's paths go after the address
        {u"http://"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        sites->addressBox(0)->setText(c.typed);
        EXPECT_EQ(sites->keep(0), !c.refused);
        EXPECT_EQ(store.read(keys::SiteCatalogue), kept);
        if (c.refused) {
            EXPECT_EQ(sites->answer()->text(),
                      texts.extra(i18n::Extra::NotASiteAddress).arg(c.typed.trimmed(), kept));
            // What was typed stays, to be corrected.
            EXPECT_EQ(sites->addressBox(0)->text(), c.typed);
        } else {
            EXPECT_EQ(sites->addressBox(0)->text(), kept);
        }
    }
    // Emptied: the built-in address again, shown.
    sites->addressBox(1)->setText(u"http://127.0.0.1:1"_s);
    ASSERT_TRUE(sites->keep(1));
    sites->addressBox(1)->setText(u" "_s);
    EXPECT_TRUE(sites->keep(1));
    EXPECT_EQ(store.read(keys::SiteDvdScore), QString::fromLatin1(keys::SiteDvdScore.fallback));
    EXPECT_EQ(sites->addressBox(1)->text(), QString::fromLatin1(keys::SiteDvdScore.fallback));

    // Closing the dialog keeps what is typed, and says why an address was not kept.
    sites->addressBox(2)->setText(u"http://127.0.0.1:8080"_s);
    sites->addressBox(0)->setText(u"catalogue"_s);
    options->done(QDialog::Accepted);
    EXPECT_EQ(store.read(keys::SiteCineAction), u"http://127.0.0.1:8080"_s);
    EXPECT_EQ(store.read(keys::SiteCatalogue), kept);
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().text,
              texts.extra(i18n::Extra::NotASiteAddress).arg(u"catalogue"_s, kept));
}

TEST_F(OptionsTest, TheSitesCheckSaysWhetherTheSiteAnswersWithinTheTimeOuts)
{
    test::LoopbackServer catalogue;
    catalogue.http().Get("/DATA/movies.zip", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string("PK\x03\x04", 4) + std::string(400, 'x'), "application/zip");
    });
    catalogue.start();
    // A site with pages for every address, none of them an archive.
    test::LoopbackServer pages;
    pages.http().Get(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>Bienvenue</body></html>", "text/html");
    });
    pages.start();
    test::LoopbackServer nothing;  // answers 404 to everything
    nothing.start();
    test::LoopbackServer silent;
    silent.http().Get(R"(/.*)", [&silent](const httplib::Request&, httplib::Response& res) {
        silent.waitUntilReleased();
        res.set_content("late", "text/plain");
    });
    silent.start();
    store.write(keys::WebTimeoutSeconds, u"0.5"_s);
    const QString dead = u"http://127.0.0.1:%1"_s.arg(test::closedLoopbackPort());

    auto options = open();
    options->choosePage(Options::Sites);
    SitesPage* sites = options->sitesPage();
    using i18n::Extra;
    const struct
    {
        int row;
        QString address;
        bool answers;
        QString said;  // how the answer begins
    } cases[] = {
        {0, catalogue.url(u""_s), true, texts.extra(Extra::CatalogueAnswers).arg(catalogue.url(u""_s))},
        {0, pages.url(u""_s), false, texts.extra(Extra::NoCatalogueThere).arg(pages.url(u""_s))},
        {0, nothing.url(u""_s), false, texts.extra(Extra::NoCatalogueThere).arg(nothing.url(u""_s))},
        {0, dead, false, texts.extra(Extra::SiteNoAnswer).arg(dead, QString()).trimmed()},
        {1, pages.url(u""_s), true, texts.extra(Extra::SiteAnswers).arg(pages.url(u""_s))},
        {2, silent.url(u""_s), false,
         texts.extra(Extra::SiteNoAnswer).arg(silent.url(u""_s), texts.extra(Extra::WebTimedOut).arg(0.5))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        sites->addressBox(c.row)->setText(c.address);
        QTest::mouseClick(sites->checkButton(c.row), Qt::LeftButton);
        EXPECT_TRUE(sites->answer()->text().startsWith(c.said)) << sites->answer()->text().toStdString();
        EXPECT_EQ(store.read(*kEditableSites[static_cast<std::size_t>(c.row)]), c.address);
        EXPECT_TRUE(sites->checkButton(c.row)->isEnabled());
    }
}

TEST_F(OptionsTest, TheWebButtonTurnsWithTheMainWindowsTimerAndDragsKeepThePlace)
{
    auto options = open();
    EXPECT_EQ(options->texturesPage()->siteButton()->toolTip(), u"Télécharger d'autres textures ..."_s);
    const int frame = options->texturesPage()->webFrame();
    EXPECT_TRUE(QTest::qWaitFor([&] { return options->texturesPage()->webFrame() != frame; }));

    // A press anywhere on the backdrop drags the dialog; the place is kept when the drag ends.
    options->show();
    QWidget* backdrop = options->backdrop();
    const QPoint grab(20, options->height() - 20);
    QTest::mousePress(backdrop, Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(30, 15)),
                     backdrop->mapToGlobal(QPointF(grab + QPoint(30, 15))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(backdrop, &move);
    QTest::mouseRelease(backdrop, Qt::LeftButton, {}, grab + QPoint(30, 15));
    const QPoint place = options->pos();
    EXPECT_DOUBLE_EQ(store.readDouble(u"Settings"_s, u"OptionsLeft"_s, -1), place.x() * 15.0);
    EXPECT_DOUBLE_EQ(store.readDouble(u"Settings"_s, u"OptionsTop"_s, -1), place.y() * 15.0);
    auto again = open();
    EXPECT_EQ(again->pos(), place);
}

TEST_F(OptionsTest, TheWebButtonOpensTheTexturesPageOrSaysWhyItCannot)
{
    {
        auto options = open();
        HoverPictureButton* site = options->texturesPage()->siteButton();
        EXPECT_TRUE(site->isEnabled());
        QTest::mouseClick(site, Qt::LeftButton);  // no browser here
        ASSERT_FALSE(prompts.shown().empty());
        EXPECT_EQ(prompts.shown().back().text,
                  texts.extra(i18n::Extra::CannotOpenAddress).arg(store.read(keys::SiteTextures)));
    }
    store.write(keys::SiteTextures, QString());
    auto options = open();
    HoverPictureButton* site = options->texturesPage()->siteButton();
    EXPECT_FALSE(site->isEnabled());
    EXPECT_EQ(site->toolTip(), texts.extra(i18n::Extra::NoWebAddress).arg(u"Sites / Textures"_s));
}

TEST_F(OptionsTest, TheCommandLinePrintsTheCoversTheWindowShows)
{
    auto options = open();
    ColoursPage& colours = *options->coloursPage();
    const QString font = otherFont(*options);
    colours.showGroup(StyleGroup::Info);
    if (!font.isEmpty()) {
        colours.chooseFont(font);
    }
    colours.setItalic(true);
    colours.showGroup(StyleGroup::Labels);
    colours.chooseSize(1);
    colours.setBold(false);
    colours.showGroup(StyleGroup::Title);
    colours.chooseSize(6);
    prompts.pickColour(QColor(0, 200, 255));
    colours.chooseColour();
    picture(u"textures/fond.jpg"_s, {64, 64}, Qt::darkBlue);
    options->texturesPage()->chargerTextures();
    options->texturesPage()->valider();
    options->dimensionsPage()->chooseVhs(2);
    options->dimensionsPage()->chooseFrames(0);
    options->reject();

    const QString out = tmp.path(u"vhs.png"_s);
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    cli.setProcessEnvironment(env);
    cli.start(QString::fromUtf8(POCHETTO_EXE),
              {u"--data-dir"_s, folders.programFolder(), u"--settings"_s, store.fileName(), u"export"_s,
               u"LA RÈGLE DU JEU"_s, u"--format"_s, u"vhs"_s, u"--output"_s, out});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32), covers->capture(CoverFormat::VHS));
}

}  // namespace
