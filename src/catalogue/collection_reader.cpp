#include "catalogue/collection_reader.h"

#include "catalogue/zip_extraction.h"
#include "core/cp1252.h"
#include "core/input_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>
#include <QXmlStreamReader>

#include <zip.h>

#include <array>
#include <optional>
#include <utility>

namespace pochetto {

using namespace Qt::StringLiterals;

using Format = Collection::Format;
using Problem = Collection::Problem;

// Opens the archive and reads members for the pictures; the reader runs on tellico.xml alone.
struct CollectionPictures::Archive
{
    struct Closer
    {
        void operator()(zip_t* archive) const { zip_discard(archive); }
    };
    std::unique_ptr<zip_t, Closer> zip;
    QByteArray bytes;  // the archive itself when it came as bytes: libzip reads it in place
    mutable std::optional<QHash<QString, zip_int64_t>> names;  // case-folded name -> first index

    // The index of the member `name` (without regard to case, the first of that name); -1 when
    // there is none. The names are listed once, however many pictures are looked up.
    zip_int64_t indexOf(const QString& name) const
    {
        if (!names) {
            names.emplace();
            const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
            for (zip_int64_t i = 0; i < count; ++i) {
                const char* stored = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
                const QString folded = stored ? QString::fromUtf8(stored).toCaseFolded() : QString();
                if (stored && !names->contains(folded)) {
                    names->insert(folded, i);
                }
            }
        }
        return names->value(name.toCaseFolded(), -1);
    }

    bool has(const QString& name) const { return indexOf(name) >= 0; }

    // The top-level member `name` (without regard to case), inflated, at most `maxBytes`.
    // Sizes are counted on the bytes inflated: the sizes an archive declares may lie.
    bool read(const QString& name, qint64 maxBytes, QByteArray* out, bool* tooLarge) const
    {
        *tooLarge = false;
        const zip_int64_t found = indexOf(name);
        if (found < 0) {
            return false;
        }
        zip_file_t* member = zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(found), 0);
        if (!member) {
            zip_error_clear(zip.get());
            return false;
        }
        out->clear();
        std::array<char, 65536> buffer{};
        bool ok = true;
        for (;;) {
            const zip_int64_t got = zip_fread(member, buffer.data(), buffer.size());
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0) {
                break;
            }
            if (out->size() + got > maxBytes) {
                *tooLarge = true;
                ok = false;
                break;
            }
            out->append(buffer.data(), static_cast<qsizetype>(got));
        }
        zip_fclose(member);
        if (!ok) {
            out->clear();
        }
        return ok;
    }
};

CollectionPictures::CollectionPictures() = default;
CollectionPictures::~CollectionPictures() = default;
CollectionPictures::CollectionPictures(CollectionPictures&&) noexcept = default;
CollectionPictures& CollectionPictures::operator=(CollectionPictures&&) noexcept = default;

namespace {

// One value of a field: blanks and line breaks around it gone, line ends as LF, at most the cap.
QString cleanValue(QString text)
{
    // Half a surrogate pair (a broken UTF-16 file) would reach file names: it becomes U+FFFD.
    if (!text.isValidUtf16()) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool paired =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (paired) {
                ++i;
            } else if (text[i].isSurrogate()) {
                text[i] = QChar::ReplacementCharacter;
            }
        }
    }
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return capFilmValue(text.trimmed());
}

// A value that sits on one line of a cover: every run of blanks and line breaks as one space.
QString oneLine(const QString& text)
{
    return cleanValue(text).simplified();
}

QString joined(const QStringList& values)
{
    QStringList kept;
    for (const QString& value : values) {
        const QString clean = oneLine(value);
        if (!clean.isEmpty() && !kept.contains(clean)) {
            kept << clean;
        }
    }
    return cleanValue(kept.join(u", "_s));
}

// Minutes alone, as most programs keep them, read better on a cover with their unit.
QString runningTime(const QString& value)
{
    const QString time = oneLine(value);
    const bool minutes = !time.isEmpty() && std::all_of(time.begin(), time.end(),
                                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
    return minutes ? time + u" min"_s : time;
}

// The year of a date written any way ("25/05/1979", "1979-05-25", "1979").
QString yearOf(const QString& date)
{
    const QString text = oneLine(date);
    for (qsizetype i = 0; i + 4 <= text.size(); ++i) {
        const QStringView four = QStringView(text).mid(i, 4);
        const bool digits =
            std::all_of(four.begin(), four.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const bool alone =
            (i == 0 || !text[i - 1].isDigit()) && (i + 4 == text.size() || !text[i + 4].isDigit());
        if (digits && alone) {
            return four.toString();
        }
    }
    return text;
}

// "Actor as Role" gives "Actor"; one actor a line.
QStringList actorsOfCastLines(const QStringList& values)
{
    QStringList actors;
    for (const QString& value : values) {
        for (const QString& line : cleanValue(value).split(u'\n')) {
            QString actor = line.simplified();
            const qsizetype as = actor.indexOf(u" as "_s, 0, Qt::CaseInsensitive);
            if (as >= 0) {
                actor.truncate(as);
            }
            actors << actor;
        }
    }
    return actors;
}

using Fields = QHash<QString, QStringList>;

// Past this depth an element is skipped: no film field nests so deep, and reading it would only
// grow the stack.
constexpr int kMaxDepth = 16;

bool isColumn(QStringView name)
{
    return name == u"column" || name == u"col";
}

// Reads the element the reader is on to its end. Its values: its own text when it holds no
// element; otherwise those of its children, where a child holding columns (a row of a table)
// gives its first column only.
QStringList readValues(QXmlStreamReader& xml, int depth)
{
    QString text;
    QStringList values;
    bool children = false;
    bool columnTaken = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            children = true;
            if (depth >= kMaxDepth) {
                xml.skipCurrentElement();
            } else if (isColumn(xml.name())) {
                const QString column = readValues(xml, depth + 1).join(u' ');
                if (!columnTaken) {
                    values << column;
                    columnTaken = true;
                }
            } else {
                values << readValues(xml, depth + 1);
            }
            break;
        case QXmlStreamReader::Characters:
            if (text.size() < kMaxCollectionValue) {
                text += xml.text();
            }
            break;
        case QXmlStreamReader::EndElement:
            return children ? values : QStringList{text};
        default:
            break;
        }
    }
    return children ? values : QStringList{text};
}

// The fields of one entry: its attributes, then each child element by name.
Fields readFields(QXmlStreamReader& xml)
{
    Fields fields;
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        fields[attribute.name().toString()] << attribute.value().toString();
    }
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            break;
        }
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            fields[name] << readValues(xml, 1);
        }
    }
    return fields;
}

// A field that may hold several values: Tellico wraps them in the plural of its name
// ("directors", "nationalitys"), the others repeat the name or keep one.
QStringList many(const Fields& fields, const QString& name)
{
    return fields.value(name) + fields.value(name + u's');
}

// A field of one value. Older versions of Tellico wrap single values in the plural too
// ("<years><year>1979</year></years>"), so the wrapper is looked in as well.
QString first(const Fields& fields, const QString& name)
{
    return many(fields, name).value(0);
}

CollectionEntry tellicoEntry(const Fields& f)
{
    CollectionEntry e;
    e.film.title = oneLine(first(f, u"title"_s));
    e.film.directors = joined(many(f, u"director"_s));
    e.film.year = oneLine(first(f, u"year"_s));
    e.film.country = joined(many(f, u"nationality"_s));
    e.film.genre = joined(many(f, u"genre"_s));
    e.film.runningTime = runningTime(first(f, u"running-time"_s));
    e.film.actors = joined(many(f, u"cast"_s));
    e.film.story = cleanValue(first(f, u"plot"_s));
    e.film.distributors = joined(many(f, u"studio"_s));
    e.picture = oneLine(first(f, u"cover"_s));
    return e;
}

CollectionEntry gcstarEntry(const Fields& f)
{
    CollectionEntry e;
    e.film.title = oneLine(first(f, u"title"_s));
    e.film.directors = joined(many(f, u"director"_s));
    e.film.year = yearOf(first(f, u"date"_s));
    e.film.country = joined(many(f, u"country"_s));
    e.film.genre = joined(many(f, u"genre"_s));
    e.film.runningTime = runningTime(first(f, u"time"_s));
    e.film.actors = joined(many(f, u"actors"_s));
    e.film.story = cleanValue(first(f, u"synopsis"_s));
    e.picture = oneLine(first(f, u"image"_s));
    return e;
}

CollectionEntry griffithEntry(const Fields& f)
{
    CollectionEntry e;
    e.film.title = oneLine(first(f, u"title"_s));
    if (e.film.title.isEmpty()) {
        e.film.title = oneLine(first(f, u"o_title"_s));
    }
    e.film.directors = joined(many(f, u"director"_s));
    e.film.year = oneLine(first(f, u"year"_s));
    e.film.country = joined(many(f, u"country"_s));
    e.film.genre = joined(many(f, u"genre"_s));
    e.film.runningTime = runningTime(first(f, u"runtime"_s));
    e.film.actors = joined(actorsOfCastLines(many(f, u"cast"_s)));
    e.film.story = cleanValue(first(f, u"plot"_s));
    e.film.distributors = joined(many(f, u"studio"_s));
    e.picture = oneLine(first(f, u"image"_s));
    return e;
}

bool isEmptyEntry(const CollectionEntry& e)
{
    return e.picture.isEmpty() && e.film == FilmRecord();
}

// Adds an entry; false once the collection holds more than the cap. An entry of a file of records
// (`line` > 0, where it starts) that gives nothing could not be read, and is told; a blank line
// of a list gives nothing and is no entry.
bool addEntry(Collection& c, CollectionEntry entry, qint64 line = 0)
{
    const bool empty = isEmptyEntry(entry);
    if (empty && line <= 0) {
        return true;
    }
    if (static_cast<qsizetype>(c.entries.size() + c.unreadable.size()) >= kMaxCollectionEntries) {
        c.problem = Problem::TooManyEntries;
        c.limit = kMaxCollectionEntries;
        c.entries.clear();
        c.unreadable.clear();
        return false;
    }
    if (empty) {
        c.unreadable.push_back(line);
    } else {
        c.entries.push_back(std::move(entry));
    }
    return true;
}

// The kind a Tellico collection's number stands for, in the file's own terms.
QString tellicoKind(const QXmlStreamAttributes& attributes)
{
    const QString title = attributes.value(u"title"_s).toString().simplified();
    const QString type = attributes.value(u"type"_s).toString();
    return title.isEmpty() ? u"type "_s + type : title;
}

struct XmlRead
{
    Collection collection;
    QHash<QString, QByteArray> images;
};

void readTellico(QXmlStreamReader& xml, XmlRead& out)
{
    Collection& c = out.collection;
    bool sawCollection = false;
    while (!xml.atEnd() && c.ok()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView name = xml.name();
        if (name == u"collection") {
            if (xml.attributes().value(u"type"_s) != u"3") {
                c.problem = Problem::OtherKind;
                c.detail = tellicoKind(xml.attributes());
                return;
            }
            sawCollection = true;
        } else if (name == u"entry" && sawCollection) {
            const qint64 line = xml.lineNumber();
            addEntry(c, tellicoEntry(readFields(xml)), line);
        } else if (name == u"image") {
            const QString id = xml.attributes().value(u"id"_s).toString();
            const QByteArray data = QByteArray::fromBase64(xml.readElementText().toLatin1());
            if (!id.isEmpty() && !data.isEmpty()) {
                out.images.insert(id, data);
            }
        }
    }
    if (c.ok() && !sawCollection && !xml.hasError()) {
        c.problem = Problem::NotACollection;
    }
}

void readGcstar(QXmlStreamReader& xml, XmlRead& out)
{
    Collection& c = out.collection;
    const QString type = xml.attributes().value(u"type"_s).toString();
    if (type != u"GCfilms") {
        c.problem = Problem::OtherKind;
        c.detail = type.isEmpty() ? u"GCstar"_s : type;
        return;
    }
    while (!xml.atEnd() && c.ok()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"item") {
            const qint64 line = xml.lineNumber();
            addEntry(c, gcstarEntry(readFields(xml)), line);
        }
    }
}

void readGriffith(QXmlStreamReader& xml, XmlRead& out)
{
    Collection& c = out.collection;
    while (!xml.atEnd() && c.ok()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"movie") {
            const qint64 line = xml.lineNumber();
            addEntry(c, griffithEntry(readFields(xml)), line);
        }
    }
}

XmlRead readXml(const QByteArray& bytes)
{
    XmlRead out;
    Collection& c = out.collection;
    QXmlStreamReader xml(bytes);
    // Nothing outside the file is ever read: QXmlStreamReader fetches no DTD and no outside
    // entity. Entities the file declares itself are refused too rather than expanded, so that a
    // few bytes cannot swell into gigabytes and no text comes from anywhere but the entries.
    xml.setEntityExpansionLimit(0);
    bool root = false;
    while (!xml.atEnd() && !root) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            if (!xml.entityDeclarations().isEmpty()) {
                c.problem = Problem::Damaged;
                c.line = xml.lineNumber();
                c.detail = u"entities declared"_s;
                return out;
            }
            break;
        case QXmlStreamReader::StartElement:
            root = true;
            break;
        default:
            break;
        }
    }
    if (!root) {
        c.problem = xml.hasError() ? Problem::Damaged : Problem::NotACollection;
        c.line = xml.lineNumber();
        c.detail = xml.errorString();
        return out;
    }
    const QStringView name = xml.name();
    if (name == u"tellico") {
        c.format = Format::Tellico;
        readTellico(xml, out);
    } else if (name == u"collection") {
        c.format = Format::GCstar;
        readGcstar(xml, out);
    } else if (name == u"root") {
        c.format = Format::Griffith;
        readGriffith(xml, out);
    } else {
        c.problem = Problem::NotACollection;
        return out;
    }
    if (c.ok() && xml.hasError()) {
        c.problem = Problem::Damaged;
        c.line = xml.lineNumber();
        c.detail = xml.errorString();
    }
    if (!c.ok()) {
        c.entries.clear();
        c.unreadable.clear();
        out.images.clear();
    }
    return out;
}

// --- CSV -----------------------------------------------------------------------------------------

enum class Column {
    None,
    Title,
    Name,
    Year,
    Directors,
    RunningTime,
    Genre,
    Country,
    Actors,
    Story,
    Picture,
    Studio
};

// A header as compared: small letters, no accents, no "(s)" or "(mins)", no blanks around.
QString headerKey(const QString& header)
{
    QString key;
    for (QChar c : header.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            key += c.toLower();
        }
    }
    const qsizetype open = key.indexOf(u'(');
    if (open > 0) {
        key.truncate(open);
    }
    return key.trimmed();
}

Column columnOf(const QString& header)
{
    static const QHash<QString, Column> columns = {
        {u"title"_s, Column::Title},
        {u"titre"_s, Column::Title},
        {u"name"_s, Column::Name},
        {u"nom"_s, Column::Name},
        {u"year"_s, Column::Year},
        {u"annee"_s, Column::Year},
        {u"director"_s, Column::Directors},
        {u"directors"_s, Column::Directors},
        {u"realisateur"_s, Column::Directors},
        {u"realisateurs"_s, Column::Directors},
        {u"runtime"_s, Column::RunningTime},
        {u"duree"_s, Column::RunningTime},
        {u"genre"_s, Column::Genre},
        {u"genres"_s, Column::Genre},
        {u"country"_s, Column::Country},
        {u"countries"_s, Column::Country},
        {u"pays"_s, Column::Country},
        {u"actors"_s, Column::Actors},
        {u"cast"_s, Column::Actors},
        {u"acteur"_s, Column::Actors},
        {u"acteurs"_s, Column::Actors},
        {u"plot"_s, Column::Story},
        {u"description"_s, Column::Story},
        {u"synopsis"_s, Column::Story},
        {u"image"_s, Column::Picture},
        {u"picture"_s, Column::Picture},
        {u"photo"_s, Column::Picture},
        {u"cover"_s, Column::Picture},
        {u"poster"_s, Column::Picture},
        {u"affiche"_s, Column::Picture},
        {u"pochette"_s, Column::Picture},
        {u"jaquette"_s, Column::Picture},
        {u"studio"_s, Column::Studio},
    };
    return columns.value(headerKey(header), Column::None);
}

// UTF-16 of either byte order, told from the first bytes of a text without a byte order mark:
// nearly every character of a film list is below U+0100, so one byte of each pair is zero, and
// text of any other encoding holds no zero at all.
std::optional<QStringConverter::Encoding> utf16WithoutMark(const QByteArray& bytes)
{
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 4096) / 2;
    if (pairs < 2) {
        return std::nullopt;
    }
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        evenZeros += bytes[2 * i] == '\0';
        oddZeros += bytes[2 * i + 1] == '\0';
    }
    // Most pairs with their zero on one side, hardly any on the other.
    if (oddZeros * 10 >= pairs * 7 && evenZeros * 10 <= pairs) {
        return QStringConverter::Utf16LE;
    }
    if (evenZeros * 10 >= pairs * 7 && oddZeros * 10 <= pairs) {
        return QStringConverter::Utf16BE;
    }
    return std::nullopt;
}

// Text files come as UTF-8 from the web sites and as Windows-1252 from a spreadsheet saved on
// Windows: whatever is not valid UTF-8 is the latter.
QString decodeText(const QByteArray& bytes)
{
    // A spreadsheet's "Unicode text" is UTF-16 with a byte order mark.
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
        marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked);
        QString text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        return text;
    }
    // Without the mark, UTF-16 shows itself by a zero in every other byte of its Latin text.
    if (const std::optional<QStringConverter::Encoding> unmarked = utf16WithoutMark(bytes)) {
        QStringDecoder decoder(*unmarked);
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = fromCp1252(bytes);
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

// The separator of a header line: the one of comma, semicolon and tab it holds most of.
QChar separatorOf(QStringView header)
{
    QChar best = u',';
    qsizetype most = 0;
    for (QChar candidate : {u',', u';', u'\t'}) {
        const qsizetype count = header.count(candidate);
        if (count > most) {
            most = count;
            best = candidate;
        }
    }
    return best;
}

// Reads one record from `at`: quoted fields may hold separators, doubled quotes and line breaks.
// `unclosed`, when given, tells a quote still open at the end of the text.
QStringList csvRecord(const QString& text, qsizetype& at, QChar separator, bool* unclosed = nullptr)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    while (at < text.size()) {
        const QChar c = text[at++];
        if (quoted) {
            if (c == u'"') {
                if (at < text.size() && text[at] == u'"') {
                    field += c;
                    ++at;
                } else {
                    quoted = false;
                }
            } else if (field.size() < kMaxCollectionValue) {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && at < text.size() && text[at] == u'\n') {
                ++at;
            }
            break;
        } else if (field.size() < kMaxCollectionValue) {
            field += c;
        }
    }
    fields << field;
    if (unclosed) {
        *unclosed = quoted;
    }
    return fields;
}

// How many lines `text` starts between `from` and `to`: a line ends at LF, at CR LF or at a lone CR.
qsizetype lineBreaks(const QString& text, qsizetype from, qsizetype to)
{
    qsizetype count = 0;
    for (qsizetype i = from; i < to; ++i) {
        count += text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'));
    }
    return count;
}

Collection readCsv(const QByteArray& bytes)
{
    Collection c;
    c.format = Format::Csv;
    const QString text = decodeText(bytes);
    // The header: the first line that is not blank.
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u'\n' || text[at] == u'\r' || text[at] == u' ')) {
        ++at;
    }
    const qsizetype lineEnd = text.indexOf(u'\n', at);
    const QChar separator =
        separatorOf(QStringView(text).mid(at, lineEnd < 0 ? text.size() - at : lineEnd - at));
    const qsizetype headerStart = at;
    bool headerUnclosed = false;
    const QStringList header = csvRecord(text, at, separator, &headerUnclosed);
    if (headerUnclosed) {
        c.problem = Problem::Damaged;
        c.line = 1 + lineBreaks(text, 0, headerStart);
        return c;
    }
    std::vector<Column> columns;
    bool title = false;
    bool name = false;
    for (const QString& h : header) {
        columns.push_back(columnOf(h));
        title = title || columns.back() == Column::Title;
        name = name || columns.back() == Column::Name;
        if (columns.back() == Column::None && !h.trimmed().isEmpty()) {
            c.unusedColumns << h.trimmed();
        }
    }
    if (!title && !name) {
        c.problem = Problem::NotACollection;
        return c;
    }
    // "Name" (a film site's list) counts as the title only where no column is called so.
    const Column titleColumn = title ? Column::Title : Column::Name;
    qsizetype line = 1 + lineBreaks(text, 0, at);
    while (at < text.size()) {
        const qsizetype start = at;
        bool unclosed = false;
        const QStringList record = csvRecord(text, at, separator, &unclosed);
        // A quote never closed would take the rest of the file into one film: the file is damaged.
        if (unclosed) {
            c.problem = Problem::Damaged;
            c.line = line;
            c.entries.clear();
            return c;
        }
        line += lineBreaks(text, start, at);
        CollectionEntry e;
        for (qsizetype i = 0; i < record.size() && i < static_cast<qsizetype>(columns.size()); ++i) {
            const QString& value = record[i];
            Column column = columns[static_cast<std::size_t>(i)];
            if (column == titleColumn) {
                column = Column::Title;
            }
            switch (column) {
            case Column::Title:
                e.film.title = oneLine(value);
                break;
            case Column::Year:
                e.film.year = yearOf(value);
                break;
            case Column::Directors:
                e.film.directors = oneLine(value);
                break;
            case Column::RunningTime:
                e.film.runningTime = runningTime(value);
                break;
            case Column::Genre:
                e.film.genre = oneLine(value);
                break;
            case Column::Country:
                e.film.country = oneLine(value);
                break;
            case Column::Actors:
                e.film.actors = oneLine(value);
                break;
            case Column::Story:
                e.film.story = cleanValue(value);
                break;
            case Column::Picture:
                e.picture = oneLine(value);
                break;
            case Column::Studio:
                e.film.distributors = oneLine(value);
                break;
            case Column::Name:
            case Column::None:
                break;
            }
        }
        if (!addEntry(c, std::move(e))) {
            break;
        }
    }
    return c;
}

bool looksLikeXml(const QByteArray& bytes)
{
    const QString head = decodeText(bytes.left(256));
    for (QChar c : head) {
        if (!c.isSpace()) {
            return c == u'<';
        }
    }
    return false;
}

bool isArchive(const QByteArray& head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

LoadedCollection damagedArchive()
{
    LoadedCollection loaded;
    loaded.collection.format = Format::Tellico;
    loaded.collection.problem = Problem::Damaged;
    return loaded;
}

}  // namespace

// Fills LoadedCollection from an archive or from text; private access to CollectionPictures.
class CollectionLoader
{
public:
    static LoadedCollection fromText(const QByteArray& bytes, const QString& folder)
    {
        LoadedCollection loaded;
        loaded.pictures.m_folder = folder;
        if (looksLikeXml(bytes)) {
            XmlRead read = readXml(bytes);
            loaded.collection = std::move(read.collection);
            loaded.pictures.m_embedded = std::move(read.images);
        } else {
            loaded.collection = readCsv(bytes);
        }
        return loaded;
    }

    static LoadedCollection fromArchiveBytes(const QByteArray& bytes, const QString& folder)
    {
        auto archive = std::make_unique<CollectionPictures::Archive>();
        archive->bytes = bytes;
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(
            archive->bytes.constData(), static_cast<zip_uint64_t>(archive->bytes.size()), 0, &error);
        zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
        zip_error_fini(&error);
        if (!zip) {
            if (source) {
                zip_source_free(source);
            }
            return damagedArchive();
        }
        archive->zip.reset(zip);
        return fromArchive(std::move(archive), folder);
    }

    static LoadedCollection fromArchiveFile(const QString& path, const QString& folder)
    {
        int openError = ZIP_ER_OK;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &openError);
        if (!zip) {
            return damagedArchive();
        }
        auto archive = std::make_unique<CollectionPictures::Archive>();
        archive->zip.reset(zip);
        return fromArchive(std::move(archive), folder);
    }

private:
    static LoadedCollection fromArchive(std::unique_ptr<CollectionPictures::Archive> archive,
                                        const QString& folder)
    {
        QByteArray xml;
        bool tooLarge = false;
        if (!archive->read(u"tellico.xml"_s, kMaxCollectionBytes, &xml, &tooLarge)) {
            LoadedCollection loaded;
            loaded.collection.format = Format::Tellico;
            loaded.collection.problem = tooLarge ? Problem::TooLarge : Problem::NotACollection;
            loaded.collection.limit = kMaxCollectionBytes;
            return loaded;
        }
        LoadedCollection loaded = fromText(xml, folder);
        if (loaded.collection.format != Format::Tellico && loaded.collection.ok()) {
            loaded.collection.problem = Problem::NotACollection;
            loaded.collection.entries.clear();
        }
        loaded.pictures.m_archive = std::move(archive);
        return loaded;
    }
};

Collection readCollection(const QByteArray& bytes)
{
    if (looksLikeXml(bytes)) {
        return readXml(bytes).collection;
    }
    return readCsv(bytes);
}

LoadedCollection loadCollectionBytes(const QByteArray& bytes, const QString& folder)
{
    if (!isArchive(bytes)) {
        return CollectionLoader::fromText(bytes, folder);
    }
    return CollectionLoader::fromArchiveBytes(bytes, folder);
}

LoadedCollection loadCollection(const QString& path, const i18n::Traduction* texts)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath() + u'/';
    QFile file;
    QString why;
    LoadedCollection failed;
    if (!openRegularFile(file, path, -1, &why, texts)) {
        failed.collection.problem = Problem::Unreadable;
        failed.collection.detail = why;
        return failed;
    }
    const QByteArray head = file.read(4);
    if (isArchive(head)) {
        file.close();
        if (info.size() > ZipExtractor::MaxArchiveBytes) {
            failed.collection.problem = Problem::TooLarge;
            failed.collection.limit = ZipExtractor::MaxArchiveBytes;
            return failed;
        }
        return CollectionLoader::fromArchiveFile(path, folder);
    }
    file.close();
    QByteArray bytes;
    if (!readRegularFile(path, kMaxCollectionBytes, &bytes, &why, texts)) {
        failed.collection.problem =
            info.size() > kMaxCollectionBytes ? Problem::TooLarge : Problem::Unreadable;
        failed.collection.limit = kMaxCollectionBytes;
        failed.collection.detail = why;
        return failed;
    }
    return CollectionLoader::fromText(bytes, folder);
}

QString CollectionPictures::fileOf(const QString& reference) const
{
    if (reference.isEmpty() || m_embedded.contains(reference)) {
        return {};
    }
    if (m_archive && m_archive->has(u"images/"_s + reference)) {
        return {};
    }
    QString path = reference;
    const QUrl url(reference);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https" || scheme == u"ftp") {
        return {};
    }
    if (scheme == u"file") {
        path = url.toLocalFile();
    }
    path.replace(u'\\', u'/');
    if (QFileInfo(path).isRelative()) {
        if (m_folder.isEmpty()) {
            return {};
        }
        path = m_folder + path;
    }
    return QFileInfo::exists(path) ? path : QString();
}

bool CollectionPictures::isInsideFolder(const QString& path) const
{
    if (m_folder.isEmpty()) {
        return false;
    }
    // Links and ".." resolved: where the file really is.
    const QString folder = QFileInfo(m_folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    return !folder.isEmpty() && file.startsWith(folder + u'/');
}

QString CollectionPictures::outsideFile(const QString& reference) const
{
    const QString path = fileOf(reference);
    return path.isEmpty() || isInsideFolder(path) ? QString() : QFileInfo(path).canonicalFilePath();
}

CollectionPictures::Found CollectionPictures::find(const QString& reference, qint64 maxBytes,
                                                   bool outsideAllowed) const
{
    Found found;
    if (reference.isEmpty()) {
        found.fault = Fault::Missing;
        return found;
    }
    if (const auto embedded = m_embedded.constFind(reference); embedded != m_embedded.constEnd()) {
        if (embedded->size() > maxBytes) {
            found.fault = Fault::TooLarge;
        } else {
            found.bytes = *embedded;
        }
        return found;
    }
    if (m_archive) {
        bool tooLarge = false;
        if (m_archive->read(u"images/"_s + reference, maxBytes, &found.bytes, &tooLarge)) {
            return found;
        }
        if (tooLarge) {
            found.fault = Fault::TooLarge;
            return found;
        }
    }
    const QString scheme = QUrl(reference).scheme().toLower();
    if (scheme == u"http" || scheme == u"https" || scheme == u"ftp") {
        found.fault = Fault::OnTheWeb;
        return found;
    }
    const QString path = fileOf(reference);
    if (path.isEmpty()) {
        found.fault = Fault::Missing;
        return found;
    }
    if (!outsideAllowed && !isInsideFolder(path)) {
        found.fault = Fault::Outside;
        found.why = QFileInfo(path).canonicalFilePath();
        return found;
    }
    QString why;
    if (!readRegularFile(path, maxBytes, &found.bytes, &why)) {
        found.fault = QFileInfo(path).size() > maxBytes ? Fault::TooLarge : Fault::Unreadable;
        found.why = why;
    }
    return found;
}

}  // namespace pochetto
