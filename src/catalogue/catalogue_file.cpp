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
    // Every article tag opens with a parenthesis: most names hold none and skip the tag search.
    QString key = displayedName.contains(u'(') ? moveArticleTag(displayedName) : displayedName;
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

FilmFolderIndex FilmFolderIndex::read(const QString& moviesFolder)
{
    FilmFolderIndex index;
    QDirIterator it(moviesFolder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.size() > 5 && name.endsWith(u".film"_s, Qt::CaseInsensitive)) {
            index.m_names.insert(name.left(name.size() - 5).toCaseFolded());
        }
    }
    return index;
}

bool FilmFolderIndex::contains(const QString& filmName) const
{
    return !m_names.isEmpty() && isSafeFileName(filmName) && m_names.contains(filmName.toCaseFolded());
}

std::vector<CatalogueEntry> readCatalogue(const QString& path, const FilmFolderIndex& films,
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
    QSet<QString> keys;
    keys.reserve(text.size() / 24);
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
        const qsizetype known = keys.size();
        keys.insert(key);
        if (keys.size() == known) {
            continue;
        }
        const int icon = films.contains(nomDeCle(key)) ? kIconDownloaded : kIconCatalogueOnly;
        entries.push_back({std::move(key), name, icon});
    }
    return entries;
}

}  // namespace pochetto
