// What the catalogue does with the network and with files: the update of movies.txt, the
// download of a film's archive, the import of an archive or a film file from disk, and the
// deletion of a film. The window and the command line run these same flows; they differ only in
// their Prompts and in how they show the progress.
#pragma once

#include "catalogue/catalogue_file.h"

#include <QNetworkProxy>
#include <QString>
#include <QStringList>

#include <optional>

namespace pochetto {

class AppFolders;
class CatalogueLists;
class Prompts;
class SettingsStore;
class ZipExtractor;
namespace i18n {
class Traduction;
}

// How a transfer shows itself. The window shows the hourglass, the status panel and the
// progress bar and keeps the logo still; the command line shows none of it.
class TransferFeedback
{
public:
    virtual ~TransferFeedback() = default;
    // The window takes no input from begin to end, and shows the hourglass.
    virtual void begin() {}
    virtual void end() {}
    // The status panel shows `caption`, centred, or `raised` above the middle.
    virtual void status(const QString& caption, bool raised = false)
    {
        (void)caption;
        (void)raised;
    }
    virtual void hideStatus() {}
    // The progress bar at `percent`; -1 hides it.
    virtual void progress(int percent) { (void)percent; }
    virtual void windowCaption(const QString& caption) { (void)caption; }
    // The logo's animation: stopped during a fetch, running again at `periodMs` afterwards.
    virtual void pauseAnimation() {}
    virtual void resumeAnimation(int periodMs) { (void)periodMs; }
};

struct CatalogueContext
{
    const AppFolders& folders;
    const SettingsStore& store;
    const i18n::Traduction& texts;
    Prompts& prompts;
    ZipExtractor& zip;
    TransferFeedback& feedback;
    // Nothing = the system's proxy configuration.
    std::optional<QNetworkProxy> proxy = std::nullopt;
};

// Fetches under this size are error pages or empty answers, not archives.
inline constexpr qint64 kSmallestArchive = 300;

struct TransferOutcome
{
    enum Kind {
        Done,          // what was asked is in place
        AlreadyThere,  // the film was there: nothing fetched
        Cancelled,     // the user said no or chose no file
        Failed         // the user was told why
    };
    Kind kind = Failed;
    QStringList written;  // files written, relative to the program folder
    QString reason;       // why it failed, for the command line when the user was told nothing

    bool ok() const { return kind == Done || kind == AlreadyThere; }
};

// ChargerMovieCovers with the window's caption and progress bar.
void chargerListes(const CatalogueContext& ctx, CatalogueLists& lists);

// TelechargerMovieTxt: fetches the catalogue archive and puts its movies.txt in place of the old
// one, which comes back whenever the new one cannot be had. Done only when the lists were
// reloaded from a new file. movies.txt is only ever replaced whole; movies.tmp, a whole copy of
// it, is there from the update's start until the new one is in place or the old one is back.
TransferOutcome TelechargerMovieTxt(const CatalogueContext& ctx, CatalogueLists& lists);

// At start: movies.tmp still there means an update was stopped before it finished (the program
// was killed, the machine went down). Its copy of the catalogue is put back as movies.txt, and the
// update's scratch files go. True when it was put back.
bool restoreInterruptedUpdate(const AppFolders& folders);

// TelechargerMovie: fetches the archive of the catalogue name `displayed`, extracts it, moves its
// picture to covers/ and a copy of the archive to ZIP/, and marks the film downloaded. The entry
// marked is the selected one of the list the menu was opened on.
TransferOutcome TelechargerMovie(const CatalogueContext& ctx, CatalogueLists& lists,
                                 const QString& displayed);

// The import of an archive fetched another way (`file` "" asks for one).
TransferOutcome importerZip(const CatalogueContext& ctx, CatalogueLists& lists, QString file = {});
// The import of a film file (`file` "" asks for one). No picture comes with it.
TransferOutcome importerFilm(const CatalogueContext& ctx, CatalogueLists& lists, QString file = {});

// Supprimer: deletes the film of the selected entry of the list the menu was opened on, after
// the user said yes, and takes it out of the three lists.
bool supprimerFiche(const CatalogueContext& ctx, CatalogueLists& lists);

// The name of a film from its catalogue name, with the service's codes the download decodes:
// the article tag moved to the front, then the first "%b0", "%26" and "%2b" decoded.
QString nomTelechargement(const QString& displayed);
// The path of the film's archive on the service, "/getzip.html/NAME.zip", blanks as "%20".
// Nothing when the name would lead the request, or a file named after it, out of its folder.
std::optional<QString> cheminArchive(const QString& filmName);
// An archive's file name with the first of each code decoded: "%b0", "%25", "%26", "%2b".
QString decoderNomArchive(const QString& fileName);
// A film file's name with the first of each of "°", "%", "&" and "+" in the catalogue's codes.
QString encoderNomFilm(const QString& fileName);

}  // namespace pochetto
