// The catalogue file comes from the service: any bytes, read as movies.txt into the lists, with a
// few film files in movies/ to be recognised. Every entry's name then goes through the download's
// name rules: a name either is refused or asks the service for one file of its folder.
#include "catalogue/catalogue_lists.h"
#include "catalogue/catalogue_transfers.h"
#include "core/cp1252.h"
#include "fuzz_support.h"

#include <QUrl>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

const fuzz::Scratch& scratch()
{
    static const fuzz::Scratch s;
    static const bool seeded = [] {
        s.write(u"movies/livre de la jungle.film"_s, "LIVRE DE LA JUNGLE (LE)\r\n");
        s.write(u"movies/Amour.FILM"_s, "AMOUR\r\n");
        return true;
    }();
    (void)seeded;
    return s;
}

void checkDownloadPath(const QString& displayed)
{
    const std::optional<QString> path = cheminArchive(nomTelechargement(displayed));
    if (!path) {
        return;
    }
    const QString seen = QUrl::fromPercentEncoding(path->toUtf8());
    const QString prefix = u"/getzip.html/"_s;
    if (!seen.startsWith(prefix) || !seen.endsWith(u".zip"_s)) {
        fuzz::fail("a download path of another shape", seen);
    }
    if (!isSafeFileName(QStringView(seen).sliced(prefix.size()))) {
        fuzz::fail("a download path leading out of its folder", seen);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // movies/ does not change between runs: listed once. The lists live as long as the run, as
    // the page's do, and are filled afresh from each file.
    static const FilmFolderIndex films = FilmFolderIndex::read(scratch().folders().moviesFolder());
    static CatalogueLists lists;

    const QList<QByteArray> input = fuzz::parts(fuzz::bytesOf(data, size), 2);
    scratch().write(u"movies.txt"_s, input[0]);
    KeyRows rows;
    std::vector<CatalogueEntry> entries =
        readCatalogue(scratch().folders().catalogueList(), rows, [](int percent) {
            if (percent < 0 || percent > 100) {
                fuzz::fail("a percentage out of range", QString::number(percent));
            }
        });
    markDownloaded(entries, films);
    CatalogueModel& complete = lists.list(CatalogueLists::Complete);
    complete.reset(std::move(entries), std::move(rows));
    for (int row = 0; row < complete.size(); ++row) {
        const CatalogueEntry& e = complete.at(row);
        if (complete.rowOf(e.key) != row) {
            fuzz::fail("an entry not found at its row", e.key);
        }
        if (row < 64) {
            checkDownloadPath(e.text);
        }
    }
    // The second part, when there is one, is searched for.
    const QString needle = QString::fromUtf8(input[1]);
    lists.rechercher(needle, false);
    if (QString(needle).remove(u' ').isEmpty() &&
        lists.list(CatalogueLists::Results).size() != complete.size()) {
        fuzz::fail("an empty search did not give the whole list");
    }
    return 0;
}
