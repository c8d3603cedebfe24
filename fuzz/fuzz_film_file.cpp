// Film files come from older programs, other people and archives: any bytes at all, read by the
// loader as movies/NAME.film. The first line doubles as a displayed title, which becomes a file
// name: whatever it holds, the film file found for it lies inside movies/.
#include "core/cp1252.h"
#include "core/film_file.h"
#include "fuzz_support.h"

using namespace pochetto;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::Scratch scratch;
    const QByteArray input = fuzz::bytesOf(data, size);
    const AppFolders folders = scratch.folders();

    scratch.write(u"movies/film.film"_s, input);
    const LoadedFilm film = loadFilm(folders, u"FILM"_s);
    if (film.path.isEmpty()) {
        fuzz::fail("the film file written was not found");
    }

    const QString title = fromCp1252(input.left(input.indexOf('\r')).left(512));
    const LoadedFilm named = loadFilm(folders, title);
    if (!named.path.isEmpty() && !fuzz::isInside(named.path, folders.moviesFolder())) {
        fuzz::fail("a title led out of movies/", named.path);
    }
    (void)titreVersNomFichier(title);
    (void)convertirRetours(title);
    return 0;
}
