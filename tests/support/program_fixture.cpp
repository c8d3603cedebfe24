/*
 * Gives each test a temporary program folder with a settings store whose file and key lie inside
 * it, and French texts. writeFilm writes into the movies folder through the program's own film
 * writer, and picture saves a solid-colour image under the temporary folder.
 */
#include "support/program_fixture.h"

#include "core/film_file.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace pochetto::test {

ProgramFixture::ProgramFixture()
    : store(tmp.path(QStringLiteral("settings.ini")), SecretBox(tmp.path(QStringLiteral("key"))))
{
    texts.choisirLangue(QStringLiteral("FR"));
}

void ProgramFixture::writeFilm(const QString& name, const FilmRecord& record)
{
    QDir().mkpath(folders.moviesFolder());
    QString error;
    // An ASSERT here ends only writeFilm; the test goes on.
    ASSERT_TRUE(writeFilmRecord(folders.moviesFolder() + name + QStringLiteral(".film"), record, &error))
        << error.toStdString();
}

QString ProgramFixture::picture(const QString& relative, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = tmp.path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The image format follows the extension of `relative`.
    EXPECT_TRUE(image.save(path));
    return path;
}

}  // namespace pochetto::test
