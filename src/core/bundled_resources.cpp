/*
 * Provides the content the program ships with: four textures computed from noise, three sample
 * film records with painted posters, and help and partner pages copied from Qt resources. Textures
 * and posters go through stored::picture under fixed names, each with a function pointer that
 * draws it. installBundledResources writes to the user's folders only what is missing. Help pages
 * come back whenever they are absent or match an earlier version, textures only when their folder
 * does not exist, and sample films only when the movies folder is new. bundledPicturesMissing
 * reports the folder state that gates the last two.
 */
#include "core/bundled_resources.h"

#include "core/app_folders.h"
#include "core/film_file.h"
#include "core/noise.h"
#include "core/output_file.h"
#include "core/stored_pictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Fills a square image by calling shade with the noise value and the coordinates of each pixel.
// shade is a plain function pointer, so only lambdas that capture nothing can be passed.
QImage paintTexture(int size, std::uint32_t seed, QRgb (*shade)(double noise, int x, int y, int size))
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            row[x] = shade(fractalNoise(x, y, size, seed), x, y, size);
        }
    }
    return image;
}

// A linear blend with t clamped to 0..1, so callers may pass sums that overshoot; channels are
// truncated, so mix(black, white, 0.5) gives 127.
QRgb mix(QColor a, QColor b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return qRgb(static_cast<int>(a.red() + (b.red() - a.red()) * t),
                static_cast<int>(a.green() + (b.green() - a.green()) * t),
                static_cast<int>(a.blue() + (b.blue() - a.blue()) * t));
}

QImage nightBlueTexture()
{
    // Woven dark blue: a fine cross-hatch over soft noise.
    return paintTexture(64, 7, [](double n, int x, int y, int) {
        // +0.08 where exactly one of x mod 4 and y mod 4 is below 2, −0.04 elsewhere: a checker of
        // 2 × 2 cells over the noise.
        const double weave = ((x % 4 < 2) != (y % 4 < 2)) ? 0.08 : -0.04;
        return mix(QColor(12, 22, 58), QColor(44, 66, 128), n * 0.8 + weave);
    });
}

QImage woodTexture()
{
    return paintTexture(128, 21, [](double n, int x, int, int size) {
        // The rings run along x with six sine periods across the tile, bent by noise; a whole
        // number of periods makes the ring pattern match at the left and right edges.
        const double rings = 0.5 + 0.5 * std::sin((x * 6.0 / size + n * 1.6) * 2 * M_PI);
        return mix(QColor(92, 52, 24), QColor(168, 112, 62), 0.35 * rings + 0.65 * n);
    });
}

QImage marbleTexture()
{
    // Dark stone with thin pale veins: the cover's light texts and yellow title stay readable on it.
    return paintTexture(64, 33, [](double n, int x, int y, int size) {
        // The veins follow the x + y diagonals. pow(1 − veins, 10) is near zero except where the
        // sine crosses zero, which keeps them thin; at veins = 0.5 it is under 0.001.
        const double veins = std::abs(std::sin(((x + y) * 2.0 / size + n * 2.5) * M_PI));
        const QColor stone(mix(QColor(22, 26, 30), QColor(52, 58, 64), n));
        return mix(stone, QColor(112, 116, 124), std::pow(1 - veins, 10));
    });
}

QImage starTexture()
{
    QImage image = paintTexture(
        64, 45, [](double n, int, int, int) { return mix(QColor(2, 2, 12), QColor(18, 14, 46), n); });
    // 24 stars at hashed positions; blue is the level plus 30, capped at 255, giving a cool tint.
    for (int i = 0; i < 24; ++i) {
        const int x = static_cast<int>(hashNoise(i, 1, 99) * 64);
        const int y = static_cast<int>(hashNoise(i, 2, 99) * 64);
        const int level = 150 + static_cast<int>(hashNoise(i, 3, 99) * 105);
        image.setPixel(x, y, qRgb(level, level, std::min(255, level + 30)));
    }
    return image;
}

struct SampleFilm
{
    // The film's record, paired with the function that paints its poster.
    FilmRecord record;
    void (*draw)(QPainter&, QSizeF);
};

// Draws the bold title in a box covering the top 24% of the picture, with a shadow behind it, and
// the byline in a band near the bottom.
void drawTitle(QPainter& p, QSizeF size, const QString& title, const QString& byline, const QColor& colour,
               const QString& family)
{
    QFont font(family);
    font.setBold(true);
    const QRectF titleBox(size.width() * 0.05, size.height() * 0.04, size.width() * 0.9,
                          size.height() * 0.24);
    // Long titles shrink until they fit their box.
    for (int px = static_cast<int>(size.height() * 0.075); px > 8; px -= 2) {
        font.setPixelSize(px);
        const QRectF need =
            QFontMetricsF(font).boundingRect(titleBox, Qt::AlignHCenter | Qt::TextWordWrap, title);
        if (need.height() <= titleBox.height()) {
            break;
        }
    }
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 160));
    // The shadow is drawn first, offset by 3 pixels, so the title covers it.
    p.drawText(titleBox.translated(3, 3), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
    p.setPen(colour);
    p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
    font.setBold(false);
    // The byline is regular weight at 3.2% of the height, centred in the band from 90% to 98% of
    // the height.
    font.setPixelSize(static_cast<int>(size.height() * 0.032));
    p.setFont(font);
    p.drawText(QRectF(0, size.height() * 0.9, size.width(), size.height() * 0.08), Qt::AlignCenter, byline);
}

void drawNosferatu(QPainter& p, QSizeF s)
{
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, QColor(18, 28, 22));
    sky.setColorAt(1, QColor(70, 84, 52));
    p.fillRect(QRectF(QPointF(), s), sky);
    // The staircase wall and the shadow climbing it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 120, 84));
    QPolygonF stairs;
    stairs << QPointF(0, s.height()) << QPointF(0, s.height() * 0.55);
    // Each of the eight steps adds a corner and a drop of 4% of the height, across the full width.
    for (int i = 0; i < 8; ++i) {
        stairs << QPointF(s.width() * (i + 1) / 8.0, s.height() * (0.55 + i * 0.04))
               << QPointF(s.width() * (i + 1) / 8.0, s.height() * (0.59 + i * 0.04));
    }
    stairs << QPointF(s.width(), s.height());
    p.drawPolygon(stairs);
    QPainterPath shadow;
    const double w = s.width();
    const double h = s.height();
    shadow.moveTo(w * 0.42, h * 0.92);
    shadow.lineTo(w * 0.44, h * 0.52);
    shadow.quadTo(w * 0.45, h * 0.36, w * 0.52, h * 0.33);  // bald head
    shadow.quadTo(w * 0.58, h * 0.30, w * 0.58, h * 0.38);
    shadow.lineTo(w * 0.62, h * 0.36);  // pointed ear
    shadow.lineTo(w * 0.59, h * 0.42);
    shadow.lineTo(w * 0.60, h * 0.52);
    shadow.lineTo(w * 0.78, h * 0.46);  // long arm
    shadow.lineTo(w * 0.90, h * 0.40);  // claws
    shadow.lineTo(w * 0.84, h * 0.45);
    shadow.lineTo(w * 0.92, h * 0.44);
    shadow.lineTo(w * 0.80, h * 0.50);
    shadow.lineTo(w * 0.60, h * 0.58);
    shadow.lineTo(w * 0.58, h * 0.92);
    shadow.closeSubpath();
    p.setBrush(QColor(8, 10, 8, 225));
    p.drawPath(shadow);
    drawTitle(p, s, u"NOSFERATU"_s, u"F. W. MURNAU · 1922"_s, QColor(226, 214, 160), u"DejaVu Serif"_s);
}

void drawVoyage(QPainter& p, QSizeF s)
{
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, QColor(8, 8, 40));
    sky.setColorAt(1, QColor(40, 34, 92));
    p.fillRect(QRectF(QPointF(), s), sky);
    p.setPen(Qt::NoPen);
    // 80 stars with hashed position, size and alpha; fixed seeds place them identically on every
    // draw.
    for (int i = 0; i < 80; ++i) {
        const double r = 1 + hashNoise(i, 7, 3) * 2;
        p.setBrush(QColor(255, 250, 220, 120 + static_cast<int>(hashNoise(i, 8, 3) * 135)));
        p.drawEllipse(QPointF(hashNoise(i, 5, 3) * s.width(), hashNoise(i, 6, 3) * s.height()), r, r);
    }
    const QPointF centre(s.width() * 0.5, s.height() * 0.56);
    const double radius = s.width() * 0.34;
    QRadialGradient moon(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    moon.setColorAt(0, QColor(255, 250, 214));
    moon.setColorAt(1, QColor(186, 176, 130));
    p.setBrush(moon);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(QColor(150, 140, 100, 120));
    for (int i = 0; i < 7; ++i) {
        const QPointF c = centre + QPointF((hashNoise(i, 1, 11) - 0.5) * radius * 1.3,
                                           (hashNoise(i, 2, 11) - 0.5) * radius * 1.3);
        const double cr = radius * (0.06 + hashNoise(i, 3, 11) * 0.1);
        p.drawEllipse(c, cr, cr);
    }
    // The shell, lodged in the moon's eye.
    const QPointF eye = centre + QPointF(radius * 0.32, -radius * 0.18);
    // Save and restore wrap the translate and rotate, so the title is drawn unrotated.
    p.save();
    p.translate(eye);
    p.rotate(-35);
    QPainterPath shell;
    shell.moveTo(0, -radius * 0.09);
    shell.lineTo(-radius * 0.45, -radius * 0.09);
    shell.lineTo(-radius * 0.45, radius * 0.09);
    shell.lineTo(0, radius * 0.09);
    shell.quadTo(radius * 0.12, 0, 0, -radius * 0.09);
    p.setBrush(QColor(170, 176, 190));
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.drawPath(shell);
    p.restore();
    drawTitle(p, s, u"LE VOYAGE DANS LA LUNE"_s, u"GEORGES MÉLIÈS · 1902"_s, QColor(255, 236, 150),
              u"DejaVu Serif"_s);
}

void drawCaligari(QPainter& p, QSizeF s)
{
    p.fillRect(QRectF(QPointF(), s), QColor(62, 54, 36));
    const double w = s.width();
    const double h = s.height();
    const std::array<QColor, 4> shades = {QColor(196, 164, 96), QColor(120, 128, 82), QColor(150, 96, 60),
                                          QColor(220, 200, 150)};
    p.setPen(QPen(QColor(20, 16, 10), 3));
    for (int i = 0; i < 7; ++i) {
        QPolygonF house;
        const double left = w * (i / 7.0 - 0.04);
        // Each house gets a hashed lean and roof height; the seed 17 keeps the street the same
        // every time.
        const double lean = (hashNoise(i, 1, 17) - 0.5) * w * 0.18;
        house << QPointF(left, h) << QPointF(left + lean, h * (0.35 + hashNoise(i, 2, 17) * 0.25))
              << QPointF(left + w * 0.09 + lean * 1.5, h * (0.28 + hashNoise(i, 3, 17) * 0.2))
              << QPointF(left + w * 0.2, h);
        // The four shades repeat over the seven houses.
        p.setBrush(shades[static_cast<std::size_t>(i) % shades.size()]);
        p.drawPolygon(house);
        p.setBrush(QColor(250, 236, 170));
        QPolygonF window;
        const QPointF c(left + w * 0.09 + lean * 0.6, h * 0.66);
        // The window offsets are fixed pixels, not scaled with s.
        window << c + QPointF(-10, 14) << c + QPointF(-2, -18) << c + QPointF(9, -10) << c + QPointF(6, 16);
        p.drawPolygon(window);
    }
    // Painted light rays across the sky.
    p.setPen(QPen(QColor(240, 226, 180, 90), 6));
    for (int i = 0; i < 6; ++i) {
        p.drawLine(QPointF(w * 0.1 * i, h * 0.2), QPointF(w * (0.3 + 0.12 * i), h * 0.55));
    }
    drawTitle(p, s, u"LE CABINET DU DOCTEUR CALIGARI"_s, u"ROBERT WIENE · 1920"_s, QColor(250, 240, 200),
              u"DejaVu Sans"_s);
}

std::vector<SampleFilm> sampleFilms()
{
    // Builds the three sample records in a fixed order, each paired with its poster painter; every
    // call builds them anew.
    std::vector<SampleFilm> films(3);
    FilmRecord& nosferatu = films[0].record;
    nosferatu.title = u"NOSFERATU"_s;
    nosferatu.directors = u"F. W. Murnau"_s;
    nosferatu.year = u"1922"_s;
    nosferatu.country = u"Allemagne"_s;
    nosferatu.genre = u"Fantastique / Épouvante"_s;
    nosferatu.runningTime = u"94 min"_s;
    nosferatu.actors = u"Max Schreck\nGustav von Wangenheim\nGreta Schröder"_s;
    nosferatu.story =
        u"Wisborg, 1838. Le jeune clerc Hutter part pour les Carpates vendre une maison au comte Orlok. "
        u"Son hôte n'est autre que Nosferatu, le vampire, qui s'embarque pour Wisborg et sème la peste "
        u"sur son passage.\nUne symphonie de l'horreur, restée la référence du genre."_s;
    nosferatu.distributors = u"Prana-Film"_s;
    films[0].draw = drawNosferatu;

    FilmRecord& voyage = films[1].record;
    voyage.title = u"LE VOYAGE DANS LA LUNE"_s;
    voyage.directors = u"Georges Méliès"_s;
    voyage.year = u"1902"_s;
    voyage.country = u"France"_s;
    voyage.genre = u"Science-fiction / Féerie"_s;
    voyage.runningTime = u"14 min"_s;
    voyage.actors = u"Georges Méliès\nBleuette Bernon\nFrançois Lallement"_s;
    voyage.story =
        u"Le professeur Barbenfouillis convainc cinq savants de l'accompagner sur la Lune. Un obus tiré "
        u"par un canon géant les y conduit, droit dans l'œil de l'astre, où les attendent les Sélénites."_s;
    voyage.distributors = u"Star Film"_s;
    films[1].draw = drawVoyage;

    FilmRecord& caligari = films[2].record;
    caligari.title = u"LE CABINET DU DOCTEUR CALIGARI"_s;
    caligari.directors = u"Robert Wiene"_s;
    caligari.year = u"1920"_s;
    caligari.country = u"Allemagne"_s;
    caligari.genre = u"Fantastique / Expressionnisme"_s;
    caligari.runningTime = u"71 min"_s;
    caligari.actors = u"Werner Krauss\nConrad Veidt\nLil Dagover\nFriedrich Fehér"_s;
    caligari.story =
        u"À la foire de Holstenwall, l'étrange docteur Caligari exhibe Cesare, un somnambule qui prédit "
        u"l'avenir. Une série de meurtres commence, et Francis soupçonne le docteur."_s;
    caligari.distributors = u"Decla-Bioscop"_s;
    films[2].draw = drawCaligari;
    return films;
}

QImage drawPoster(void (*draw)(QPainter&, QSizeF))
{
    // Large enough to print at 150 dots per inch or more on the largest front of every format.
    QImage image(800, 1120, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The painter gets the image size, 800 × 1120, as its drawing area.
    draw(painter, image.size());
    return image;
}

// The sample photos are stored under their film's title, lower case, hyphens for spaces.
QImage poster(const SampleFilm& film)
{
    // For example, "LE VOYAGE DANS LA LUNE" is stored as "sample-photo-le-voyage-dans-la-lune".
    const QString name = u"sample-photo-"_s + film.record.title.toLower().replace(u' ', u'-');
    return stored::picture(name, [&film] { return drawPoster(film.draw); });
}

struct BundledTexture
{
    // file is the name written into the textures folder, format is the image format for that file,
    // stored is the stored-picture name and draw paints the texture.
    const char16_t* file;
    const char* format;
    const char16_t* stored;
    QImage (*draw)();
};
// The first is the built-in texture, kept for the whole run.
const BundledTexture kTextures[] = {
    {u"Bleu nuit.jpg", "JPG", u"texture-night-blue", nightBlueTexture},
    {u"Bois.jpg", "JPG", u"texture-wood", woodTexture},
    {u"Marbre.jpg", "JPG", u"texture-marble", marbleTexture},
    {u"Etoiles.bmp", "BMP", u"texture-stars", starTexture},
};

QImage texture(const BundledTexture& t, stored::Keep keep = stored::Keep::No)
{
    // Defaults to Keep::No; only defaultTexture asks for ForTheRun.
    return stored::picture(QString::fromUtf16(t.stored), t.draw, keep);
}

// The help pages earlier versions of the program installed, by their SHA-256. Found unchanged,
// they are the program's own and give way to this version's; any other page is the user's.
constexpr const char* kEarlierHelpPages[] = {
    "b378d0b574f5e249ef4093c41fe32cb5de2ab06fd0152abd2e7b68c1fdd1123b",
};

bool isEarlierHelpPage(const QString& path)
{
    const QFileInfo info(path);
    // Anything that is not a regular file, is larger than 1 MiB (1 048 576 bytes) or cannot be
    // opened counts as the user's page and is kept.
    if (!info.isFile() || info.size() > (1 << 20)) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Compares the hex SHA-256 of the whole file with each listed hash.
    const QByteArray sum = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    return std::any_of(std::begin(kEarlierHelpPages), std::end(kEarlierHelpPages),
                       [&sum](const char* earlier) { return sum == earlier; });
}

void copyIfMissing(const QString& resource, const QString& path, bool replaceEarlierHelp = false)
{
    // Copies when the path is missing, or when replaceEarlierHelp is set and the file matches an
    // earlier page. The && ensures an existing file is hashed only when replacement is asked for.
    if (QFileInfo::exists(path) && !(replaceEarlierHelp && isEarlierHelpPage(path))) {
        return;
    }
    QFile source(resource);
    // A resource that cannot be opened is skipped silently.
    if (!source.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray bytes = source.readAll();
    // The parent folders are created first so the write can succeed in a fresh folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString ignored;
    // An empty resource writes nothing; any error text from writeOutputFile is discarded.
    if (!bytes.isEmpty()) {
        writeOutputFile(path, bytes, &ignored);
    }
}

void saveIfMissing(const QImage& image, const QString& path, const char* format)
{
    // The lookup ignores case, so a file whose name differs only in case counts as present and is
    // left alone; save errors are discarded.
    if (findFileIgnoringCase(path).isEmpty()) {
        QString ignored;
        saveImageFile(image, path, format, &ignored, 90);
    }
}

}  // namespace

QImage defaultTexture()
{
    // The first table entry, kept for the whole run.
    return texture(kTextures[0], stored::Keep::ForTheRun);
}

std::vector<QImage> bundledPictures()
{
    // Textures come first in table order, then the three posters.
    std::vector<QImage> pictures;
    for (const BundledTexture& t : kTextures) {
        pictures.push_back(texture(t));
    }
    for (const SampleFilm& film : sampleFilms()) {
        pictures.push_back(poster(film));
    }
    return pictures;
}

void installBundledResources(const AppFolders& folders)
{
    QDir dir;
    dir.mkpath(folders.programFolder());

    // The help page and the partner start page are part of the program, not of the user's data:
    // they come back whenever they are missing, unlike the samples below.
    for (const QString& page : {u"index.htm"_s, u"index_en.htm"_s, u"index_es.htm"_s, u"index_nl.htm"_s}) {
        // Help pages pass true, so pages found unchanged from an earlier version are replaced.
        copyIfMissing(u":/bundled/help/"_s + page, folders.path(u"help/"_s + page), true);
    }
    // The stylesheet and partner pages are only restored when missing, never compared against
    // earlier versions.
    copyIfMissing(u":/bundled/help/help.css"_s, folders.path(u"help/help.css"_s));
    copyIfMissing(u":/bundled/facile/facile.htm"_s, folders.partnerStartPage());
    for (const QString& page : {u"facile_en.htm"_s, u"facile_es.htm"_s, u"facile_nl.htm"_s}) {
        copyIfMissing(u":/bundled/facile/"_s + page, folders.path(u"facile/"_s + page));
    }

    // Textures are written only when the folder itself is absent; once it exists, deleted textures
    // stay deleted.
    if (!QFileInfo::exists(folders.texturesFolder())) {
        dir.mkpath(folders.texturesFolder());
        for (const BundledTexture& t : kTextures) {
            saveIfMissing(texture(t), folders.texturesFolder() + QString::fromUtf16(t.file), t.format);
        }
    }

    // Checked before mkpath, which would create the folder and hide a first run.
    const bool firstLibrary = !QFileInfo::exists(folders.moviesFolder());
    dir.mkpath(folders.moviesFolder());
    dir.mkpath(folders.coversFolder());
    if (firstLibrary) {
        for (const SampleFilm& film : sampleFilms()) {
            const QString name = film.record.title;
            // The record is written only if no film file with that title is found; its poster is
            // saved separately if it is missing.
            if (folders.findFilmFile(name).isEmpty()) {
                QString ignored;
                writeFilmRecord(folders.moviesFolder() + name + u".Film"_s, film.record, &ignored);
            }
            saveIfMissing(poster(film), folders.defaultCoverPhoto(name), "JPG");
        }
    }
}

bool bundledPicturesMissing(const AppFolders& folders)
{
    // True when either folder is missing, the same tests that gate the texture and sample
    // installation.
    return !QFileInfo::exists(folders.texturesFolder()) || !QFileInfo::exists(folders.moviesFolder());
}

}  // namespace pochetto
