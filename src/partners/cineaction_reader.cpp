/*
 * Turns the copied text of a CineAction film page into a panel and builds the address of its cover
 * picture. splitPageLines cuts the text into lines, and lireInfosCineAction reads them in one
 * pass. Each field is taken from a fixed 1-based column after its heading, and only its first
 * match is kept. Reading stops at the sales-conditions line.
 */
#include "partners/cineaction_reader.h"

#include "core/text_util.h"

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// The line from a 1-based position to its end.
QString from(const QString& line, qsizetype position)
{
    return line.mid(position - 1);
}

bool isBlank(const QString& line)
{
    return trimSpaces(line).isEmpty();
}

// An empty principal is found in any text, so the other actors come back alone. Otherwise the
// principal goes first unless already listed: others "B, C, ..." with principal "A" gives "A, B,
// C".
QString combineActors(const QString& others, const QString& principal)
{
    QString value = others.contains(trimSpaces(principal)) ? others : principal + u", "_s + others;
    value.remove(u", ..."_s);
    return value;
}

}  // namespace

// A CR at the very end closes its line without adding an empty one, while a blank line in the
// middle stays: "a\r\n\r\nb\r\n" gives "a", "", "b".
QStringList splitPageLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            lines << line;
            line.clear();
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            line += text[i];
        }
    }
    if (!line.isEmpty()) {
        lines << line;
    }
    return lines;
}

PartnerPanel lireInfosCineAction(const QString& text)
{
    PartnerPanel panel;
    bool titleNext = false;
    bool inStory = false;
    QString principal;
    for (const QString& line : splitPageLines(text)) {
        if (line.contains(u"Conditions générales de vente")) {
            break;
        }
        const QString trimmed = trimSpaces(line);
        if (panel.title.isEmpty()) {
            // This test runs before the "Recherche" test below, so the heading line itself is
            // never the title. Blank lines after it are passed over until one with text comes.
            if (titleNext && !isBlank(line)) {
                panel.title = line;
                titleNext = false;
            }
            if (trimmed == u"Recherche") {
                titleNext = true;
            }
        }
        if (panel.distributor.isEmpty() && line.contains(u"Maison de production :")) {
            panel.distributor = from(line, 23).remove(u"- "_s);
        }
        if (panel.directors.isEmpty() && line.contains(u"Metteur en scène :")) {
            panel.directors = from(line, 19);
        }
        // Both spellings of the heading take the name from the same place.
        if (line.contains(u"Acteur principal:") || line.contains(u"Acteur principal :")) {
            principal = from(line, 19);
        }
        if (panel.actors.isEmpty() && line.contains(u"Autres acteurs :")) {
            panel.actors = combineActors(trimSpaces(from(line, 17)), principal);
        }
        if (panel.actors.isEmpty() && line.contains(u"Autres acteurs:")) {
            panel.actors = combineActors(from(line, 16), principal);
        }
        if (panel.year.isEmpty() && line.contains(u"Année du film :")) {
            panel.year = from(line, 16);
        }
        if (panel.runningTime.isEmpty() && line.contains(u"Durée :")) {
            // "mns" is replaced before "mn", so that it does not become "mins". A trailing "MNS"
            // therefore reads "min".
            panel.runningTime =
                from(line, 8).toLower().replace(u"mns"_s, u"min"_s).replace(u"mn"_s, u"min"_s);
        }
        // Story lines are joined with no separator. This test comes before the heading test, so
        // the heading line stays out of the story.
        if (inStory && !isBlank(line)) {
            panel.story += line;
        }
        if (trimmed == u"Synopsis:" || trimmed == u"Synopsis :") {
            inStory = true;
        }
    }
    // The site gives no country, genre or original title.
    return panel;
}

// Everything from the first "(" on is dropped, and so are spaces and apostrophes: "L'Été (1999)"
// gives "lete".
QString nomImageCineAction(const QString& title)
{
    QString name;
    for (QChar c : title) {
        if (c == u'(') {
            break;
        }
        if (c != u' ' && c != u'\'') {
            name += c.toLower();
        }
    }
    return name.replace(u'é', u'e');
}

QString imageCineAction(const QString& site, const QString& filmNumber, const QString& title)
{
    return site + u"/images_videos/moyen/"_s + filmNumber + u"/"_s + nomImageCineAction(trimSpaces(title)) +
           u".jpg"_s;
}

}  // namespace pochetto
