// Film collections come from anyone: any bytes as a collection file (text or Tellico archive),
// read, then imported into a program folder of its own with every question answered yes. No value
// may pass its cap or hold a CR, nothing may be written outside movies/ and covers/, and every film
// file written must be one the film reader takes.
#include "catalogue/catalogue_lists.h"
#include "catalogue/collection_import.h"
#include "catalogue/zip_extraction.h"
#include "core/console_prompts.h"
#include "core/film_file.h"
#include "core/settings_store.h"
#include "fuzz_support.h"
#include "i18n/traduction.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

void checkValues(const Collection& collection)
{
    // The count is checked before the values, so a collection over the cap fails once rather than
    // per entry.
    if (static_cast<qsizetype>(collection.entries.size()) > kMaxCollectionEntries) {
        fuzz::fail("more entries than the cap", QString::number(collection.entries.size()));
    }
    for (const CollectionEntry& e : collection.entries) {
        // Each entry yields its picture name plus all kFieldCount film lines, and every one of
        // these must stay within kMaxCollectionValue and hold no CR; only the first 80 characters
        // of a failing value are reported.
        QStringList values{e.picture};
        for (int n = 0; n < FilmRecord::kFieldCount; ++n) {
            values << e.film.line(n);
        }
        for (const QString& value : values) {
            if (value.size() > kMaxCollectionValue || value.contains(u'\r')) {
                fuzz::fail("a value past its cap or with a CR", value.left(80));
            }
        }
    }
}

void checkWritten(const fuzz::Scratch& scratch)
{
    const QString root = scratch.root();
    // The walk starts at the root's parent folder, so anything written beside the scratch root is
    // seen as well as anything inside it.
    QDirIterator it(QFileInfo(root).path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink()) {
            fuzz::fail("a link was made", path);
        }
        const QString folder = info.path() + u'/';
        // Only files whose own folder is movies/ or covers/ count as the library; the input file,
        // settings.ini, the lock file, the root's direct subfolders and anything under in/ are the
        // rest allowed.
        const bool library = folder == root + u"/movies/"_s || folder == root + u"/covers/"_s;
        const bool allowed = path == root || (info.isDir() && info.path() == root) || library ||
                             path == root + u"/collection"_s || path == root + u"/settings.ini"_s ||
                             path == root + u"/.pochetto.lock"_s || fuzz::isInside(path, root + u"/in"_s);
        if (!allowed) {
            fuzz::fail("a file outside movies/ and covers/", path);
        }
        if (folder == root + u"/movies/"_s && info.size() > kMaxFilmFileBytes) {
            fuzz::fail("a film file the film reader refuses", path);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::Scratch scratch;
    // The prompts answer yes to everything and are given /dev/null as their streams.
    static FILE* none = std::fopen("/dev/null", "r+");
    static ConsolePrompts prompts(ConsolePrompts::Policy::AnswerYes, std::nullopt, none, none);
    static const SettingsStore store(scratch.path(u"settings.ini"_s));
    static const i18n::Traduction texts;
    static TransferFeedback feedback;
    static CatalogueLists lists;

    const QByteArray bytes = fuzz::bytesOf(data, size);
    // The bytes are read straight from memory first, and checkWritten lets anything under in/
    // stand.
    checkValues(loadCollectionBytes(bytes, scratch.path(u"in/"_s)).collection);

    scratch.write(u"collection"_s, bytes);
    {
        ZipExtractor zip(scratch.folders(), prompts);
        const CatalogueContext ctx{scratch.folders(), store, texts, prompts, zip, feedback};
        (void)importerCollection(ctx, lists, scratch.path(u"collection"_s));
    }
    checkWritten(scratch);
    // movies/ and covers/ are emptied after the check, so files do not pile up from run to run.
    scratch.empty(u"movies"_s);
    scratch.empty(u"covers"_s);
    return 0;
}
