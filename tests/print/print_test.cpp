/*
 * Checks print geometry from the numbers down to the rendered page. The first tests call the
 * layout functions directly: real cover sizes per format and preset, margin entries and their
 * parsing, placing a cover on a printer's sheet with its unprintable band, reading a printer
 * description and choosing paper, and turning a layout's twips into millimetres. PrintedCoverTest
 * then writes covers to PDF through writeCoverPdf, renders them with pdftoppm at 150 dpi and
 * measures in millimetres where the ink, the photos and the cut marks fall. Settings go into the
 * store before open() builds a new editor; cut marks and printer scale are read from the store at
 * print time.
 */
#include "core/film_file.h"
#include "cover/cover_editor.h"
#include "print/cover_print.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "support/program_fixture.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>

#include <cmath>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// Sizes are in mm, and each format follows only its own preset: the DVD call given a VHS preset of
// 5 still gives 272 by 182, and a Blu-ray preset of 7 gives the size of preset 1.
TEST(PrintLayout, RealSizesAndMargins)
{
    EXPECT_EQ(realCoverSize(CoverFormat::DVD, 0, 5), QSizeF(272, 182));
    EXPECT_EQ(realCoverSize(CoverFormat::DVD, 1, 5), QSizeF(275, 185));
    EXPECT_EQ(realCoverSize(CoverFormat::VHS, 0, 0), QSizeF(230, 190));
    EXPECT_EQ(realCoverSize(CoverFormat::VHS, 0, 5), QSizeF(289, 210));
    EXPECT_EQ(realCoverSize(CoverFormat::VCD, 1, 3), QSizeF(277, 121));
    EXPECT_EQ(realCoverSize(CoverFormat::BluRay, 1, 5, 0), QSizeF(264, 148));
    EXPECT_EQ(realCoverSize(CoverFormat::BluRay, 0, 0, 1), QSizeF(270, 149));
    EXPECT_EQ(realCoverSize(CoverFormat::BluRay, 0, 0, 7), QSizeF(270, 149));
    EXPECT_EQ(realCoverSize(CoverFormat::Disc, 0, 0, 0), QSizeF(118, 118));

    // Eleven entries from -5 to +5 mm in 1 mm steps, each with two leading spaces, a sign, two
    // decimals and the decimal mark passed in.
    const QStringList dot = marginEntries(u'.');
    ASSERT_EQ(dot.size(), 11);
    EXPECT_EQ(dot[0], u"  -5.00 mm"_s);
    EXPECT_EQ(dot[4], u"  -1.00 mm"_s);
    EXPECT_EQ(dot[5], u"  +0.00 mm"_s);
    EXPECT_EQ(dot[10], u"  +5.00 mm"_s);
    EXPECT_EQ(marginEntries(u',')[0], u"  -5,00 mm"_s);

    // marginMm takes either decimal mark, with or without leading spaces and unit, and reads
    // anything else as 0: text that is no number, infinity, NaN, and values out of range such as
    // 1e308, -300 or -50.01, while +50 is still taken.
    const std::pair<QString, double> cases[] = {
        {u"  +2.00 mm"_s, 2},   {u"  -3.00 mm"_s, -3}, {u"  -5,00 mm"_s, -5},
        {u"  +0.00 mm"_s, 0},   {u"0"_s, 0},           {u""_s, 0},
        {u"nonsense"_s, 0},     {u"+3,00 mm"_s, 3},    {u"inf mm"_s, 0},
        {u"nan mm"_s, 0},       {u"1e308 mm"_s, 0},    {u"-300,00 mm"_s, 0},
        {u"  +50.00 mm"_s, 50}, {u"  -50.01 mm"_s, 0}};
    for (const auto& [stored, mm] : cases) {
        EXPECT_DOUBLE_EQ(marginMm(stored), mm) << stored.toStdString();
    }
}

// A paper as a printer's description declares it: upright, with its band left, top, right, bottom.
PrinterPaper paper(const char* key, QSizeF mm, QMarginsF band = {})
{
    // The key doubles as the name the paper shows.
    return {QString::fromLatin1(key), QString::fromLatin1(key), mm, band};
}

// Each case places a cover of given size, margins and calibration scale on a sheet and checks
// whether it fits whole, trimmed by the unprintable band or not at all, where its origin lands and
// how much each edge loses, all in mm in the cover's own frame. On the quarter-turned A4 the
// sheet's bottom band lies before the cover's left edge and its left band above it: with the band
// {1, 2, 3, 4} the DVD origin is (4 + 2, 1 + 1).
TEST(PrintLayout, EachCoverLandsWhereThePrinterCanPrintIt)
{
    const QSizeF a4(210, 297);
    const QSizeF letter(215.9, 279.4);
    const QMarginsF inkjet(3, 3, 3, 3);
    // The band of a printer that cannot print 6.35 mm at the sides and 12.7 mm at the ends.
    const QMarginsF laser(6.35, 12.7, 6.35, 12.7);
    using Fit = SheetPlacement::Fit;
    struct Case
    {
        const char* what;
        CoverFormat format;
        QSizeF coverMm;
        QPointF marginMm;
        QPointF scale;
        PrintSheet sheet;
        Fit fit;
        QPointF originMm;
        QMarginsF lostMm;
    };
    auto sheet = [](const PrinterPaper& p, CoverFormat format) { return paperSheet(p, format); };
    // On Letter turned, 279.4 - 2 x 12.7 = 254 mm is printable across, short of 272, so the DVD is
    // centred at (279.4 - 272) / 2 = 3.7 and loses 12.7 - 3.7 = 9 at each end. The VHS is 210 tall
    // on A4's 204 printable, so it is centred at 0 and its 5 mm vertical margin dropped, losing 3
    // top and bottom.
    const Case cases[] = {
        {"VHS on the PDF printer's A4",
         CoverFormat::VHS,
         {289, 210},
         {},
         {1, 1},
         pdfSheet(CoverFormat::VHS),
         Fit::Whole,
         {0, 0},
         {}},
        {"margins count from the printable corner, across the sheet",
         CoverFormat::DVD,
         {272, 182},
         {2, 1},
         {1, 1},
         sheet(paper("A4", a4, {1, 2, 3, 4}), CoverFormat::DVD),
         Fit::Whole,
         {4 + 2, 1 + 1},
         {}},
        {"a margin that pushes the cover into the band loses that edge",
         CoverFormat::DVD,
         {272, 182},
         {-5, 0},
         {1, 1},
         sheet(paper("A4", a4, {1, 2, 3, 4}), CoverFormat::DVD),
         Fit::Trimmed,
         {4 - 5, 1},
         {5, 0, 0, 0}},
        {"the disc label takes the band of the edges it lies along",
         CoverFormat::Disc,
         {118, 118},
         {},
         {1, 1},
         sheet(paper("Letter", letter, laser), CoverFormat::Disc),
         Fit::Whole,
         {12.7, 6.35},
         {}},
        {"a DVD cover wider than Letter's printable area is centred on it",
         CoverFormat::DVD,
         {272, 182},
         {},
         {1, 1},
         sheet(paper("Letter", letter, laser), CoverFormat::DVD),
         Fit::Trimmed,
         {3.7, 6.35},
         {9, 0, 9, 0}},
        {"a VHS cover as tall as A4 is wide loses its band top and bottom",
         CoverFormat::VHS,
         {289, 210},
         {2, 5},
         {1, 1},
         sheet(paper("A4", a4, inkjet), CoverFormat::VHS),
         Fit::Trimmed,
         {5, 0},
         {0, 3, 0, 3}},
        {"the calibration counts",
         CoverFormat::BluRay,
         {264, 148},
         {},
         {1.02, 1},
         sheet(paper("Letter", letter, {}), CoverFormat::BluRay),
         Fit::Whole,
         {0, 0},
         {}},
        {"past the printable area by the calibration",
         CoverFormat::BluRay,
         {264, 148},
         {},
         {1.05, 1},
         sheet(paper("Letter", letter, inkjet), CoverFormat::BluRay),
         Fit::Trimmed,
         {(279.4 - 264 * 1.05) / 2, 3},
         {3 - (279.4 - 264 * 1.05) / 2, 0, 3 - (279.4 - 264 * 1.05) / 2, 0}},
        {"the largest VHS on Letter",
         CoverFormat::VHS,
         {289, 210},
         {},
         {1, 1},
         sheet(paper("Letter", letter, inkjet), CoverFormat::VHS),
         Fit::TooLarge,
         {},
         {}},
        {"the CD's pieces stand upright on A4",
         CoverFormat::CD,
         {151, 253},
         {},
         {1, 1},
         sheet(paper("A4", a4, inkjet), CoverFormat::CD),
         Fit::Whole,
         {3, 3},
         {}},
        {"a disc label on a disc tray's page is centred on it",
         CoverFormat::Disc,
         {118, 118},
         {},
         {1, 1},
         sheet(paper("CD5Inch", {116.06, 116.06}), CoverFormat::Disc),
         Fit::Whole,
         {-0.97, -0.97},
         {}},
        {"a smaller disc's page does not take it",
         CoverFormat::Disc,
         {118, 118},
         {},
         {1, 1},
         sheet(paper("CD3Inch", {64.9, 64.9}), CoverFormat::Disc),
         Fit::TooLarge,
         {},
         {}},
        {"a disc tray's page is no paper for a DVD cover",
         CoverFormat::DVD,
         {272, 182},
         {},
         {1, 1},
         sheet(paper("CD5Inch", {116.06, 116.06}), CoverFormat::DVD),
         Fit::TooLarge,
         {},
         {}},
    };
    // At scale 1.05 the Blu-ray grows to 277.2 mm, past Letter's 273.4 printable, so it is centred
    // at 1.1 and loses 1.9 at each end. The 118 mm label still counts as whole on the 116.06 mm
    // disc page, centred at -0.97, but not on the 64.9 mm one. TooLarge cases check only the fit.
    for (const Case& c : cases) {
        PrintPlan plan;
        plan.capture.format = c.format;
        plan.coverMm = c.coverMm;
        plan.marginMm = c.marginMm;
        plan.scale = c.scale;
        const SheetPlacement placed = placeOnSheet(plan, c.sheet);
        EXPECT_EQ(placed.fit, c.fit) << c.what;
        if (c.fit == Fit::TooLarge) {
            continue;
        }
        EXPECT_NEAR(placed.originMm.x(), c.originMm.x(), 0.01) << c.what;
        EXPECT_NEAR(placed.originMm.y(), c.originMm.y(), 0.01) << c.what;
        EXPECT_NEAR(placed.lostMm.left(), c.lostMm.left(), 0.01) << c.what;
        EXPECT_NEAR(placed.lostMm.top(), c.lostMm.top(), 0.01) << c.what;
        EXPECT_NEAR(placed.lostMm.right(), c.lostMm.right(), 0.01) << c.what;
        EXPECT_NEAR(placed.lostMm.bottom(), c.lostMm.bottom(), 0.01) << c.what;
    }

    // Where the band differs from one end to the other, centring stops at the sheet's edge.
    PrintSheet uneven;
    // Worked: the 208 mm cover exceeds the 200 printable, and centred on that area it would start
    // at 10 - 4 = 6 and end at 214, past the 210 sheet; it is held at 210 - 208 = 2 instead,
    // losing 10 - 2 = 8 at the top and nothing at the bottom.
    uneven.pageMm = QSizeF(300, 210);
    uneven.unprintableMm = QMarginsF(0, 10, 0, 0);
    PrintPlan tall;
    tall.coverMm = QSizeF(250, 208);
    const SheetPlacement clamped = placeOnSheet(tall, uneven);
    EXPECT_NEAR(clamped.originMm.y(), 2, 0.01);
    EXPECT_NEAR(clamped.lostMm.top(), 8, 0.01);
    EXPECT_NEAR(clamped.lostMm.bottom(), 0, 0.01);

    // A landscape cover lies across upright paper, turned a quarter; across paper it is not turned.
    EXPECT_TRUE(paperSheet(paper("A4", a4), CoverFormat::VCD).quarterTurn);
    EXPECT_FALSE(paperSheet(paper("A4", a4), CoverFormat::CD).quarterTurn);
    EXPECT_FALSE(paperSheet(paper("Oufuku", {200, 148}), CoverFormat::VCD).quarterTurn);
    EXPECT_FALSE(paperSheet(paper("CD5Inch", {116, 116}), CoverFormat::Disc).quarterTurn);
}

TEST(PrintLayout, APrintersDescriptionGivesItsPapersTraysAndBands)
{
    QString why;
    const auto printer =
        readPrinterDescription(QStringLiteral(POCHETTO_FIXTURES "/printers/photo.ppd"), &why);
    ASSERT_TRUE(printer) << why.toStdString();
    EXPECT_EQ(printer->defaultPaper, u"Letter"_s);
    // Looked up as "a4", the paper is found under its key "A4", so the lookup ignores case.
    const PrinterPaper* a4 = printer->paper(u"a4"_s);
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->key, u"A4"_s);
    EXPECT_EQ(a4->name, u"A4 210x297mm"_s);
    EXPECT_NEAR(a4->sizeMm.width(), 210, 0.1);
    EXPECT_NEAR(a4->sizeMm.height(), 297, 0.1);
    // ImageableArea "8.4 36 586.8 833.3": from the lower left corner, in points.
    EXPECT_NEAR(a4->unprintableMm.left(), 8.4 * 25.4 / 72, 0.01);
    EXPECT_NEAR(a4->unprintableMm.bottom(), 36 * 25.4 / 72, 0.01);
    EXPECT_NEAR(a4->unprintableMm.right(), (595.3 - 586.8) * 25.4 / 72, 0.01);
    EXPECT_NEAR(a4->unprintableMm.top(), (841.9 - 833.3) * 25.4 / 72, 0.01);
    // A4 has a band, so it is not borderless.
    EXPECT_FALSE(a4->borderless());
    // Found by the name it shows too; its borderless form is another paper of its size.
    EXPECT_EQ(printer->paper(u"us legal"_s), printer->paper(u"Legal"_s));
    ASSERT_NE(printer->borderlessForm(*a4), nullptr);
    EXPECT_EQ(printer->borderlessForm(*a4)->key, u"A4.FB"_s);
    // Legal has no borderless form and Tabloid is not offered, so both give nullptr.
    EXPECT_EQ(printer->borderlessForm(*printer->paper(u"Legal"_s)), nullptr);
    EXPECT_EQ(printer->paper(u"Tabloid"_s), nullptr);
    const PrinterPaper* disc = printer->paper(u"CD - 5 inch"_s);
    ASSERT_NE(disc, nullptr);
    // Only the disc page, not A4, counts as disc media.
    EXPECT_TRUE(disc->discMedia());
    EXPECT_FALSE(a4->discMedia());
    ASSERT_EQ(printer->trays.size(), 2);
    EXPECT_EQ(printer->defaultTray, u"Rear"_s);
    // Two trays, "Rear" the default; a tray is found by the name it shows as well as its key, case
    // ignored.
    EXPECT_EQ(printer->tray(u"print to cd"_s)->key, u"CD"_s);

    EXPECT_FALSE(readPrinterDescription(QStringLiteral(POCHETTO_FIXTURES "/printers/missing.ppd")));

    // The paper asked for, else the one kept for the printer while it offers it, else its default.
    test::TempFolder tmp;
    const SettingsStore store(tmp.path(u"settings.ini"_s));
    // A name with brackets and a slash checks that the stored choice is kept under exactly this
    // name: "Salon", its prefix, still gets the default.
    const QString name = u"Salon [2]/photo"_s;
    EXPECT_EQ(choosePaper(*printer, store, name).paper->key, u"Letter"_s);
    EXPECT_EQ(choosePaper(*printer, store, name).trayKey, QString());
    storePaperChoice(store, name, u"A4"_s, u"CD"_s);
    EXPECT_EQ(choosePaper(*printer, store, name).paper->key, u"A4"_s);
    EXPECT_EQ(choosePaper(*printer, store, name).trayKey, u"CD"_s);
    EXPECT_EQ(choosePaper(*printer, store, u"Salon"_s).paper->key, u"Letter"_s);
    // A paper asked for by name wins over the stored one; one the printer does not offer, A3,
    // gives no paper rather than a fallback.
    EXPECT_EQ(choosePaper(*printer, store, name, u"legal"_s).paper->key, u"Legal"_s);
    EXPECT_EQ(choosePaper(*printer, store, name, u"A3"_s).paper, nullptr);
    // A stored paper and tray the printer no longer offers are ignored, so both fall back to the
    // defaults.
    storePaperChoice(store, name, u"Gone"_s, u"Gone"_s);
    EXPECT_EQ(choosePaper(*printer, store, name).paper->key, u"Letter"_s);
    EXPECT_EQ(choosePaper(*printer, store, name).trayKey, QString());

    // The papers that hold a cover too large for the one chosen.
    PrintPlan vhs;
    vhs.capture.format = CoverFormat::VHS;
    vhs.coverMm = QSizeF(289, 210);
    // The names are the ones the papers show; Letter, only 279.4 mm long, is not among them for
    // this 289 mm cover.
    EXPECT_EQ(papersHolding(*printer, vhs),
              (QStringList{u"A4 210x297mm"_s, u"A4 Borderless"_s, u"US Legal"_s}));
    PrintPlan disc118;
    disc118.capture.format = CoverFormat::Disc;
    disc118.coverMm = QSizeF(118, 118);
    EXPECT_TRUE(papersHolding(*printer, disc118).contains(u"CD - 5 inch"_s));
}

// Panels in twips: back 4660, spine 525, front 4665, the capture 9850 by 6855, printed at 272 by
// 182 mm. The photo's 4565 twips across become 4565 x 272 / 9850 ≈ 126.06 mm and its 3043 twips
// down 3043 x 182 / 6855 ≈ 80.79 mm.
TEST(PrintLayout, FrontPhotoOfTheWorkedExample)
{
    CoverLayout l;
    l.format = CoverFormat::DVD;
    l.back = QRectF(240, 720, 4660, 6855);
    l.spine = QRectF(4900, 720, 525, 6855);
    l.front = QRectF(5430, 720, 4665, 6855);
    l.capture = QRectF(240, 720, 9850, 6855);  // back + spine + front
    l.frontPhoto = {QRectF(5430 + 50, 720 + 1906, 4565, 3043), true, true, u"front.jpg"_s};
    CoverState state;
    const PrintPlan plan = planPrint(l, state, QSizeF(272, 182), QPointF(0, 0));
    ASSERT_EQ(plan.photos.size(), 1u);
    EXPECT_NEAR(plan.photos[0].mm.width(), 126.1, 0.05);
    EXPECT_NEAR(plan.photos[0].mm.height(), 80.8, 0.05);
    // The expected left edge is back width, spine width and the photo's 50-twip inset, 5235 twips,
    // not its 5240 twips from the capture's left edge, so the 5-twip gap between spine end (4900 +
    // 525 = 5425) and front (5430) is not counted.
    EXPECT_NEAR(plan.photos[0].mm.left(), (4660 + 525 + 50) * 272.0 / 9850, 1e-9);
}

class PrintedCoverTest : public test::ProgramFixture
{
protected:
    std::unique_ptr<CoverEditor> covers;

    void SetUp() override
    {
        // A dark texture, so that the cover shows up on white paper as it is.
        store.write(keys::Texture, picture(u"dark.bmp"_s, {64, 64}, QColor(20, 20, 60)));
        FilmRecord r;
        r.title = u"PAPIER"_s;
        // A magenta portrait front photo and a green landscape back photo, colours the page checks
        // below can tell apart from the dark texture and the white paper.
        r.frontPhoto = picture(u"p/front.bmp"_s, {600, 900}, Qt::magenta);
        r.backPhoto = picture(u"p/back.bmp"_s, {900, 600}, Qt::green);
        writeFilm(u"PAPIER"_s, r);
    }

    void open()
    {
        // A new editor each time, so settings written to the store before the call take effect; it
        // replaces any earlier editor.
        covers = std::make_unique<CoverEditor>(folders, store, texts);
        covers->applyStartupState();
        covers->showFilm(u"PAPIER"_s);
    }

    // The PDF's page, rendered by poppler at 150 dpi.
    QImage printed(CoverFormat format)
    {
        const QString pdf = tmp.path(u"cover.pdf"_s);
        QString error;
        // An error writing the PDF is reported, but rendering is still tried; with nothing to
        // read, the image returned is null.
        EXPECT_TRUE(writeCoverPdf(*covers, format, store, pdf, &error)) << error.toStdString();
        QProcess p;
        // Every call writes and renders to the same two paths, so each page overwrites the last;
        // -singlefile makes the output exactly page.png.
        p.start(u"pdftoppm"_s, {u"-r"_s, u"150"_s, u"-png"_s, u"-singlefile"_s, pdf, tmp.path(u"page"_s)});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QImage(tmp.path(u"page.png"_s));
    }
};

// At 150 dpi one pixel is 25.4 / 150 ≈ 0.169 mm, so the 0.5 mm tolerances below come to about
// three pixels.
constexpr double kMmPerPixel = 25.4 / 150;

// The bounding box, in millimetres, of the pixels that `match` picks, within `around` (mm) when
// given: the same picture also shows elsewhere (the spine copies of the front photo).
template <typename Match> QRectF boxMm(const QImage& page, Match match, QRectF around = QRectF())
{
    // Grows a union of single pixels; with no match the QRect stays null and the result has zero
    // size, which callers test with isEmpty. The around test uses each pixel's top-left corner in
    // mm.
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!around.isNull() && !around.contains(QPointF(x, y) * kMmPerPixel)) {
                continue;
            }
            if (match(page.pixelColor(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return QRectF(box.left() * kMmPerPixel, box.top() * kMmPerPixel, box.width() * kMmPerPixel,
                  box.height() * kMmPerPixel);
}

bool notWhite(const QColor& c)
{
    // Pixels at 235 or above in all three channels count as paper, so near-white rendering noise
    // is not taken for ink.
    return c.red() < 235 || c.green() < 235 || c.blue() < 235;
}

bool magenta(const QColor& c)
{
    // Loose bounds, so the magenta photo is still recognised after rendering while the dark
    // texture and white paper fail them.
    return c.red() > 200 && c.green() < 60 && c.blue() > 200;
}

void expectRect(const QRectF& actual, const QRectF& expected, const std::string& what)
{
    EXPECT_NEAR(actual.left(), expected.left(), 0.5) << what;
    EXPECT_NEAR(actual.top(), expected.top(), 0.5) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 0.5) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 0.5) << what;
}

// Every format with each of its size presets.
struct Case
{
    // Preset indices for DVD, VHS and Blu-ray; only the one matching `format` changes the size.
    CoverFormat format;
    int dvd, vhs, bluRay;
};
constexpr Case kFormatsAndPresets[] = {
    {CoverFormat::DVD, 0, 0, 0},    {CoverFormat::DVD, 1, 0, 0},   {CoverFormat::VCD, 0, 0, 0},
    {CoverFormat::VHS, 0, 0, 0},    {CoverFormat::VHS, 0, 1, 0},   {CoverFormat::VHS, 0, 2, 0},
    {CoverFormat::VHS, 0, 3, 0},    {CoverFormat::VHS, 0, 4, 0},   {CoverFormat::VHS, 0, 5, 0},
    {CoverFormat::BluRay, 0, 0, 0}, {CoverFormat::BluRay, 0, 0, 1}};
// The covers of several pieces: the CD case's tray card and front insert, the disc label.
constexpr Case kPieceFormats[] = {{CoverFormat::CD, 0, 0, 0}, {CoverFormat::Disc, 0, 0, 0}};

std::string caseName(const Case& c)
{
    // The format's tag followed by the three presets, such as "1/0/0" for DVD preset 1, to tell
    // failing cases apart.
    return typeTag(c.format).toStdString() + " " + std::to_string(c.dvd) + "/" + std::to_string(c.vhs) + "/" +
           std::to_string(c.bluRay);
}

TEST_F(PrintedCoverTest, EveryFormatAndPresetPrintsAtItsRealSizeWithItsPhotos)
{
    // The eleven single-piece cases plus the CD and the disc label.
    std::vector<Case> all(std::begin(kFormatsAndPresets), std::end(kFormatsAndPresets));
    all.insert(all.end(), std::begin(kPieceFormats), std::end(kPieceFormats));
    for (const Case& c : all) {
        const std::string name = caseName(c);
        store.writeInt(keys::DvdPreset, c.dvd);
        store.writeInt(keys::VhsPreset, c.vhs);
        store.writeInt(keys::BluRayPreset, c.bluRay);
        // The presets are written before open() so the new editor lays the cover out at that size.
        open();
        const QImage page = printed(c.format);
        ASSERT_FALSE(page.isNull()) << name;
        // A4, landscape but for the CD's pieces one above the other.
        EXPECT_NEAR(page.width() * kMmPerPixel, portraitPage(c.format) ? 210 : 297, 0.5) << name;
        const QSizeF real = realCoverSize(c.format, c.dvd, c.vhs, c.bluRay);
        // All the ink must form one box of exactly the real size at the page's top-left corner,
        // with no margin set.
        expectRect(boxMm(page, notWhite), QRectF(QPointF(0, 0), real), name + " cover");
        const PrintPlan plan = planCoverPrint(*covers, c.format, store);
        ASSERT_FALSE(plan.photos.empty()) << name;
        // A disc's photo runs to its edge and no further.
        const QRectF front = plan.photos.front().mm & QRectF(QPointF(0, 0), real);
        // Searching only 1 mm round the planned rectangle keeps magenta elsewhere, such as the
        // spine copies, out of the box.
        expectRect(boxMm(page, magenta, front.adjusted(-1, -1, 1, 1)), front, name + " front photo");
    }
}

TEST_F(PrintedCoverTest, TheCdPiecesAndTheDiscLabelAreCutToTheirOwnShapes)
{
    open();
    // The tray card at the corner, the front insert centred 15 mm below it, white paper between.
    const QImage cd = printed(CoverFormat::CD);
    // Searches split at 125 mm keep the two pieces apart: the 151 by 118 tray card at the corner,
    // and the 120 mm insert at x = (151 - 120) / 2 = 15.5, y = 118 + 15 = 133.
    expectRect(boxMm(cd, notWhite, QRectF(0, 0, 160, 118 + 7)), QRectF(0, 0, 151, 118), "tray card");
    expectRect(boxMm(cd, notWhite, QRectF(0, 118 + 7, 160, 140)), QRectF(15.5, 133, 120, 120),
               "front insert");
    // The band from 118.6 to 132.4 mm between the pieces must hold no ink.
    EXPECT_TRUE(boxMm(cd, notWhite, QRectF(0, 118.6, 160, 13.8)).isEmpty());
    const PrintPlan plan = planCoverPrint(*covers, CoverFormat::CD, store);
    ASSERT_EQ(plan.pieces.size(), 2u);
    // The tray card folds 6.5 mm in from each end, at 6.5 and 144.5 mm.
    EXPECT_NEAR(plan.pieces[0].foldsMm[0], 6.5, 1e-9);
    EXPECT_NEAR(plan.pieces[0].foldsMm[1], 151 - 6.5, 1e-9);

    // The disc: printed on its ring, its hole and its corners left white.
    const QImage disc = printed(CoverFormat::Disc);
    // The label is 118 mm across, centred on 59, 59. White must remain at the centre, 19 mm out
    // from it and in two corners, and ink must show 22 mm out, near the top and right edges and 40
    // mm down: the hole's edge lies between 19 and 22 mm from the centre.
    const double r = 59;
    for (const QPointF mm : {QPointF(r, r), QPointF(r + 19, r), QPointF(3, 3), QPointF(115, 115)}) {
        EXPECT_FALSE(notWhite(disc.pixelColor((mm / kMmPerPixel).toPoint()))) << mm.x() << "," << mm.y();
    }
    for (const QPointF mm : {QPointF(r + 22, r), QPointF(r, 2), QPointF(r + 56, r), QPointF(r, r + 40)}) {
        EXPECT_TRUE(notWhite(disc.pixelColor((mm / kMmPerPixel).toPoint()))) << mm.x() << "," << mm.y();
    }
    // Its title shows over the photo that fills it.
    const CoverLayout l = covers->layout(CoverFormat::Disc);
    // The title's rectangle, measured from the front panel's corner, is turned from twips into mm;
    // pixels whose channels differ from the title colour by under 40 in total must spread over
    // more than 10 mm.
    const QRectF title((l.frontTitle.topLeft() - l.front.topLeft()) / kTwipsPerMm,
                       l.frontTitle.size() / kTwipsPerMm);
    const QColor colour = covers->look().title.colour;
    const QRectF written = boxMm(
        disc,
        [&](const QColor& c) {
            return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                       std::abs(c.blue() - colour.blue()) <
                   40;
        },
        title);
    EXPECT_GT(written.width(), 10) << colour.name().toStdString();
}

TEST_F(PrintedCoverTest, MarginsShiftTheCoverFromThePageCorner)
{
    // DVD preset 1 is 275 by 185; shifted -5 across and +5 down, its left 5 mm falls off the page,
    // leaving ink from 0 to 270 across and 5 to 190 down.
    store.writeInt(keys::DvdPreset, 1);
    store.write(keys::MarginH, u"  -5.00 mm"_s);
    store.write(keys::MarginV, u"  +5.00 mm"_s);
    open();
    const QImage page = printed(CoverFormat::DVD);
    // What falls left of the page is lost.
    expectRect(boxMm(page, notWhite), QRectF(0, 5, 275 - 5, 185), "shifted cover");
    const PrintPlan plan = planCoverPrint(*covers, CoverFormat::DVD, store);
    // The planned photo rectangle is relative to the cover, so it is moved by the margins to match
    // the page.
    const QRectF front = plan.photos.front().mm.translated(-5, 5);
    expectRect(boxMm(page, magenta, front.adjusted(-1, -1, 1, 1)), front, "shifted front photo");
}

TEST_F(PrintedCoverTest, HandEditedSettingsPrintAsTheyMeanOrAsTheDefaults)
{
    // Replaces the whole settings file; the background keeps the dark texture so the cover still
    // shows on white paper.
    const auto handWrite = [&](const QByteArray& ini) {
        QFile f(store.fileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Jaquette]\nBackGround=" + tmp.path(u"dark.bmp"_s).toUtf8() + "\n" + ini);
    };
    // Unquoted, the comma of a French decimal still counts.
    handWrite("[Marges]\nMargeH=  +3,00 mm\nMargeV=  +2,00 mm\n");
    open();
    expectRect(boxMm(printed(CoverFormat::DVD), notWhite), QRectF(3, 2, 272, 182), "unquoted margins");

    // Absurd numbers read as absent: the cover at the corner, at its default size, with its title.
    for (const char* margin : {"inf mm", "nan mm", "1e308 mm", "-300,00 mm"}) {
        SCOPED_TRACE(margin);
        // Each case also sets DVD=7 and TailleTitre=100000; the cover must still be 272 by 182 at
        // the corner and the title size reads as 9 points.
        handWrite(QByteArray("[Marges]\nMargeH=") + margin + "\nMargeV=" + margin +
                  "\n[Dimensions]\nDVD=7\n[Color]\nTailleTitre=100000\n");
        open();
        expectRect(boxMm(printed(CoverFormat::DVD), notWhite), QRectF(0, 0, 272, 182), "cover");
        EXPECT_EQ(covers->look().title.pointSize, 9);
    }
}

TEST_F(PrintedCoverTest, SpineAndBackPhotosAsTheFormatAndModeSay)
{
    open();
    // VCD: no spine photo unless the strips are kept, then two of the same size, 1 mm lower.
    auto photosOf = [&](CoverFormat f) { return planCoverPrint(*covers, f, store).photos; };
    EXPECT_EQ(photosOf(CoverFormat::VCD).size(), 1u);
    covers->document().setKeepFrames(true);
    const auto kept = photosOf(CoverFormat::VCD);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].mm.size(), kept[2].mm.size());
    // The strip's top is kMiniPhotoTop twips at 121 mm per 4260 twips, plus 1 mm.
    EXPECT_NEAR(kept[1].mm.top(), 1 + kMiniPhotoTop * 121 / 4260, 1e-9);
    // DVD: the spine photo is printed over a capture that leaves it out.
    const PrintPlan dvd = planCoverPrint(*covers, CoverFormat::DVD, store);
    EXPECT_EQ(dvd.photos.size(), 2u);
    // The spine photo is left out of the capture and printed as a photo of its own.
    EXPECT_FALSE(dvd.capture.mini.visible);
    // Back image mode adds the back photo, printed from its own picture.
    covers->document().setBackImage(true);
    const PrintPlan back = planCoverPrint(*covers, CoverFormat::DVD, store);
    ASSERT_EQ(back.photos.size(), 3u);
    EXPECT_EQ(back.photos[2].path, tmp.path(u"p/back.bmp"_s));
    // The back photo is likewise hidden in the capture and printed from its file.
    EXPECT_FALSE(back.capture.backPhoto.visible);
    const QImage page = printed(CoverFormat::DVD);
    // The green back photo is found on the rendered page where the plan puts it.
    expectRect(boxMm(page, [](const QColor& c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; }),
               back.photos[2].mm, "back photo");
}

TEST_F(PrintedCoverTest, AboveTheVcdBackThePrintShowsWhatTheWindowShows)
{
    // No photo over the band: the front photo lies well inside the front panel.
    open();
    const PrintPlan plan = planCoverPrint(*covers, CoverFormat::VCD, store);
    constexpr double kPixelsPerMm = 8;
    // imprimerCD paints straight into this image at 8 pixels per mm: 280 by 125 mm become 2240 by
    // 1000 pixels, with no PDF between.
    QImage paper(QSize(280, 125) * kPixelsPerMm, QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        imprimerCD(painter, kPixelsPerMm, *covers, plan);
    }
    // The back panel starts 65 twips below the captured top: 121 mm x 65 / 4385, about 1.8 mm.
    const double band = 121.0 * 65 / 4385;
    for (double xMm : {5.0, 70.0, 140.0}) {
        // Sampled at half the band's height, about 0.9 mm down, at three points across.
        const QColor c = paper.pixelColor(QPointF(xMm * kPixelsPerMm, band / 2 * kPixelsPerMm).toPoint());
        EXPECT_TRUE(notWhite(c)) << xMm << " mm: " << c.name().toStdString();
    }
}

TEST_F(PrintedCoverTest, AFolderThatCannotBeWrittenIsReported)
{
    open();
    QString error;
    // writeCoverPdf returns false for a folder that does not exist and fills the error.
    EXPECT_FALSE(
        writeCoverPdf(*covers, CoverFormat::DVD, store, tmp.path(u"no/such/folder/x.pdf"_s), &error));
    EXPECT_FALSE(error.isEmpty());
}

// The pixels where two renderings of the same page differ.
QImage difference(const QImage& a, const QImage& b)
{
    // Only the overlap of the two images is compared, and the result takes a's size; a pixel turns
    // black when the channels differ by more than 60 in total.
    QImage diff(a.size(), QImage::Format_RGB32);
    diff.fill(Qt::white);
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                    std::abs(p.blue() - q.blue()) >
                60) {
                diff.setPixelColor(x, y, Qt::black);
            }
        }
    }
    return diff;
}

// Each case is rendered without and with cut marks, so the difference holds only the marks.
// Nothing may lie within 1 mm of the cover, nothing beyond gap plus length from it, and each mark
// zone with at least 0.4 mm on the paper must hold a mark of the zone's clipped length.
TEST_F(PrintedCoverTest, CutMarksLieOutsideTheCoverOnEveryFormatAndPreset)
{
    // Shifted so that the marks left of and above the cover are half on the paper.
    store.write(keys::MarginH, u"  +5.00 mm"_s);
    store.write(keys::MarginV, u"  +5.00 mm"_s);
    // How far a mark reaches from the cover's edge: the gap left before it plus its length.
    const double reach = kMarkGapMm + kMarkLengthMm;
    for (const Case& c : kFormatsAndPresets) {
        const std::string name = caseName(c);
        store.writeInt(keys::DvdPreset, c.dvd);
        store.writeInt(keys::VhsPreset, c.vhs);
        store.writeInt(keys::BluRayPreset, c.bluRay);
        store.writeBool(keys::CutMarks, false);
        open();
        const QImage plain = printed(c.format);
        store.writeBool(keys::CutMarks, true);
        const QImage marked = printed(c.format);
        const QImage marks = difference(plain, marked);
        const auto black = [](const QColor& px) { return px.red() < 128; };

        const QSizeF real = realCoverSize(c.format, c.dvd, c.vhs, c.bluRay);
        const QRectF cover(QPointF(5, 5), real);
        // Nothing inside the cover nor within the gap round it.
        EXPECT_TRUE(boxMm(marks, black, cover.adjusted(-1, -1, 1, 1)).isEmpty()) << name;
        // None strays further than a mark reaches.
        const QRectF all = boxMm(marks, black);
        EXPECT_TRUE(cover.adjusted(-reach - 0.5, -reach - 0.5, reach + 0.5, reach + 0.5).contains(all))
            << name;
        // Each mark is there wherever it still fits on the paper: beyond the four corners along
        // the edges, and above and below each side and fold.
        const PrintPlan plan = planCoverPrint(*covers, c.format, store);
        // These formats have two folds, measured from the cover's left edge, each marked above and
        // below like the sides.
        ASSERT_EQ(plan.foldsMm.size(), 2u) << name;
        std::vector<QRectF> zones;
        // Zones are 1 mm wide around the mark's line: horizontal ones beyond the left and right
        // edges at the top and bottom, vertical ones above and below each side and fold.
        for (const double y : {cover.top(), cover.bottom()}) {
            zones.emplace_back(cover.left() - reach, y - 0.5, kMarkLengthMm, 1);
            zones.emplace_back(cover.right() + kMarkGapMm, y - 0.5, kMarkLengthMm, 1);
        }
        std::vector<double> verticals{cover.left(), cover.right()};
        for (const double fold : plan.foldsMm) {
            verticals.push_back(cover.left() + fold);
        }
        for (const double x : verticals) {
            zones.emplace_back(x - 0.5, cover.top() - reach, 1, kMarkLengthMm);
            zones.emplace_back(x - 0.5, cover.bottom() + kMarkGapMm, 1, kMarkLengthMm);
        }
        // The paper inset by 0.3 mm: a zone that overlaps it by less than 0.4 mm counts as off the
        // paper and must stay empty.
        const QRectF paper(0.3, 0.3, 297 - 0.6, 210 - 0.6);
        int onPaper = 0;
        for (const QRectF& zone : zones) {
            const QRectF fits = zone & paper;
            if (fits.width() < 0.4 || fits.height() < 0.4) {
                EXPECT_TRUE(boxMm(marks, black, zone).isEmpty()) << name;
                continue;
            }
            ++onPaper;
            const QRectF mark = boxMm(marks, black, fits);
            EXPECT_FALSE(mark.isEmpty()) << name << " zone " << zone.x() << "," << zone.y();
            EXPECT_NEAR(std::max(mark.width(), mark.height()), std::max(fits.width(), fits.height()), 0.5)
                << name;
        }
        // At least six zones must land on the paper for every preset.
        EXPECT_GE(onPaper, 6) << name;
    }
}

// Margins 3, 2, scale 1.01 for the PDF printer, Blu-ray preset 1. The editor opens once and
// CutMarks changes between renders without reopening, so each print reads it from the store.
TEST_F(PrintedCoverTest, TheNewFormatsTakeMarginsCalibrationAndCutMarksOutsideTheirPieces)
{
    store.write(keys::MarginH, u"  +3.00 mm"_s);
    store.write(keys::MarginV, u"  +2.00 mm"_s);
    storePrinterScale(store, QString::fromLatin1(kPdfPrinter), QPointF(1.01, 1.01));
    store.writeInt(keys::BluRayPreset, 1);
    open();
    for (const CoverFormat format : {CoverFormat::BluRay, CoverFormat::CD, CoverFormat::Disc}) {
        const std::string name = typeTag(format).toStdString();
        store.writeBool(keys::CutMarks, false);
        const QImage plain = printed(format);
        const QSizeF real = realCoverSize(format, store);
        // Calibration multiplies the cover's size but not the margins: it spans 1.01 times its
        // real size from 3, 2.
        const QRectF cover(QPointF(3, 2), QSizeF(real.width() * 1.01, real.height() * 1.01));
        expectRect(boxMm(plain, notWhite), cover, name + " cover");

        store.writeBool(keys::CutMarks, true);
        const QImage marks = difference(plain, printed(format));
        const auto black = [](const QColor& px) { return px.red() < 128; };
        const PrintPlan plan = planCoverPrint(*covers, format, store);
        std::vector<PrintPiece> pieces = plan.pieces;
        // A format without pieces is checked as one piece the size of the whole cover, with its
        // folds.
        if (pieces.empty()) {
            pieces.push_back({QRectF(), QRectF(QPointF(), real), false, 0, plan.foldsMm});
        }
        ASSERT_FALSE(boxMm(marks, black).isEmpty()) << name;
        for (const PrintPiece& piece : pieces) {
            // A piece's mm are relative to the cover, so they are scaled first, then offset by the
            // margins.
            const QRectF onPaper(QPointF(3 + piece.mm.left() * 1.01, 2 + piece.mm.top() * 1.01),
                                 QSizeF(piece.mm.width() * 1.01, piece.mm.height() * 1.01));
            if (!piece.disc) {
                // Nothing on the piece nor within the gap round it.
                EXPECT_TRUE(boxMm(marks, black, onPaper.adjusted(-1, -1, 1, 1)).isEmpty()) << name;
                continue;
            }
            // The disc's circles lie just outside its edge and just inside its hole.
            const QPointF centre = onPaper.center();
            const double radius = onPaper.width() / 2;
            const double hole = piece.holeMm / 2 * 1.01;
            // Every second pixel of the marks is tested: each must lie within 1.2 mm of the
            // label's edge or of its hole's, both scaled by 1.01.
            for (int y = 0; y < marks.height(); y += 2) {
                for (int x = 0; x < marks.width(); x += 2) {
                    if (!black(marks.pixelColor(x, y))) {
                        continue;
                    }
                    const double d = std::hypot(x * kMmPerPixel - centre.x(), y * kMmPerPixel - centre.y());
                    const bool outer = std::abs(d - radius) < 1.2;
                    const bool inner = std::abs(d - hole) < 1.2;
                    ASSERT_TRUE(outer || inner) << name << " mark at " << d << " mm from the centre";
                }
            }
            // A mark must also be found 0.1 or 0.2 mm past the label's right-hand edge, so the
            // outer circle is really there.
            EXPECT_TRUE(
                black(marks.pixelColor(((centre + QPointF(radius + 0.1, 0)) / kMmPerPixel).toPoint())) ||
                black(marks.pixelColor(((centre + QPointF(radius + 0.2, 0)) / kMmPerPixel).toPoint())))
                << name;
        }
    }
}

TEST_F(PrintedCoverTest, ACalibratedPrinterScalesTheCoverNotTheMargins)
{
    store.write(keys::MarginH, u"  +2.00 mm"_s);
    store.write(keys::MarginV, u"  +3.00 mm"_s);
    storePrinterScale(store, QString::fromLatin1(kPdfPrinter), QPointF(1.01, 1.01));
    open();
    const QImage page = printed(CoverFormat::DVD);
    // At scale 1.01 the ink spans 272.72 by 183.82 mm from 2, 3.
    expectRect(boxMm(page, notWhite), QRectF(2, 3, 272 * 1.01, 182 * 1.01), "cover 1 % larger");
    const PrintPlan plan = planCoverPrint(*covers, CoverFormat::DVD, store);
    const QRectF front = plan.photos.front().mm;
    // The photo scales about the cover's corner, then moves by the margins.
    const QRectF scaled(QPointF(2, 3) + front.topLeft() * 1.01, front.size() * 1.01);
    expectRect(boxMm(page, magenta, scaled.adjusted(-1, -1, 1, 1)), scaled, "front photo 1 % larger");
    // Another printer keeps its own scale.
    EXPECT_EQ(planCoverPrint(*covers, CoverFormat::DVD, store, u"Bureau"_s).scale, QPointF(1, 1));
}

// With cut marks, a margin, an uneven scale and the back photo, the preview page and the printed
// one are both rendered at 150 dpi, and no pixel may differ by more than 60.
TEST_F(PrintedCoverTest, ThePreviewPageIsThePrintedPage)
{
    store.writeBool(keys::CutMarks, true);
    store.write(keys::MarginH, u"  +4.00 mm"_s);
    storePrinterScale(store, QString::fromLatin1(kPdfPrinter), QPointF(0.98, 1.02));
    open();
    covers->document().setBackImage(true);
    const QImage paper = printed(CoverFormat::VHS);
    // What the preview dialog paints onto its pages, sent to a file in place of the screen.
    test::ScriptedPrompts prompts;
    const auto job =
        prepareJob(*covers, CoverFormat::VHS, store, QString::fromLatin1(kPdfPrinter), {}, prompts, texts);
    ASSERT_TRUE(job);
    QPdfWriter device(tmp.path(u"preview.pdf"_s));
    // At 600 dpi, device.resolution() / 25.4 ≈ 23.6 device pixels per mm.
    device.setResolution(600);
    device.setPageLayout(sheetPageLayout(job->sheet));
    QPainter painter(&device);
    paintPreviewPage(painter, device.resolution() / 25.4, *covers, *job);
    // Ending the painter finishes the file before pdftoppm reads it.
    ASSERT_TRUE(painter.end());
    QProcess p;
    p.start(u"pdftoppm"_s, {u"-r"_s, u"150"_s, u"-png"_s, u"-singlefile"_s, tmp.path(u"preview.pdf"_s),
                            tmp.path(u"preview"_s)});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage preview(tmp.path(u"preview.png"_s));
    ASSERT_EQ(preview.size(), paper.size());
    const QRectF differing = boxMm(difference(paper, preview), [](const QColor& c) { return c.red() < 128; });
    EXPECT_TRUE(differing.isEmpty()) << differing.x() << "," << differing.y() << " " << differing.width();
}

TEST_F(PrintedCoverTest, CalibrationTurnsTheMeasuredRulersIntoTheScale)
{
    const QString printer = u"Salon/HP \\ 2"_s;  // characters the settings file would misread as keys
    test::ScriptedPrompts prompts;
    prompts.pickFile(tmp.path(u"test1.pdf"_s)).type(u"148,5"_s).type(u"151 mm"_s);
    // The printer is not installed, so no test page is printed and the scale stays 1, 1.
    EXPECT_FALSE(calibratePrinter(folders, store, printer, prompts, texts));  // not installed: no test page
    EXPECT_EQ(printerScale(store, printer), QPointF(1, 1));
    storePrinterScale(store, printer, QPointF(1.02, 0.97));
    EXPECT_EQ(printerScale(store, printer), QPointF(1.02, 0.97));
    // The scale is kept under the exact name; its prefix "Salon" has none.
    EXPECT_EQ(printerScale(store, u"Salon"_s), QPointF(1, 1));

    const QString pdf = QString::fromLatin1(kPdfPrinter);
    test::ScriptedPrompts user;
    user.pickFile(tmp.path(u"test1.pdf"_s)).type(u"148,5"_s).type(u"151 mm"_s);
    ASSERT_TRUE(calibratePrinter(folders, store, pdf, user, texts));
    EXPECT_TRUE(QFile::exists(tmp.path(u"test1.pdf"_s)));
    // The file dialog opened in the program folder; the next opens where this file went.
    EXPECT_EQ(user.shown().front().folder, QDir(folders.programFolder()).filePath(u"Calibrage.pdf"_s));
    // Measured 148.5 across and 151 down for rulers meant as 150, the scale becomes 150 / 148.5 ≈
    // 1.0101 and 150 / 151 ≈ 0.9934; the comma and the trailing unit are accepted.
    EXPECT_NEAR(printerScale(store, pdf).x(), 150 / 148.5, 1e-9);
    EXPECT_NEAR(printerScale(store, pdf).y(), 150 / 151.0, 1e-9);

    // Typing errors and cancelling leave the scale alone.
    for (const auto& [across, down] :
         std::vector<std::pair<std::optional<QString>, std::optional<QString>>>{{u"15"_s, u"150"_s},
                                                                                {u"abc"_s, u"150"_s},
                                                                                {u"150"_s, u"1500"_s},
                                                                                {std::nullopt, u"150"_s},
                                                                                {u"150"_s, std::nullopt}}) {
        test::ScriptedPrompts typo;
        typo.pickFile(tmp.path(u"again.pdf"_s)).type(across).type(down);
        EXPECT_FALSE(calibratePrinter(folders, store, pdf, typo, texts));
        EXPECT_NEAR(printerScale(store, pdf).x(), 150 / 148.5, 1e-9);
    }

    // Calibrated for a printer that prints 99 % across: its next test page measures 150 mm.
    const auto scale = calibratedScale(QPointF(1, 1), 148.5, 150);
    ASSERT_TRUE(scale);
    constexpr double kPixelsPerMm = 10;
    QImage page(QSize(297, 210) * kPixelsPerMm, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        drawCalibrationPage(painter, kPixelsPerMm, *scale, pdf, u"14/12/2026"_s);
    }
    int left = -1;
    int right = -1;
    // The row 40 mm down crosses the ruler across, and stopping at 220 mm keeps the ruler down out
    // of the scan.
    const int row = qRound(40 * kPixelsPerMm);
    for (int x = 0; x < 220 * kPixelsPerMm; ++x) {  // short of the ruler down
        if (page.pixelColor(x, row).red() < 128) {
            right = x;
            left = left < 0 ? x : left;
        }
    }
    EXPECT_NEAR((right - left) / kPixelsPerMm * 0.99, kRulerMm, 0.3);
}

TEST_F(PrintedCoverTest, ALowResolutionPhotoIsNamedInTheConfirmationWithoutAQuestion)
{
    FilmRecord r;
    r.title = u"FLOU"_s;
    // Front 600 by 400 and back 300 by 200 pixels, few for their printed sizes.
    r.frontPhoto = picture(u"p/small.bmp"_s, {600, 400}, Qt::magenta);
    r.backPhoto = picture(u"p/smallback.bmp"_s, {300, 200}, Qt::green);
    writeFilm(u"FLOU"_s, r);
    covers = std::make_unique<CoverEditor>(folders, store, texts);
    covers->applyStartupState();
    covers->showFilm(u"FLOU"_s);
    const PrinterChoice pdf(QString::fromLatin1(kPdfPrinter));

    // 600 pixels across a front photo of about 126 mm: about 120 dots per inch.
    const PrintPlan plan = planCoverPrint(*covers, CoverFormat::DVD, store);
    const double dpi = lowestPhotoDpi(*covers, plan, r.frontPhoto);
    // 600 pixels over about 126 mm, 4.96 inches, give about 121 dpi.
    EXPECT_NEAR(dpi, 600 / (plan.photos.front().mm.width() / 25.4), 1e-6);
    EXPECT_GT(dpi, 100);
    EXPECT_LT(dpi, 150);
    // The note gives the figure rounded down.
    EXPECT_EQ(photoResolutionNote(*covers, CoverFormat::DVD, store, pdf, r.frontPhoto, texts),
              u"Imprimée à %1 points par pouce : la photo risque d'être floue."_s.arg(std::floor(dpi)));

    // Two blurred photos: no question; the confirmation gives the file and the lowest figure.
    covers->document().setBackImage(true);
    // Planned again after turning on back image mode, so the smaller back photo counts toward the
    // lowest figure.
    const double lowest = lowestPhotoDpi(*covers, planCoverPrint(*covers, CoverFormat::DVD, store));
    test::ScriptedPrompts prompts;
    const QString file = tmp.path(u"sortie/flou.pdf"_s);
    QDir().mkpath(tmp.path(u"sortie"_s));
    prompts.pickFile(file);
    EXPECT_EQ(printCover(*covers, CoverFormat::DVD, store, pdf, prompts, texts), PrintOutcome::Printed);
    // Low resolution asks nothing: only the save dialog and the confirmation show.
    ASSERT_EQ(prompts.shown().size(), 2u);  // the file, then the confirmation
    // The first save dialog offers the film's title as the file name, in the program folder.
    EXPECT_EQ(prompts.shown().front().folder, QDir(folders.programFolder()).filePath(u"FLOU.pdf"_s));
    EXPECT_EQ(prompts.texts().last(),
              u"L'impression est lancée !\nLa jaquette a été enregistrée dans le fichier :\n%1\n"
              u"Une photo de cette jaquette est imprimée à %2 points par pouce seulement : elle risque "
              u"d'être floue."_s.arg(QDir::toNativeSeparators(file))
                  .arg(std::floor(lowest)));

    // Sharp photos print without that line; the dialog opens where the last PDF went.
    FilmRecord sharp;
    sharp.title = u"NET"_s;
    // 1600 pixels over about 126 mm give some 322 dpi, enough for no note.
    sharp.frontPhoto = picture(u"p/big.bmp"_s, {1600, 1067}, Qt::magenta);
    writeFilm(u"NET"_s, sharp);
    covers->showFilm(u"NET"_s);
    EXPECT_TRUE(
        photoResolutionNote(*covers, CoverFormat::DVD, store, pdf, sharp.frontPhoto, texts).isEmpty());
    test::ScriptedPrompts quiet;
    quiet.pickFile(tmp.path(u"net.pdf"_s));
    EXPECT_EQ(printCover(*covers, CoverFormat::DVD, store, pdf, quiet, texts), PrintOutcome::Printed);
    // The save dialog now opens in the folder the previous PDF went to.
    EXPECT_EQ(quiet.shown().front().folder, QDir(tmp.path(u"sortie"_s)).filePath(u"NET.pdf"_s));
    EXPECT_EQ(quiet.texts().last(),
              u"L'impression est lancée !\nLa jaquette a été enregistrée dans le fichier :\n"_s +
                  QDir::toNativeSeparators(tmp.path(u"net.pdf"_s)));
}

}  // namespace
