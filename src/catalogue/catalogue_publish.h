// The library published as a catalogue: the files a catalogue service serves, written into a
// folder that any static web server can serve. Another copy of the program whose catalogue site
// points there updates its list from it and downloads its films as from the service.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace pochetto {

class AppFolders;
namespace i18n {
class Traduction;
}

// How the catalogue shows a film whose file name is `filmName`: a leading article as a tag at the
// end, the first "°", "%", "&" and "+" in the catalogue's codes ("L'AMOUR & CIE" gives
// "AMOUR %26 CIE (L')"). Nothing when no catalogue name leads back to this film: the download,
// the key and the archive's address must all find it again.
std::optional<QString> nomCatalogue(const QString& filmName);

// The file under "getzip.html/" that the download of catalogue name `displayed` asks a web server
// for, as the server finds it on its disk (the request's codes decoded).
std::optional<QString> fichierArchivePublie(const QString& displayed);

struct PublishOutcome
{
    QStringList written;   // files written, relative to the published folder
    qsizetype films = 0;   // films published: their archives are among `written`
    QStringList problems;  // one line for each film left out or published without its photo, saying why
    QString error;         // why no catalogue could be written; "" when it was

    bool ok() const { return error.isEmpty() && problems.isEmpty(); }
};

// Writes DATA/movies.zip (movies.txt: a header line, then the catalogue names, Windows-1252,
// CR LF) and getzip.html/NAME.zip for each film (its film file and its front photo as NAME.JPG)
// into `folder`. `films` names the films to publish (any case), added to the list published
// before; empty publishes the whole library in place of it. A film that cannot be published keeps
// its place in the list while its earlier archive is there, and when none at all can be, the list
// stays as it was.
PublishOutcome publierCatalogue(const AppFolders& folders, const QString& folder, const QStringList& films,
                                const i18n::Traduction& texts);

}  // namespace pochetto
