/*
 * Finds a film in a page's markup without a full HTML parser. readPageTags scans the page once for
 * script and meta tags, keeping the ld+json blocks and the first value of each og: property.
 * readFilmData parses each block as JSON and flattens arrays and @graph nesting with collectItems.
 * It maps the first Movie item to a panel through movieData and the text helpers. Without a Movie,
 * it falls back to the OpenGraph title and picture when og:type is video.movie.
 */
#include "partners/film_data_reader.h"

#include "core/text_util.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Blocks nest @graph in arrays at most this deep in practice; deeper is no page's own item.
constexpr int kMaxItemDepth = 4;

// A tag is only usable when end is set; callers stop scanning the page at a tag left at -1.
struct Tag
{
    QHash<QString, QString> attributes;  // names in lower case, values decoded
    qsizetype end = -1;                  // just after the closing ">", -1 when there is none
};

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The attributes of a tag whose name ends at `at`, read up to its ">".
Tag readTag(const QString& markup, qsizetype at)
{
    Tag tag;
    const qsizetype size = markup.size();
    qsizetype i = at;
    // Each pass skips spaces and slashes, so a closing "/>" ends the tag like ">". It then reads
    // one name and, if "=" follows, its value. An attribute with no "=" is stored with an empty
    // value.
    while (i < size) {
        while (i < size && (isSpace(markup[i]) || markup[i] == u'/')) {
            ++i;
        }
        if (i >= size) {
            break;
        }
        if (markup[i] == u'>') {
            tag.end = i + 1;
            return tag;
        }
        const qsizetype nameStart = i;
        while (i < size && !isSpace(markup[i]) && markup[i] != u'=' && markup[i] != u'>' &&
               markup[i] != u'/') {
            ++i;
        }
        const QString name = markup.mid(nameStart, i - nameStart).toLower();
        while (i < size && isSpace(markup[i])) {
            ++i;
        }
        QString value;
        if (i < size && markup[i] == u'=') {
            ++i;
            while (i < size && isSpace(markup[i])) {
                ++i;
            }
            // A quoted value may hold spaces and ">" without ending the tag. A quote that never
            // closes leaves end at -1.
            if (i < size && (markup[i] == u'"' || markup[i] == u'\'')) {
                const QChar quote = markup[i];
                const qsizetype close = markup.indexOf(quote, i + 1);
                if (close < 0) {
                    return tag;
                }
                value = markup.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const qsizetype valueStart = i;
                // An unquoted value runs to a space or ">", so a "/" inside it, as in a path, is
                // kept.
                while (i < size && !isSpace(markup[i]) && markup[i] != u'>') {
                    ++i;
                }
                value = markup.mid(valueStart, i - valueStart);
            }
        }
        // When a name repeats, its first value is the one kept.
        if (!name.isEmpty() && !tag.attributes.contains(name)) {
            tag.attributes.insert(name, decodeHtmlEntities(value));
        }
    }
    return tag;
}

// A structured-data block's text, without the wrappers some pages still hide their scripts in
// from browsers of another age.
QString blockText(QStringView raw)
{
    // Each wrapper is removed at most once, the opening and closing lists independently. White
    // space left inside them stays, and the JSON parser accepts it.
    QString text = raw.trimmed().toString();
    for (const QString& wrap : {u"<!--"_s, u"//<![CDATA["_s, u"/*<![CDATA[*/"_s}) {
        if (text.startsWith(wrap)) {
            text = text.mid(wrap.size());
        }
    }
    for (const QString& wrap : {u"-->"_s, u"//]]>"_s, u"/*]]>*/"_s}) {
        if (text.endsWith(wrap)) {
            text.chop(wrap.size());
        }
    }
    return text;
}

// Whether a tag named `name` opens at `at` (just after its "<"), and where its name ends.
qsizetype afterTagName(const QString& markup, qsizetype at, QStringView name)
{
    // "<SCRIPT" matches too. The name must be followed by a space, ">" or "/", so "<scripts" and
    // "<metadata" are not taken.
    if (!QStringView(markup).mid(at, name.size()).startsWith(name, Qt::CaseInsensitive)) {
        return -1;
    }
    const qsizetype after = at + name.size();
    if (after < markup.size() && (isSpace(markup[after]) || markup[after] == u'>' || markup[after] == u'/')) {
        return after;
    }
    return -1;
}

struct PageTags
{
    QStringList blocks;                 // every structured-data block, in page order
    QHash<QString, QString> openGraph;  // "og:title" -> its content, the first of each
};

// The page's structured-data blocks and OpenGraph properties, in one pass: every character is
// looked at a bounded number of times, so a page of tags that never close costs no more than
// any other. As in a browser, a tag that never closes takes the rest of the page into it, and
// so does a script that never ends.
PageTags readPageTags(const QString& markup)
{
    PageTags page;
    qsizetype at = markup.indexOf(u'<');
    while (at >= 0) {
        ++at;
        qsizetype next = at;
        if (const qsizetype script = afterTagName(markup, at, u"script"); script >= 0) {
            const Tag tag = readTag(markup, script);
            if (tag.end < 0) {
                break;
            }
            // The close is searched case-insensitively from the end of the opening tag, and
            // "</script" alone counts.
            const qsizetype close = markup.indexOf(u"</script"_s, tag.end, Qt::CaseInsensitive);
            // A type such as "application/ld+json; charset=utf-8" is cut at ";" before comparing.
            const QString type = tag.attributes.value(u"type"_s).section(u';', 0, 0).trimmed().toLower();
            if (type == u"application/ld+json") {
                page.blocks << blockText(QStringView(markup).mid(tag.end, close < 0 ? -1 : close - tag.end));
            }
            if (close < 0) {
                break;
            }
            // The search resumes past the closing tag's "<", so a "<meta" written inside a
            // script's text is never read as a tag.
            next = close + 1;
        } else if (const qsizetype meta = afterTagName(markup, at, u"meta"); meta >= 0) {
            const Tag tag = readTag(markup, meta);
            if (tag.end < 0) {
                break;
            }
            // The "property" attribute is preferred, with "name" read when it is empty, so
            // name="og:title" is also accepted.
            QString key = tag.attributes.value(u"property"_s).trimmed().toLower();
            if (key.isEmpty()) {
                key = tag.attributes.value(u"name"_s).trimmed().toLower();
            }
            if (key.startsWith(u"og:"_s) && !page.openGraph.contains(key)) {
                page.openGraph.insert(key, tag.attributes.value(u"content"_s));
            }
            next = tag.end;
        }
        // For any other tag, comments included, next is still just past its "<", so its content is
        // scanned like the rest of the page.
        at = markup.indexOf(u'<', next);
    }
    return page;
}

// Depth grows at each array and each @graph; the top value is depth 0. Objects are not searched
// under their other keys, so a Movie nested as a property of another item is never collected. An
// outer object comes before its @graph members. Example: top array (0), its objects (1), their
// @graph array (2), its objects (3), their @graph array (4), whose objects at 5 are dropped.
void collectItems(const QJsonValue& value, QList<QJsonObject>& items, int depth)
{
    if (depth > kMaxItemDepth) {
        return;
    }
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            collectItems(element, items, depth + 1);
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        items << object;
        if (object.contains(u"@graph"_s)) {
            collectItems(object.value(u"@graph"_s), items, depth + 1);
        }
    }
}

// "Movie", "schema:Movie" and "https://schema.org/Movie" all name the type Movie.
bool namesMovie(const QString& type)
{
    // The cut is -1 when none of "/", "#" or ":" occurs, so the whole type is compared. The
    // comparison is case-sensitive: "movie" is not a Movie.
    const qsizetype cut = std::max({type.lastIndexOf(u'/'), type.lastIndexOf(u'#'), type.lastIndexOf(u':')});
    return QStringView(type).mid(cut + 1).trimmed() == u"Movie";
}

bool isMovie(const QJsonObject& item)
{
    // An array type such as ["Movie", "CreativeWork"] is a Movie when any one of its strings names
    // it.
    const QJsonValue type = item.value(u"@type"_s);
    if (type.isString()) {
        return namesMovie(type.toString());
    }
    if (type.isArray()) {
        for (const QJsonValue& t : type.toArray()) {
            if (t.isString() && namesMovie(t.toString())) {
                return true;
            }
        }
    }
    return false;
}

// One value as text: a string, a number, a language-tagged {"@value"} or the first of a list.
QString textOf(const QJsonValue& value)
{
    if (value.isString()) {
        return decodeHtmlEntities(value.toString());
    }
    if (value.isDouble()) {
        const double d = value.toDouble();
        // A whole number prints with no decimals: 1999.0 gives "1999". The 1e15 bound keeps the
        // qint64 cast in range. Other numbers use QString::number's default form.
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(static_cast<qint64>(d))
                                                        : QString::number(d);
    }
    if (value.isObject()) {
        // Only "@value" is read, so an object that gives just a "name" yields nothing here.
        return textOf(value.toObject().value(u"@value"_s));
    }
    if (value.isArray()) {
        // The first element whose text is not blank wins; nested arrays are searched the same way.
        for (const QJsonValue& element : value.toArray()) {
            const QString text = textOf(element);
            if (!text.trimmed().isEmpty()) {
                return text;
            }
        }
    }
    return {};
}

// One line of text: every run of white space one blank.
QString lineOf(const QJsonValue& value)
{
    return textOf(value).simplified();
}

// Plain names or objects with a name, one or a list, without repeats.
QStringList namesOf(const QJsonValue& value)
{
    QStringList names;
    const auto add = [&names](const QJsonValue& v) {
        // An object gives its "name". Each name is simplified before the repeat check, so "A  B"
        // and "A B" count once.
        const QString name = v.isObject() ? lineOf(v.toObject().value(u"name"_s)) : lineOf(v);
        if (!name.isEmpty() && !names.contains(name)) {
            names << name;
        }
    };
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            add(element);
        }
    } else {
        add(value);
    }
    return names;
}

// The first of the names the item gives under `keys`, tried in order.
QStringList firstNames(const QJsonObject& item, std::initializer_list<QString> keys)
{
    // The first key that gives any name wins, so "director" hides "directors" entirely.
    for (const QString& key : keys) {
        const QStringList names = namesOf(item.value(key));
        if (!names.isEmpty()) {
            return names;
        }
    }
    return {};
}

QString imageOf(const QJsonValue& value)
{
    // Only the first element of a list is read, even when it gives nothing. An object tries "url"
    // and then "contentUrl": [{"contentUrl": "a.jpg"}] gives "a.jpg".
    if (value.isArray()) {
        const QJsonArray list = value.toArray();
        return list.isEmpty() ? QString() : imageOf(list.first());
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QString url = imageOf(object.value(u"url"_s));
        return url.isEmpty() ? imageOf(object.value(u"contentUrl"_s)) : url;
    }
    return lineOf(value);
}

// Only a web address is fetched: a page cannot point the program at a local file.
QString webAddress(const QString& address, const QString& pageAddress)
{
    if (address.isEmpty()) {
        return {};
    }
    // A relative address such as "/img/a.jpg" takes the page's scheme and host. Hostless, file and
    // data addresses fail the test below.
    const QUrl url = QUrl(pageAddress).resolved(QUrl(address));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        return {};
    }
    return url.toString(QUrl::FullyEncoded);
}

QString yearOf(const QJsonObject& item)
{
    // Four digits at the start, after optional spaces: "2004-05-12" gives "2004", and "May 2004"
    // gives nothing. datePublished is tried before dateCreated.
    static const QRegularExpression year(u"^\\s*(\\d{4})"_s);
    for (const QString& key : {u"datePublished"_s, u"dateCreated"_s}) {
        const QRegularExpressionMatch match = year.match(textOf(item.value(key)));
        if (match.hasMatch()) {
            return match.captured(1);
        }
    }
    return {};
}

QString runningTimeOf(const QJsonObject& item)
{
    // The ISO form is tried first, then bare minutes: "94" gives "94 min". Other text such as
    // "1h34" is kept as written.
    const QString written = lineOf(item.value(u"duration"_s));
    const QString minutes = isoDurationToMinutes(written);
    if (!minutes.isEmpty()) {
        return minutes;
    }
    static const QRegularExpression bareMinutes(u"^\\d{1,4}$"_s);
    if (bareMinutes.match(written).hasMatch() && written.toInt() > 0) {
        return QString::number(written.toInt()) + u" min"_s;
    }
    // Not a duration we can read: it stays as the page wrote it, the field being free text.
    return written.startsWith(u'P', Qt::CaseInsensitive) ? QString() : written;
}

FilmData movieData(const QJsonObject& item, const QString& pageAddress)
{
    FilmData film;
    PartnerPanel& p = film.panel;
    p.title = lineOf(item.value(u"name"_s));
    p.originalTitle = lineOf(item.value(u"originalTitle"_s));
    // Both titles are simplified first, so a difference in spacing alone still clears the original
    // title.
    if (p.originalTitle == p.title) {
        p.originalTitle.clear();
    }
    // People are joined with ", ", while countries and genres below are joined with " / ".
    p.directors = firstNames(item, {u"director"_s, u"directors"_s}).join(u", "_s);
    p.actors = firstNames(item, {u"actor"_s, u"actors"_s}).join(u", "_s);
    p.country = namesOf(item.value(u"countryOfOrigin"_s)).join(u" / "_s);
    p.genre = namesOf(item.value(u"genre"_s)).join(u" / "_s);
    p.runningTime = runningTimeOf(item);
    p.year = yearOf(item);
    // textOf keeps line breaks, so the story only loses white space at its ends.
    p.story = textOf(item.value(u"description"_s)).trimmed();
    p.distributor = firstNames(item, {u"productionCompany"_s, u"publisher"_s}).join(u", "_s);
    film.imageAddress = webAddress(imageOf(item.value(u"image"_s)), pageAddress);
    return film;
}

struct NamedEntity
{
    const char16_t* name;
    char16_t character;
};

// Names are matched case-sensitively, so "&Eacute;" and "&eacute;" are separate entries. A name
// outside this table stays written as it is.
constexpr NamedEntity kEntities[] = {
    {u"amp", u'&'},    {u"lt", u'<'},     {u"gt", u'>'},     {u"quot", u'"'},   {u"apos", u'\''},
    {u"nbsp", u' '},   {u"laquo", u'«'},  {u"raquo", u'»'},  {u"hellip", u'…'}, {u"rsquo", u'’'},
    {u"lsquo", u'‘'},  {u"rdquo", u'”'},  {u"ldquo", u'“'},  {u"ndash", u'–'},  {u"mdash", u'—'},
    {u"eacute", u'é'}, {u"egrave", u'è'}, {u"ecirc", u'ê'},  {u"euml", u'ë'},   {u"agrave", u'à'},
    {u"acirc", u'â'},  {u"auml", u'ä'},   {u"ccedil", u'ç'}, {u"icirc", u'î'},  {u"iuml", u'ï'},
    {u"ocirc", u'ô'},  {u"ouml", u'ö'},   {u"ugrave", u'ù'}, {u"ucirc", u'û'},  {u"uuml", u'ü'},
    {u"Eacute", u'É'}, {u"Egrave", u'È'}, {u"Agrave", u'À'}, {u"Ccedil", u'Ç'}, {u"szlig", u'ß'},
    {u"oelig", u'œ'},  {u"aacute", u'á'}, {u"iacute", u'í'}, {u"oacute", u'ó'}, {u"uacute", u'ú'},
    {u"ntilde", u'ñ'}, {u"copy", u'©'},   {u"reg", u'®'},    {u"deg", u'°'},    {u"middot", u'·'},
};

// The character a reference between "&" and ";" stands for; nothing when it is none we know.
std::optional<QString> referenced(QStringView name)
{
    if (name.startsWith(u'#')) {
        // "#233" is read in decimal and "#xE9" in hex. "#" or "#x" alone fails to convert, as do
        // bad digits.
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        bool ok = false;
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        // Zero, the surrogate range and codes past 0x10FFFF are refused, and the reference is then
        // kept as written.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        if (code == 0xA0) {
            return u" "_s;
        }
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    for (const NamedEntity& e : kEntities) {
        if (name == QStringView(e.name)) {
            return QString(QChar(e.character));
        }
    }
    return std::nullopt;
}

}  // namespace

QString decodeHtmlEntities(const QString& text)
{
    // Text without "&" comes back unchanged, skipping the copy.
    if (!text.contains(u'&')) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, amp - i);
        // Looked for only as far as a reference can reach, so that text full of "&" stays linear.
        const qsizetype semicolon = QStringView(text).mid(amp + 1, 12).indexOf(u';') + amp + 1;
        if (semicolon > amp + 1) {
            if (const std::optional<QString> c =
                    referenced(QStringView(text).mid(amp + 1, semicolon - amp - 1))) {
                out += *c;
                // The scan resumes after the ";" and output is never rescanned, so "&amp;lt;"
                // gives "&lt;", not "<".
                i = semicolon + 1;
                continue;
            }
        }
        // Only the "&" is emitted and the scan goes on from the next character, so "&foo;" stays
        // as written.
        out += u'&';
        i = amp + 1;
    }
    return out;
}

QString isoDurationToMinutes(const QString& duration)
{
    // Weeks and days, then after T hours, minutes and seconds, each with an optional "." or ","
    // decimal. "M" is read only after T, so "P3M" does not match. "P" or "PT" alone match but add
    // up to zero and are refused below.
    static const QRegularExpression iso(
        u"^P(?:(\\d+(?:[.,]\\d+)?)W)?(?:(\\d+(?:[.,]\\d+)?)D)?"
        u"(?:T(?:(\\d+(?:[.,]\\d+)?)H)?(?:(\\d+(?:[.,]\\d+)?)M)?(?:(\\d+(?:[.,]\\d+)?)S)?)?$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = iso.match(duration.trimmed());
    if (!match.hasMatch()) {
        return {};
    }
    // The minutes per unit, in the order of the captures: a week is 10080 and a second is 1/60.
    // "PT1H34M" gives 60 + 34 = 94, and "P1DT2H" gives 1440 + 120 = 1560.
    const double perUnit[] = {7 * 24 * 60, 24 * 60, 60, 1, 1.0 / 60};
    double minutes = 0;
    for (int unit = 0; unit < 5; ++unit) {
        const QString number = match.captured(unit + 1).replace(u',', u'.');
        if (!number.isEmpty()) {
            minutes += number.toDouble() * perUnit[unit];
        }
    }
    const double rounded = std::round(minutes);
    // Outside 1 to 100000 after rounding is refused: "PT20S" rounds to 0 and gives nothing, while
    // "PT30S" rounds to 1.
    if (rounded < 1 || rounded > 100000) {
        return {};
    }
    return QString::number(static_cast<int>(rounded)) + u" min"_s;
}

std::optional<FilmData> readFilmData(const QString& markup, const QString& pageAddress)
{
    // The size is checked before any scan, so an oversized page costs nothing more.
    if (markup.size() > kMaxPageChars) {
        return std::nullopt;
    }
    const PageTags tags = readPageTags(markup);
    // Blocks are tried in page order, and within each block in collectItems order. The first Movie
    // anywhere wins.
    for (const QString& block : tags.blocks) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(block.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError) {
            continue;  // one broken block does not hide the others
        }
        QList<QJsonObject> items;
        // A document whose top level is not an array is read as an object.
        collectItems(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), items,
                     0);
        for (const QJsonObject& item : items) {
            if (isMovie(item)) {
                return movieData(item, pageAddress);
            }
        }
    }
    const QHash<QString, QString>& og = tags.openGraph;
    // The fallback is reached only when no block holds a Movie. It fills only the title and the
    // picture, leaving the rest of the panel empty, and og:image is preferred over og:image:url.
    if (og.value(u"og:type"_s).trimmed().toLower() != u"video.movie") {
        return std::nullopt;
    }
    FilmData film;
    film.panel.title = og.value(u"og:title"_s).simplified();
    QString image = og.value(u"og:image"_s).trimmed();
    if (image.isEmpty()) {
        image = og.value(u"og:image:url"_s).trimmed();
    }
    film.imageAddress = webAddress(image, pageAddress);
    return film;
}

}  // namespace pochetto
