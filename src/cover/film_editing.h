// The field editor's rules: which cover field it works on, the text it shows, applying the
// edited text to the covers, saving, and deleting a film from the library.
#pragma once

#include "core/film_file.h"

#include <QString>

namespace pochetto {

class AppFolders;
class CoverEditor;
class Prompts;
namespace i18n {
class Traduction;
}

// What ChampModifie names: the title, one of the two VHS title strips, or information field 0..7.
struct Champ
{
    enum class Kind { Title, ExtraTitle, Info };
    Kind kind = Kind::Info;
    int index = 0;  // the strip (0, 1) or the field (0..7)
};

// "Titre", "TitreSupp1", "TitreSupp2", or a number; text that is no number names field 0.
Champ parseChamp(const QString& champModifie);

// The field's name as the covers label it in the current language: the title group's caption
// for the title, the strips' check boxes for the strips, the label for an information field.
QString champLabel(Champ champ, const i18n::Traduction& texts);
// The editor's header: " Modification" and the name of the field it edits.
QString editorCaption(Champ champ, const i18n::Traduction& texts);

// Whether a field holds several lines: the directors, the actors, the story and the distributors;
// the title, the title strips and the short fields hold one.
bool fieldHoldsSeveralLines(Champ champ);

// Text pasted into the editor as the field can hold it: line breaks of any system become the box's
// own, or blanks in a one-line field; tabs become blanks; other control characters go.
QString pastedText(const QString& text, bool severalLines);

// LF-separated lines as the editor's box shows them, separated by CR LF. Empty lines at the
// start of the text come out as one.
QString versTexteEditeur(const QString& text);

// The text the editor opens with for a field (the information fields from the DVD cover).
QString texteAEditer(const CoverEditor& covers, Champ champ);
// Applies the editor's text: the title to the four spines (redrawn), a strip's caption, or an
// information field (CR LF turned into LF) on the DVD, VCD and VHS covers.
void appliquerEdition(CoverEditor& covers, Champ champ, const QString& editorText);
// The editor's save: the questions of the film file's save, then the edit applied and the film written.
SaveOutcome enregistrerEdition(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                               CoverEditor& covers, Champ champ, const QString& editorText);

// The same save for the covers as they stand, with no edit pending (the window's Ctrl+S).
SaveOutcome enregistrerJaquette(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                                CoverEditor& covers);

// Before the covers show something else or the program ends: changes that are not in the film
// file are saved, dropped or kept as the user answers. True when the covers may go on.
bool mayLeaveCover(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                   CoverEditor& covers);

// Deletes a film shown as `entry` in a list (its cover picture, then its film file) after the
// user said Yes. Returns whether the user said Yes (the lists then drop the entry even when no
// file existed).
bool supprimerFilm(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                   const QString& entry);

}  // namespace pochetto
