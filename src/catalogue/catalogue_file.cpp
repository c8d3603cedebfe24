#include "catalogue/catalogue_file.h"

#include "core/app_folders.h"
#include "core/cp1252.h"
#include "core/film_file.h"
#include "core/text_util.h"

#include <QDirIterator>
#include <QFile>

#include <array>

namespace pochetto {

using namespace Qt::StringLiterals;

QString cleCatalogue(const QString& displayedName)
{
    QString key;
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
    if (percent) {
        key.replace(u"%2b"_s, u"+"_s);
    }
    key += u'A';
    return key;
}

QString nomDeCle(const QString& key)
{
    return key.endsWith(u'A') ? key.left(key.size() - 1) : key;
}

namespace {

// Letter by letter, as case-insensitive comparisons of names go.
QChar foldedChar(QChar c)
{
    if (c.unicode() < 0x80) {
        return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
    }
    return c.toCaseFolded();
}

QString folded(QStringView name)
{
    QString out(name.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const QChar c : name) {
        *to++ = foldedChar(c);
    }
    return out;
}

}  // namespace

FilmFolderIndex FilmFolderIndex::read(const QString& moviesFolder)
{
    FilmFolderIndex index;
    QDirIterator it(moviesFolder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.size() > 5 && name.endsWith(u".film"_s, Qt::CaseInsensitive)) {
            index.m_names.push_back(folded(QStringView(name).left(name.size() - 5)));
        }
    }
    index.m_index.reserve(index.m_names.size());
    const auto nameAt = [&index](int row) {
        return QStringView(index.m_names[static_cast<std::size_t>(row)]);
    };
    for (std::size_t i = 0; i < index.m_names.size(); ++i) {
        index.m_index.insert(index.m_names[i], static_cast<int>(i), nameAt);
    }
    return index;
}

void FilmFolderIndex::prepare(QStringView filmName, Probe& probe) const
{
    probe.folded.resize(filmName.size());
    QChar* to = probe.folded.data();
    for (const QChar c : filmName) {
        *to++ = foldedChar(c);
    }
    probe.hash = KeyRows::hashOf(probe.folded);
    m_index.prefetch(probe.hash);
}

bool FilmFolderIndex::contains(const Probe& probe) const
{
    // Only names read from the folder are in the table, so whatever matches is a real film file
    // of movies/: no name can lead out of it.
    return !m_names.empty() && m_index.find(probe.folded, probe.hash, [this](int row) {
        return QStringView(m_names[static_cast<std::size_t>(row)]);
    }) >= 0;
}

bool FilmFolderIndex::contains(QStringView filmName) const
{
    if (m_names.empty()) {
        return false;
    }
    prepare(filmName, m_probe);
    return contains(m_probe);
}

std::vector<CatalogueEntry> readCatalogue(const QString& path, const FilmFolderIndex& films,
                                          const std::function<void(int)>& progress)
{
    KeyRows rows;
    return readCatalogue(path, films, rows, progress);
}

std::vector<CatalogueEntry> readCatalogue(const QString& path, const FilmFolderIndex& films, KeyRows& rows,
                                          const std::function<void(int)>& progress)
{
    std::vector<CatalogueEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return entries;
    }
    const QString text = fromCp1252(file.readAll());
    file.close();
    const qsizetype length = std::max<qsizetype>(1, text.size());
    qsizetype read = 0;
    int shown = -1;
    bool headerSeen = false;
    rows.clear();
    rows.reserve(static_cast<std::size_t>(text.size() / 24));
    entries.reserve(static_cast<std::size_t>(text.size() / 24));
    const EntryKeys keyAt{entries};

    // Lines go in batches: the keys of a batch are made and their places in both tables fetched
    // ahead, then the batch is entered in order. Without it each line waits twice on memory.
    struct Pending
    {
        QString name;
        QString key;
        std::uint32_t keyHash = 0;
        FilmFolderIndex::Probe film;
    };
    constexpr std::size_t kBatch = 32;
    std::array<Pending, kBatch> batch;
    std::size_t pending = 0;
    const auto enterBatch = [&] {
        for (std::size_t i = 0; i < pending; ++i) {
            Pending& p = batch[i];
            const int row = static_cast<int>(entries.size());
            if (rows.insert(p.key, p.keyHash, row, keyAt) != row) {
                continue;
            }
            const int icon = films.contains(p.film) ? kIconDownloaded : kIconCatalogueOnly;
            entries.push_back({std::move(p.key), std::move(p.name), icon});
        }
        pending = 0;
    };

    qsizetype start = 0;
    while (start < text.size()) {
        // Only CR LF ends a line: a bare LF or CR stays part of it.
        qsizetype end = text.indexOf(u'\r', start);
        while (end >= 0 && (end + 1 >= text.size() || text[end + 1] != u'\n')) {
            end = text.indexOf(u'\r', end + 1);
        }
        const qsizetype next = end < 0 ? text.size() : end + 2;
        if (end < 0) {
            end = text.size();
        }
        const QStringView line = QStringView(text).mid(start, end - start);
        start = next;

        read += line.size();
        if (progress) {
            const int percent = static_cast<int>(std::min<qsizetype>(100, read * 100 / length + 10));
            if (percent != shown) {
                shown = percent;
                progress(percent);
            }
        }
        QString name = trimSpaces(line);
        if (name.isEmpty()) {
            continue;
        }
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        Pending& p = batch[pending++];
        p.key = cleCatalogue(name);
        p.name = std::move(name);
        p.keyHash = KeyRows::hashOf(p.key);
        rows.prefetch(p.keyHash);
        films.prepare(QStringView(p.key).chopped(1), p.film);
        if (pending == kBatch) {
            enterBatch();
        }
    }
    enterBatch();
    return entries;
}

}  // namespace pochetto
