#include "catalogue/catalogue_file.h"

#include "core/app_folders.h"
#include "core/cp1252.h"
#include "core/film_file.h"
#include "core/text_util.h"

#include <QDirIterator>
#include <QFile>

namespace pochetto {

using namespace Qt::StringLiterals;

QString cleCatalogue(const QString& displayedName)
{
    QString key;
    key.reserve(displayedName.size() + 1);
    appendMovedArticleTag(key, displayedName);
    if (key.contains(u'%')) {
        key.replace(u"%2b"_s, u"+"_s);
    }
    key.replace(u':', u' ');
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
    for (qsizetype i = 0; i < name.size(); ++i) {
        out[i] = foldedChar(name[i]);
    }
    return out;
}

}  // namespace

FilmFolderIndex FilmFolderIndex::read(const QString& moviesFolder)
{
    FilmFolderIndex index;
    QDirIterator it(moviesFolder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.size() > 5 && name.endsWith(u".film"_s, Qt::CaseInsensitive)) {
            index.m_names.insert(folded(QStringView(name).left(name.size() - 5)));
        }
    }
    return index;
}

bool FilmFolderIndex::contains(QStringView filmName) const
{
    // Only names read from the folder are in the set, so whatever matches is a real film file of
    // movies/: no name can lead out of it.
    if (m_names.isEmpty()) {
        return false;
    }
    m_lookup.resize(filmName.size());
    for (qsizetype i = 0; i < filmName.size(); ++i) {
        m_lookup[i] = foldedChar(filmName[i]);
    }
    return m_names.contains(m_lookup);
}

std::vector<CatalogueEntry> readCatalogue(const QString& path, const FilmFolderIndex& films,
                                          const std::function<void(int)>& progress)
{
    QHash<QString, int> rows;
    return readCatalogue(path, films, rows, progress);
}

std::vector<CatalogueEntry> readCatalogue(const QString& path, const FilmFolderIndex& films,
                                          QHash<QString, int>& rows, const std::function<void(int)>& progress)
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
    rows.reserve(text.size() / 24);
    entries.reserve(static_cast<std::size_t>(text.size() / 24));

    qsizetype start = 0;
    while (start < text.size()) {
        // Only CR LF ends a line: a bare LF or CR stays part of it.
        qsizetype end = text.indexOf(QStringView(u"\r\n"), start);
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
        const QString name = trimSpaces(line);
        if (name.isEmpty()) {
            continue;
        }
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        QString key = cleCatalogue(name);
        const qsizetype known = rows.size();
        int& row = rows[key];
        if (rows.size() == known) {
            continue;
        }
        row = static_cast<int>(entries.size());
        const int icon = films.contains(QStringView(key).chopped(1)) ? kIconDownloaded : kIconCatalogueOnly;
        entries.push_back({std::move(key), name, icon});
    }
    return entries;
}

}  // namespace pochetto
