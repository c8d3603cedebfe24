#include "core/film_file.h"
#include "cover/cover_editor.h"
#include "print/cover_print.h"
#include "print/print_layout.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

TEST(PrintLayout, RealSizesAndMargins)
{
    EXPECT_EQ(realCoverSize(CoverFormat::DVD, 0, 5), QSizeF(272, 182));
    EXPECT_EQ(realCoverSize(CoverFormat::DVD, 1, 5), QSizeF(275, 185));
    EXPECT_EQ(realCoverSize(CoverFormat::VHS, 0, 0), QSizeF(230, 190));
    EXPECT_EQ(realCoverSize(CoverFormat::VHS, 0, 5), QSizeF(289, 210));
    EXPECT_EQ(realCoverSize(CoverFormat::VCD, 1, 3), QSizeF(277, 121));

    const QStringList dot = marginEntries(u'.');
    ASSERT_EQ(dot.size(), 11);
    EXPECT_EQ(dot[0], u"  -5.00 mm"_s);
    EXPECT_EQ(dot[4], u"  -1.00 mm"_s);
    EXPECT_EQ(dot[5], u"  +0.00 mm"_s);
    EXPECT_EQ(dot[10], u"  +5.00 mm"_s);
    EXPECT_EQ(marginEntries(u',')[0], u"  -5,00 mm"_s);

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
        r.frontPhoto = picture(u"p/front.bmp"_s, {600, 900}, Qt::magenta);
        r.backPhoto = picture(u"p/back.bmp"_s, {900, 600}, Qt::green);
        writeFilm(u"PAPIER"_s, r);
    }

    void open()
    {
        covers = std::make_unique<CoverEditor>(folders, store, texts);
        covers->applyStartupState();
        covers->showFilm(u"PAPIER"_s);
    }

    // The PDF's page, rendered by poppler at 150 dpi.
    QImage printed(CoverFormat format)
    {
        const QString pdf = tmp.path(u"cover.pdf"_s);
        QString error;
        EXPECT_TRUE(writeCoverPdf(*covers, format, store, pdf, &error)) << error.toStdString();
        QProcess p;
        p.start(u"pdftoppm"_s, {u"-r"_s, u"150"_s, u"-png"_s, u"-singlefile"_s, pdf, tmp.path(u"page"_s)});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QImage(tmp.path(u"page.png"_s));
    }
};

constexpr double kMmPerPixel = 25.4 / 150;

// The bounding box, in millimetres, of the pixels that `match` picks, within `around` (mm) when
// given: the same picture also shows elsewhere (the spine copies of the front photo).
template <typename Match>
QRectF boxMm(const QImage& page, Match match, QRectF around = QRectF())
{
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
    return c.red() < 235 || c.green() < 235 || c.blue() < 235;
}

bool magenta(const QColor& c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() > 200;
}

void expectRect(const QRectF& actual, const QRectF& expected, const std::string& what)
{
    EXPECT_NEAR(actual.left(), expected.left(), 0.5) << what;
    EXPECT_NEAR(actual.top(), expected.top(), 0.5) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 0.5) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 0.5) << what;
}

TEST_F(PrintedCoverTest, EveryFormatAndPresetPrintsAtItsRealSizeWithItsPhotos)
{
    struct Case
    {
        CoverFormat format;
        int dvd, vhs;
    };
    const Case cases[] = {{CoverFormat::DVD, 0, 0}, {CoverFormat::DVD, 1, 0}, {CoverFormat::VCD, 0, 0},
                          {CoverFormat::VHS, 0, 0}, {CoverFormat::VHS, 0, 1}, {CoverFormat::VHS, 0, 2},
                          {CoverFormat::VHS, 0, 3}, {CoverFormat::VHS, 0, 4}, {CoverFormat::VHS, 0, 5}};
    for (const Case& c : cases) {
        const std::string name = typeTag(c.format).toStdString() + " " + std::to_string(c.dvd) + "/" +
                                 std::to_string(c.vhs);
        store.writeInt(keys::DvdPreset, c.dvd);
        store.writeInt(keys::VhsPreset, c.vhs);
        open();
        const QImage page = printed(c.format);
        ASSERT_FALSE(page.isNull()) << name;
        EXPECT_NEAR(page.width() * kMmPerPixel, 297, 0.5);  // A4 landscape
        const QSizeF real = realCoverSize(c.format, c.dvd, c.vhs);
        expectRect(boxMm(page, notWhite), QRectF(QPointF(0, 0), real), name + " cover");
        const PrintPlan plan = planCoverPrint(*covers, c.format, store);
        ASSERT_FALSE(plan.photos.empty()) << name;
        const QRectF front = plan.photos.front().mm;
        expectRect(boxMm(page, magenta, front.adjusted(-1, -1, 1, 1)), front, name + " front photo");
    }
}

TEST_F(PrintedCoverTest, MarginsShiftTheCoverFromThePageCorner)
{
    store.writeInt(keys::DvdPreset, 1);
    store.write(keys::MarginH, u"  -5.00 mm"_s);
    store.write(keys::MarginV, u"  +5.00 mm"_s);
    open();
    const QImage page = printed(CoverFormat::DVD);
    // What falls left of the page is lost.
    expectRect(boxMm(page, notWhite), QRectF(0, 5, 275 - 5, 185), "shifted cover");
    const PrintPlan plan = planCoverPrint(*covers, CoverFormat::DVD, store);
    const QRectF front = plan.photos.front().mm.translated(-5, 5);
    expectRect(boxMm(page, magenta, front.adjusted(-1, -1, 1, 1)), front, "shifted front photo");
}

TEST_F(PrintedCoverTest, HandEditedSettingsPrintAsTheyMeanOrAsTheDefaults)
{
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
    EXPECT_NEAR(kept[1].mm.top(), 1 + kMiniPhotoTop * 121 / 4260, 1e-9);
    // DVD: the spine photo is printed over a capture that leaves it out.
    const PrintPlan dvd = planCoverPrint(*covers, CoverFormat::DVD, store);
    EXPECT_EQ(dvd.photos.size(), 2u);
    EXPECT_FALSE(dvd.capture.mini.visible);
    // Back image mode adds the back photo, printed from its own picture.
    covers->document().setBackImage(true);
    const PrintPlan back = planCoverPrint(*covers, CoverFormat::DVD, store);
    ASSERT_EQ(back.photos.size(), 3u);
    EXPECT_EQ(back.photos[2].path, tmp.path(u"p/back.bmp"_s));
    EXPECT_FALSE(back.capture.backPhoto.visible);
    const QImage page = printed(CoverFormat::DVD);
    expectRect(boxMm(page, [](const QColor& c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; }),
               back.photos[2].mm, "back photo");
}

TEST_F(PrintedCoverTest, AboveTheVcdBackThePrintShowsWhatTheWindowShows)
{
    // No photo over the band: the front photo lies well inside the front panel.
    open();
    const PrintPlan plan = planCoverPrint(*covers, CoverFormat::VCD, store);
    constexpr double kPixelsPerMm = 8;
    QImage paper(QSize(280, 125) * kPixelsPerMm, QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        imprimerCD(painter, kPixelsPerMm, *covers, plan);
    }
    // The back panel starts 65 twips below the captured top: 121 mm x 65 / 4385, about 1.8 mm.
    const double band = 121.0 * 65 / 4385;
    for (double xMm : {5.0, 70.0, 140.0}) {
        const QColor c = paper.pixelColor(QPointF(xMm * kPixelsPerMm, band / 2 * kPixelsPerMm).toPoint());
        EXPECT_TRUE(notWhite(c)) << xMm << " mm: " << c.name().toStdString();
    }
}

TEST_F(PrintedCoverTest, AFolderThatCannotBeWrittenIsReported)
{
    open();
    QString error;
    EXPECT_FALSE(writeCoverPdf(*covers, CoverFormat::DVD, store, tmp.path(u"no/such/folder/x.pdf"_s), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
