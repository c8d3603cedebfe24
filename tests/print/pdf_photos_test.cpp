// Which photos a PDF carries as the files' own bytes, and the rewriting of the file Qt writes.
#include "print/pdf_photos.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

// Draws a 40 by 30 picture of one flat colour and encodes it as JPEG in memory, baseline or
// progressive as asked; the image format decides colour or grey, so the grey call yields a
// one-component file. A failed write is reported without stopping, and the empty buffer returned
// then fails the caller's checks.
QByteArray jpeg(QImage::Format format, bool progressive = false)
{
    QImage image(40, 30, format);
    image.fill(QColor(200, 60, 20));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

// The file with an Exif block after its start giving its orientation: 1 upright, 6 a quarter turn.
QByteArray withOrientation(const QByteArray& bytes, char orientation)
{
    const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8) + QByteArray("\0\x01", 2) +
                            QByteArray("\x01\x12\0\x03\0\0\0\x01\0", 9) + orientation + QByteArray(2, '\0') +
                            QByteArray(4, '\0');
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The length field counts its own two bytes plus the body, high byte first: the body here is 6
    // + 26 = 32 bytes, so the field is 0 then 34.
    segment += char((body.size() + 2) >> 8);
    segment += char((body.size() + 2) & 0xFF);
    // The segment goes right after the file's first two bytes, ahead of every segment the encoder
    // wrote.
    return bytes.left(2) + segment + body + bytes.mid(2);
}

// The frame header's component count set to `components`.
QByteArray withComponents(QByteArray bytes, int components)
{
    // Finds the first baseline (0xC0) or progressive (0xC2) frame marker; the component count sits
    // 9 bytes past it, after the marker, length, precision, height and width. The bound at + 10 <
    // size keeps at + 9 inside the array, and a file without such a marker comes back unchanged.
    for (qsizetype at = 2; at + 10 < bytes.size(); ++at) {
        if (uchar(bytes[at]) == 0xFF && (uchar(bytes[at + 1]) == 0xC0 || uchar(bytes[at + 1]) == 0xC2)) {
            bytes[at + 9] = char(components);
            break;
        }
    }
    return bytes;
}

TEST(PdfPhotos, OnlyJpegsAPdfCanCarryAsTheyAreAreTakenAsTheyAre)
{
    QTemporaryDir dir;
    QImage png(40, 30, QImage::Format_RGB32);
    png.fill(Qt::red);
    QBuffer pngBytes;
    pngBytes.open(QIODevice::WriteOnly);
    png.save(&pngBytes, "PNG");
    const QByteArray colour = jpeg(QImage::Format_RGB32);
    const struct
    {
        const char* what;
        QByteArray bytes;
        int components;  // 0: drawn as a picture
    } cases[] = {
        {"baseline colour", colour, 3},
        {"grey", jpeg(QImage::Format_Grayscale8), 1},
        {"progressive", jpeg(QImage::Format_RGB32, true), 3},
        {"upright with a camera's Exif block", withOrientation(colour, 1), 3},
        {"turned by its camera", withOrientation(colour, 6), 0},
        {"four components (CMYK)", withComponents(colour, 4), 0},
        {"cut before its frame header", colour.left(20), 0},
        {"a PNG file", pngBytes.data(), 0},
        {"empty", QByteArray(), 0},
    };
    // The constructor's number is the largest side carried whole: 6000 admits these 40-pixel-wide
    // photos, while 39 is one short of their width, so small refuses them.
    PdfPhotos photos(6000);
    PdfPhotos small(39);
    int n = 0;
    for (const auto& c : cases) {
        const QString path = dir.filePath(u"photo%1.jpg"_s.arg(n++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const QImage standIn = photos.standIn(path);
        EXPECT_EQ(!standIn.isNull(), c.components > 0) << c.what;
        if (c.components > 0) {
            EXPECT_EQ(pdfReadyJpeg(c.bytes)->components, c.components) << c.what;
            EXPECT_EQ(pdfReadyJpeg(c.bytes)->size, QSize(40, 30)) << c.what;
            // Asked again for the same path, standIn returns an image with the same cache key
            // rather than a new one.
            EXPECT_EQ(photos.standIn(path).cacheKey(), standIn.cacheKey())
                << c.what << ": one stand-in a photo";
            EXPECT_TRUE(small.standIn(path).isNull()) << c.what << ": past the largest side printed whole";
        }
    }
}

TEST(PdfPhotos, TheFinishedFileHoldsEachPhotoAsItsFileAndStaysReadable)
{
    QTemporaryDir dir;
    const QByteArray bytes[2] = {jpeg(QImage::Format_RGB32), jpeg(QImage::Format_Grayscale8, true)};
    PdfPhotos photos(6000);
    QImage standIns[2];
    for (int i = 0; i < 2; ++i) {
        QFile file(dir.filePath(u"%1.jpg"_s.arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes[i]);
        file.close();
        standIns[i] = photos.standIn(file.fileName());
        ASSERT_FALSE(standIns[i].isNull());
    }
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&written);
        pdf.setResolution(600);
        pdf.setPageMargins(QMarginsF());
        QPainter painter(&pdf);
        painter.drawText(100, 100, u"before"_s);
        painter.drawImage(QRectF(100, 200, 400, 300), standIns[0]);
        painter.drawImage(QRectF(600, 200, 400, 300), standIns[1]);
        pdf.newPage();
        painter.drawImage(QRectF(100, 200, 800, 600), standIns[0]);  // the same photo again
    }
    QString error;
    // rewrite returns an empty array when it fails and puts the reason in error.
    const QByteArray out = photos.rewrite(written.data(), &error);
    ASSERT_FALSE(out.isEmpty()) << error.toStdString();
    EXPECT_EQ(out.count(bytes[0]), 1);
    EXPECT_EQ(out.count(bytes[1]), 1);
    EXPECT_FALSE(out.contains("/Height 60001"));

    // Every object where the table says, the table where the trailer says: a strict reader agrees.
    const QString file = dir.filePath(u"out.pdf"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out);
    f.close();
    // The table's offset is one past the newline before "xref", and startxref must give exactly
    // that number.
    const qsizetype table = out.lastIndexOf("\nxref\n") + 1;
    EXPECT_TRUE(out.contains("startxref\n" + QByteArray::number(table) + '\n'));
    // Each in-use entry starts with a ten-digit byte offset; the 12 bytes found there must hold an
    // object header such as "12 0 obj".
    for (const QByteArray& line : out.mid(table).split('\n')) {
        if (line.endsWith(" 00000 n ")) {
            const qsizetype at = line.left(10).toLongLong();
            EXPECT_TRUE(QByteArray(out.constData() + at, 12).contains(" 0 obj")) << line.constData();
        }
    }
    QProcess render;
    // pdftoppm must exit with 0 and write nothing to standard error, so a file it can only read
    // with a warning still fails.
    render.start(u"pdftoppm"_s, {u"-r"_s, u"20"_s, u"-png"_s, file, dir.filePath(u"page"_s)});
    ASSERT_TRUE(render.waitForFinished(60000));
    EXPECT_EQ(render.exitCode(), 0);
    EXPECT_TRUE(render.readAllStandardError().isEmpty());
    const QImage page(dir.filePath(u"page-1.png"_s));
    ASSERT_FALSE(page.isNull());
    // The colour photo where its stand-in was drawn (the page is 600 dpi, rendered at 20).
    const QColor shown = page.pixelColor(QPointF(300, 350).toPoint() * 20 / 600);
    EXPECT_NEAR(shown.red(), 200, 12);
    EXPECT_NEAR(shown.green(), 60, 12);
}

TEST(PdfPhotos, AFileNotLaidOutAsQtWritesItIsRefusedNotMangled)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"p.jpg"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg(QImage::Format_RGB32));
    file.close();
    PdfPhotos photos(6000);
    ASSERT_FALSE(photos.standIn(file.fileName()).isNull());
    QString error;
    EXPECT_TRUE(photos.rewrite("%PDF-1.4\nnothing\n", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // Without any photo, the file stays as it is.
    PdfPhotos none(6000);
    EXPECT_EQ(none.rewrite("%PDF-1.4\nanything", &error), QByteArray("%PDF-1.4\nanything"));
}

}  // namespace
