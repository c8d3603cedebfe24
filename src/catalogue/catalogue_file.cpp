/*
 * Reads the catalogue file into entries, each with a key, and works out which entries already have
 * a film file in movies/. cleCatalogue builds an entry's key from its displayed name, and nomDeCle
 * strips the key's closing letter again. readCatalogue reads and decodes the file, then
 * catalogueEntries splits it into lines, drops the header and enters each new key into a KeyRows
 * table in batches of 32, so the table slots are fetched ahead of use. FilmFolderIndex::read lists
 * movies/ once into one case-folded string, with start offsets and a hash table over it.
 * markDownloaded then asks that index about each key without its last letter, using the same three
 * steps per batch: prepare, lookAhead, contains.
 */
#include "catalogue/catalogue_file.h"

#include "core/app_folders.h"
#include "core/cp1252.h"
#include "core/film_file.h"
#include "core/folder_index.h"
#include "core/input_file.h"
#include "core/text_util.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <new>

namespace pochetto {

using namespace Qt::StringLiterals;

QString cleCatalogue(const QString& displayedName)
{
    QString key;
    // One more than the name leaves room for the final 'A'. The loop below works on the text that
    // appendMovedArticleTag wrote, not on the name as given.
    key.reserve(displayedName.size() + 1);
    appendMovedArticleTag(key, displayedName);
    bool percent = false;
    for (QChar& c : key) {
        if (c == u':') {
            c = u' ';
        } else if (c == u'%') {
            percent = true;
        }
    }
    // The replacement runs only when a '%' was seen, so most keys skip a search. The match is
    // case-sensitive: 'A%2bB' becomes 'A+B', while 'A%2BB' stays as it is.
    if (percent) {
        key.replace(u"%2b"_s, u"+"_s);
    }
    key += u'A';
    return key;
}

QString nomDeCle(const QString& key)
{
    // Undoes only the last step of cleCatalogue: 'LE TITREA' gives 'LE TITRE'. A key that does not
    // end in 'A' comes back unchanged.
    return key.endsWith(u'A') ? key.left(key.size() - 1) : key;
}

namespace {

// Letter by letter, as case-insensitive comparisons of names go.
QChar foldedChar(QChar c)
{
    // ASCII takes a fast path that lowers A–Z by 32, so 'Q' (0x51) becomes 'q' (0x71). Every other
    // UTF-16 unit is folded on its own with QChar::toCaseFolded, so a folded name is always as
    // long as the original.
    if (c.unicode() < 0x80) {
        return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
    }
    return c.toCaseFolded();
}

void appendFolded(QString& out, QStringView name)
{
    for (const QChar c : name) {
        out += foldedChar(c);
    }
}

}  // namespace

FilmFolderIndex FilmFolderIndex::read(const QString& moviesFolder)
{
    FilmFolderIndex index;
    // The callback gets each file name as raw bytes and decodes it with the local 8-bit codec
    // before testing it.
    visitFolder(moviesFolder, Entries::Files, [&index](QByteArrayView raw) {
        const QString name = QString::fromLocal8Bit(raw);
        // Only names longer than '.film' that end with it, in any case, count. 'x.FILM' is kept as
        // 'x'; a file named just '.film' is not kept.
        if (name.size() > 5 && name.endsWith(u".film"_s, Qt::CaseInsensitive)) {
            // A name starts where m_names ends now. Names are appended back to back with no
            // separator, so m_starts alone tells where each one ends.
            index.m_starts.push_back(index.m_names.size());
            appendFolded(index.m_names, QStringView(name).left(name.size() - 5));
        }
    });
    const std::size_t count = index.m_starts.size();
    // A closing start equal to the total length lets nameAt(i) use starts[i + 1] for the last name
    // as well.
    index.m_starts.push_back(index.m_names.size());
    index.m_index.reserve(count);
    // Rows go into the table only after every name is in m_names and m_starts is closed, because
    // the table reads names back through nameAt.
    const auto nameAt = [&index](int row) { return index.nameAt(row); };
    for (std::size_t i = 0; i < count; ++i) {
        index.m_index.insert(nameAt(static_cast<int>(i)), static_cast<int>(i), nameAt);
    }
    return index;
}

void FilmFolderIndex::prepare(QStringView filmName, Probe& probe) const
{
    // Folding never changes the length, so the probe's buffer is sized to the name and filled in
    // place. Reusing one probe means no new allocation once its capacity is large enough.
    probe.folded.resize(filmName.size());
    QChar* to = probe.folded.data();
    for (const QChar c : filmName) {
        *to++ = foldedChar(c);
    }
    // The hash covers the folded text, the same form that read() stored, so 'Titre' and 'TITRE'
    // hash alike. prefetch only warms the slot that find will read later.
    probe.hash = KeyRows::hashOf(probe.folded);
    m_index.prefetch(probe.hash);
}

void FilmFolderIndex::lookAhead(const Probe& probe) const
{
    // A negative row means the slot holds nothing, so there is nothing to fetch. Otherwise the
    // candidate's name text is pulled into cache before contains compares it.
    const int row = m_index.candidate(probe.hash);
    if (row >= 0) {
        __builtin_prefetch(nameAt(row).data());
    }
}

bool FilmFolderIndex::contains(const Probe& probe) const
{
    // Only names read from the folder are in the table, so whatever matches is a real film file
    // of movies/: no name can lead out of it.
    return m_index.size() > 0 &&
           m_index.find(probe.folded, probe.hash, [this](int row) { return nameAt(row); }) >= 0;
}

bool FilmFolderIndex::contains(QStringView filmName) const
{
    // An empty index answers at once, without folding the name.
    if (m_index.size() == 0) {
        return false;
    }
    // m_probe is mutable, so this const method reuses one buffer. Calls on the same index
    // therefore must not overlap.
    prepare(filmName, m_probe);
    return contains(m_probe);
}

namespace {

std::vector<CatalogueEntry> catalogueEntries(const QString& text, KeyRows& rows,
                                             const std::function<void(int)>& progress)
{
    std::vector<CatalogueEntry> entries;
    const qsizetype length = text.size();
    int shown = -1;
    bool headerSeen = false;
    // Space is reserved for one entry per 24 characters of text. A file with shorter lines just
    // grows the vectors beyond this.
    rows.reserve(static_cast<std::size_t>(length / 24));
    entries.reserve(static_cast<std::size_t>(length / 24));
    // The table reads keys through entries, so a row is an index into that vector and a key is
    // visible to it only once pushed.
    const EntryKeys keyAt{entries};

    // Lines go in batches: the keys of a batch are made and their places in the table fetched
    // ahead, then the batch is entered in order, so that no line waits alone on memory.
    struct Pending
    {
        QString name;
        QString key;
        std::uint32_t keyHash = 0;
    };
    constexpr std::size_t kBatch = 32;
    std::array<Pending, kBatch> batch;
    std::size_t pending = 0;
    const auto enterBatch = [&] {
        for (std::size_t i = 0; i < pending; ++i) {
            Pending& p = batch[i];
            const int row = static_cast<int>(entries.size());
            // The offered row is entries.size(). An entry is pushed only when insert answers with
            // that same row; any other answer is an earlier row with the same key, so this line is
            // dropped. Rows therefore always equal positions in the vector.
            if (rows.insert(p.key, p.keyHash, row, keyAt) == row) {
                entries.push_back({std::move(p.key), std::move(p.name), kIconCatalogueOnly});
            }
        }
        // The slots' strings stay behind, moved from or dropped, and the next batch overwrites
        // them.
        pending = 0;
    };

    qsizetype start = 0;
    while (start < length) {
        // Only CR LF ends a line: a bare LF or CR stays part of it.
        qsizetype end = text.indexOf(u'\r', start);
        // Skips any CR that is not followed by LF. In 'a\rb\r\n' the CR at 1 is passed over, and
        // the line ends at the CR at 3.
        while (end >= 0 && (end + 1 >= length || text[end + 1] != u'\n')) {
            end = text.indexOf(u'\r', end + 1);
        }
        // With no CR LF left, the line runs to the end of the text and the loop ends after it.
        const qsizetype next = end < 0 ? length : end + 2;
        const QStringView line =
            trimmedSpaces(QStringView(text).mid(start, (end < 0 ? length : end) - start));
        start = next;

        if (progress) {
            // The value is the share of text consumed plus 10, capped at 100. After 450 of 1000
            // characters it reports 55. It runs from 10 to 100, so progress is called at most 91
            // times.
            const int percent =
                static_cast<int>(std::min<qsizetype>(100, next * 100 / std::max<qsizetype>(1, length) + 10));
            if (percent != shown) {
                shown = percent;
                progress(percent);
            }
        }
        // Blank lines are dropped before the header test, so blank lines at the top are never
        // taken as the header.
        if (line.isEmpty()) {
            continue;
        }
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        // Each line fills the next slot with its name, key and hash, and prefetches the key's
        // table slot. The slot has then had time to arrive by the time enterBatch reads it.
        Pending& p = batch[pending++];
        p.name = line.toString();
        p.key = cleCatalogue(p.name);
        p.keyHash = KeyRows::hashOf(p.key);
        rows.prefetch(p.keyHash);
        if (pending == kBatch) {
            enterBatch();
        }
    }
    // Enters the last, partial batch. With nothing pending it does nothing.
    enterBatch();
    return entries;
}

}  // namespace

std::vector<CatalogueEntry> readCatalogue(const QString& path, KeyRows& rows,
                                          const std::function<void(int)>& progress, QString* error,
                                          const i18n::Traduction* texts)
{
    // The table is cleared first, so every return, the empty ones included, leaves rows matching
    // the entries returned.
    rows.clear();
    // A missing file gives no entries and leaves *error untouched, unlike a file that cannot be
    // read.
    if (!QFileInfo::exists(path)) {
        return {};
    }
    QString why;
    try {
        QByteArray bytes;
        if (readRegularFile(path, kMaxCatalogueBytes, &bytes, &why, texts)) {
            const QString text = fromCp1252(bytes);
            // The raw bytes are released once decoded, so they and the decoded text are not both
            // held while lines are split.
            bytes = QByteArray();
            return catalogueEntries(text, rows, progress);
        }
    } catch (const std::bad_alloc&) {
        // If memory runs out while decoding or splitting, the rows entered so far are cleared and
        // the system's out-of-memory message becomes the reason.
        rows.clear();
        why = qt_error_string(ENOMEM);
    }
    // The reason is written only on the failure paths, and only when the caller passed somewhere
    // to put it.
    if (error) {
        *error = why;
    }
    return {};
}

void markDownloaded(std::vector<CatalogueEntry>& entries, const FilmFolderIndex& films)
{
    // In batches, each step fetching ahead what the next one reads, as in the reading.
    constexpr std::size_t kBatch = 32;
    std::array<FilmFolderIndex::Probe, kBatch> probes;
    for (std::size_t first = 0; first < entries.size(); first += kBatch) {
        const std::size_t n = std::min(kBatch, entries.size() - first);
        for (std::size_t i = 0; i < n; ++i) {
            // chopped(1) drops the key's final 'A', as nomDeCle does. Key 'LE TITREA' thus asks
            // for the film file 'le titre' in the folded index.
            films.prepare(QStringView(entries[first + i].key).chopped(1), probes[i]);
        }
        // All probes are prepared before any lookAhead, and all are looked ahead before any
        // contains, so each fetch has a whole pass to arrive.
        for (std::size_t i = 0; i < n; ++i) {
            films.lookAhead(probes[i]);
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Every entry's icon is set, so an entry no longer in movies/ goes back to
            // catalogue-only.
            entries[first + i].icon = films.contains(probes[i]) ? kIconDownloaded : kIconCatalogueOnly;
        }
    }
}

}  // namespace pochetto
