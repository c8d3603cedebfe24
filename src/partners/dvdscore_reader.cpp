#include "partners/dvdscore_reader.h"

#include "core/text_util.h"

#include <initializer_list>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// The site's pages are read with 1-based positions, 0 meaning "not found", as the headings'
// offsets below were measured that way.
class PageText
{
public:
    explicit PageText(const QString& text) : m_text(text) {}

    qsizetype find(QStringView marker) const { return m_text.indexOf(marker) + 1; }

    // The first of `markers` that occurs anywhere in the text, tried in the order given.
    qsizetype findFirstOf(std::initializer_list<QStringView> markers) const
    {
        for (QStringView marker : markers) {
            if (const qsizetype at = find(marker)) {
                return at;
            }
        }
        return 0;
    }

    // Up to `length` characters from `start`; a length below 1 gives nothing.
    QString cut(qsizetype start, qsizetype length) const
    {
        if (length <= 0 || start < 1) {
            return QString();
        }
        return m_text.mid(start - 1, length);
    }

private:
    const QString& m_text;
};

QString withoutLineBreaks(QString value)
{
    value.remove(u'\n');
    value.remove(u'\r');
    return value;
}

// A value that runs from just after its heading to a little before the next heading; empty when
// a heading is missing or the next heading comes first.
QString between(const PageText& page, QStringView marker, std::initializer_list<QStringView> ends,
                int dropped)
{
    const qsizetype at = page.find(marker);
    const qsizetype end = page.findFirstOf(ends);
    if (at == 0 || end == 0) {
        return QString();
    }
    const qsizetype start = at + marker.size();
    return withoutLineBreaks(page.cut(start, end - start - dropped));
}

QString readTitle(const PageText& page)
{
    qsizetype start = 0;
    if (const qsizetype zone = page.find(u"Zone du DVD")) {
        start = zone + 11 + 4;
    } else {
        start = page.find(u"(cf : frais de port)") + 20 + 9;
    }
    const qsizetype end = page.findFirstOf({u"Titre original", u"Acteur(s)", u"Réalisateur"});
    if (end == 0) {
        return QString();
    }
    return withoutLineBreaks(trimSpaces(page.cut(start, end - start - 2)));
}

}  // namespace

PartnerPanel lireInfosDvdScore(const QString& text)
{
    const PageText page(text);
    PartnerPanel panel;
    panel.title = readTitle(page);
    panel.directors = between(page, u"Réalisateur", {u"Studio", u"Distributeur", u"SON"}, 0);
    if (const qsizetype year = page.find(u"Année")) {
        panel.year = withoutLineBreaks(page.cut(year + 5, 5));
    }
    panel.country = between(page, u"Pays", {u"Année", u"Genre", u"Disponibilité"}, 0);
    panel.genre = between(page, u"Genre", {u"Disponibilité"}, 0);

    // The running time says its unit, unless there was nothing to cut at all.
    const qsizetype duration = page.find(u"Durée (min)");
    const qsizetype durationEnd = page.findFirstOf({u"Pays", u"Année", u"Disponibilité"});
    if (duration != 0 && durationEnd - (duration + 11) - 3 >= 0) {
        panel.runningTime =
            between(page, u"Durée (min)", {u"Pays", u"Année", u"Disponibilité"}, 3) + u" min"_s;
    }

    panel.actors = between(page, u"Acteur(s)", {u"Réalisateur", u"Studio", u"Distributeur"}, 3);
    panel.actors.replace(u',', u';');
    panel.actors.remove(u'.');
    panel.story.clear();  // the site gives no story
    panel.originalTitle = between(page, u"Titre original", {u"Acteur(s)"}, 2);
    panel.distributor =
        between(page, u"Distributeur", {u"Musique", u"Bonus", u"BANDE ANNONCE", u"SON", u"Composition"}, 2);
    return panel;
}

DvdScorePicture imageDvdScore(const QString& markup, const QString& pageAddress, const QString& site)
{
    const QString kind = pageAddress.toLower();
    const bool zoom = markup.contains(u"ZOOM");
    DvdScorePicture picture;
    QString search;
    QString fetch;
    if (kind.contains(u"cate=dvhs")) {
        // A VHS cover is taller.
        picture.top = 30;
        picture.height = 6135;
        search = site + u"/jacquette/dvhs/moyenne/"_s;
        fetch = zoom ? site + u"/jacquette/DVHS/grande/"_s : search;
    } else if (kind.contains(u"cate=dvd&")) {
        search = site + u"/jacquette/dvd/moyenne/"_s;
        fetch = zoom ? site + u"/jacquette/dvd/grande/"_s : search;
    } else {
        // The site keeps no large picture of its DVDSX covers.
        search = site + u"/jacquette/dvdsx/moyenne/"_s;
        fetch = search;
    }
    const qsizetype at = markup.indexOf(search);
    if (at < 0) {
        return picture;
    }
    const qsizetype nameStart = at + search.size();
    const qsizetype jpg = markup.indexOf(u".jpg", at);
    if (jpg < 0 || jpg + 4 <= nameStart) {
        return picture;
    }
    picture.address = fetch + markup.mid(nameStart, jpg + 4 - nameStart);
    return picture;
}

}  // namespace pochetto
