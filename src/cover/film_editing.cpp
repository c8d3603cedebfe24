/*
 * Links the field names CoverView emits ("Titre", "TitreSupp1", "TitreSupp2" or a digit) to the
 * cover document. parseChamp turns a name into a Champ; the other functions give its label, read
 * its text for the editor and write edited text back. Info text goes out through versTexteEditeur
 * and comes back through convertirRetours. The saving functions apply pending edits inside the
 * record callback, and mark the document saved only on success.
 */
#include "cover/film_editing.h"

#include "core/app_folders.h"
#include "core/prompts.h"
#include "core/writer_lock.h"
#include "cover/cover_editor.h"
#include "i18n/traduction.h"

#include <QFile>

namespace pochetto {

using namespace Qt::StringLiterals;

// Titles match exactly. Anything else is read as a number after trimming, and a non-number or a
// value outside 0..7 becomes 0. Example: "7" gives 7; "12" and "abc" both give 0.
Champ parseChamp(const QString& champModifie)
{
    if (champModifie == u"Titre") {
        return {Champ::Kind::Title, 0};
    }
    if (champModifie == u"TitreSupp1" || champModifie == u"TitreSupp2") {
        return {Champ::Kind::ExtraTitle, champModifie.endsWith(u'1') ? 0 : 1};
    }
    const int n = champModifie.trimmed().toInt();
    return {Champ::Kind::Info, n >= 0 && n < 8 ? n : 0};
}

QString champLabel(Champ champ, const i18n::Traduction& texts)
{
    switch (champ.kind) {
    case Champ::Kind::Title:
        return texts.caption(27).trimmed();
    case Champ::Kind::ExtraTitle:
        // Uses the same captions as the extra-title check boxes in CoverView.
        return texts.caption(74 + champ.index).trimmed();
    case Champ::Kind::Info:
        break;
    }
    // Relies on the index being in 0..7, as parseChamp always produces.
    return texts.caption(kLabelCaptions[static_cast<std::size_t>(champ.index)]).trimmed();
}

QString editorCaption(Champ champ, const i18n::Traduction& texts)
{
    return texts.extra(i18n::Extra::EditorCaption).arg(texts.caption(62), champLabel(champ, texts));
}

bool fieldHoldsSeveralLines(Champ champ)
{
    if (champ.kind != Champ::Kind::Info) {
        return false;
    }
    // Only info fields 0, 1, 6 and 7 keep line breaks; pastedText flattens the others to one line.
    return champ.index == 0 || champ.index == 1 || champ.index == 6 || champ.index == 7;
}

QString pastedText(const QString& text, bool severalLines)
{
    QString lines = text;
    lines.replace(u"\r\n"_s, u"\n"_s);
    lines.replace(u'\r', u'\n');
    lines.replace(u'\t', u' ');
    // Line and paragraph separators of other systems are line breaks too.
    lines.replace(QChar(0x2028), u'\n');
    lines.replace(QChar(0x2029), u'\n');
    QString result;
    result.reserve(lines.size());
    for (const QChar c : lines) {
        // The newline is tested before the control category because it is itself a control
        // character and would otherwise be dropped.
        if (c == u'\n') {
            result += severalLines ? c : QChar(u' ');
        } else if (c.category() != QChar::Other_Control) {
            result += c;
        }
    }
    return result;
}

QString versTexteEditeur(const QString& text)
{
    if (!text.contains(u'\n')) {
        return text;
    }
    const QStringList pieces = text.split(u'\n');
    QString result;
    // Example: "a\nb\nc" splits into a, b, c; the loop builds "a\r\nb" and the last piece adds
    // "\r\nc".
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        result = result.isEmpty() ? pieces[i] : result + u"\r\n"_s + pieces[i];
    }
    return result + u"\r\n"_s + pieces.last();
}

QString texteAEditer(const CoverEditor& covers, Champ champ)
{
    const CoverState& s = covers.document().state();
    switch (champ.kind) {
    case Champ::Kind::Title:
        return s.title;
    case Champ::Kind::ExtraTitle:
        return s.extraTitles[static_cast<std::size_t>(champ.index)];
    case Champ::Kind::Info:
        break;
    }
    // Info text is always read from the DVD format's column of the document.
    return versTexteEditeur(s.info[static_cast<std::size_t>(formatIndex(CoverFormat::DVD))]
                                  [static_cast<std::size_t>(champ.index)]);
}

void appliquerEdition(CoverEditor& covers, Champ champ, const QString& editorText)
{
    CoverDocument& doc = covers.document();
    switch (champ.kind) {
    case Champ::Kind::Title:
        doc.setTitle(editorText);
        break;
    case Champ::Kind::ExtraTitle:
        doc.setExtraTitle(champ.index, editorText);
        break;
    case Champ::Kind::Info:
        // Only info text goes through convertirRetours; the titles are stored as given.
        doc.setInfo(champ.index, convertirRetours(editorText));
        break;
    }
}

SaveOutcome enregistrerEdition(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                               CoverEditor& covers, Champ champ, const QString& editorText)
{
    // The edit is applied inside the callback that produces the record, so the saved record
    // includes it.
    const SaveOutcome outcome = saveFromEditor(folders, prompts, texts, covers.document().state().title, [&] {
        appliquerEdition(covers, champ, editorText);
        return covers.document().record();
    });
    if (outcome == SaveOutcome::Saved) {
        covers.document().markSaved();
    }
    return outcome;
}

SaveOutcome enregistrerJaquette(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                                CoverEditor& covers)
{
    const SaveOutcome outcome = saveFromEditor(folders, prompts, texts, covers.document().state().title,
                                               [&] { return covers.document().record(); });
    if (outcome == SaveOutcome::Saved) {
        covers.document().markSaved();
    }
    return outcome;
}

bool mayLeaveCover(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                   CoverEditor& covers)
{
    CoverDocument& doc = covers.document();
    if (!doc.hasUnsavedChanges()) {
        return true;
    }
    const QString title = doc.state().title.trimmed();
    const QString question = title.isEmpty() ? texts.extra(i18n::Extra::UnsavedChangesUntitled)
                                             : texts.extra(i18n::Extra::UnsavedChanges).arg(title);
    switch (prompts.ask(question, Prompts::Buttons::SaveDiscardCancel, Prompts::Icon::Warning)) {
    case Prompts::Answer::Yes:
        // A failed save keeps the user on the cover and the changes stay unsaved.
        if (saveFilmRecord(folders, prompts, texts, doc.record()) != SaveOutcome::Saved) {
            return false;
        }
        break;
    case Prompts::Answer::No:
        break;
    case Prompts::Answer::Cancel:
        return false;
    }
    // Reached after a successful save or a discard, so the document no longer reports changes.
    doc.markSaved();
    return true;
}

bool supprimerFilm(const AppFolders& folders, Prompts& prompts, const i18n::Traduction& texts,
                   const QString& entry)
{
    // Any answer but Yes leaves the files alone.
    if (prompts.ask(texts.message(3) + entry + u" ?"_s, Prompts::Buttons::YesNoSafe,
                    Prompts::Icon::Question) != Prompts::Answer::Yes) {
        return false;
    }
    const QString name = moveArticleTag(entry);
    if (!isSafeFileName(name)) {
        return true;
    }
    const ProgramFolderLock lock(folders, kWindowLockWaitMs);
    if (!holdForWriting(lock, folders, prompts, texts)) {
        return false;
    }
    for (const QString& path :
         {folders.coversFolder() + name + u".JPG"_s, folders.moviesFolder() + name + u".FILM"_s}) {
        const QString found = findFileIgnoringCase(path);
        if (!found.isEmpty()) {
            QFile::setPermissions(found, QFile::permissions(found) | QFile::WriteOwner | QFile::WriteUser);
            QFile::remove(found);
        }
    }
    return true;
}

}  // namespace pochetto
