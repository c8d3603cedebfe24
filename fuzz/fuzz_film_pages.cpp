// Film pages of any site are whatever that site sends: the markup and the page's address, cut
// from the fuzzer's bytes at a NUL, read for the film they describe.
#include "fuzz_support.h"
#include "partners/film_data_reader.h"

#include <QUrl>

using namespace pochetto;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> input = fuzz::parts(fuzz::bytesOf(data, size), 2);
    const QString markup = QString::fromUtf8(input[0]);
    const QString address = QString::fromUtf8(input[1]);

    if (const std::optional<FilmData> film = readFilmData(markup, address)) {
        if (!film->imageAddress.isEmpty()) {
            const QUrl image(film->imageAddress);
            const QString scheme = image.scheme();
            if (scheme != u"http" && scheme != u"https") {
                fuzz::fail("a picture address that is not a web address", film->imageAddress);
            }
        }
        if (film->panel.title.contains(u'\n') || film->panel.directors.contains(u'\n')) {
            fuzz::fail("a line break in a one-line field", film->panel.title);
        }
    }
    (void)isoDurationToMinutes(markup.left(64));
    (void)decodeHtmlEntities(markup);
    return 0;
}
