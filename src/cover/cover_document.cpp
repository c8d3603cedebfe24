/*
 * Keeps one CoverState for all cover formats and reports each edit through signals. changed is
 * emitted on every edit, titleChanged on title edits, and picturesChanged on photo-path edits.
 * showFilm and startEmpty replace the content and then call markSaved. That stores record() as the
 * saved snapshot, which hasUnsavedChanges compares against. record() takes its text fields from
 * the DVD format only.
 */
#include "cover/cover_document.h"

#include "core/app_folders.h"
#include "core/film_file.h"

namespace pochetto {

void CoverDocument::showFilm(const FilmRecord& record)
{
    CoverState& s = m_state;
    s.title = record.title;
    // Every format receives the same field values.
    for (auto& fields : s.info) {
        for (int i = 0; i < kInfoFields; ++i) {
            fields[static_cast<std::size_t>(i)] = record.info(i);
        }
    }
    s.frontPhoto = record.frontPhoto;
    s.backPhoto = record.backPhoto;
    s.frontPhoto2 = record.frontPhoto2;
    s.backPhoto2 = record.backPhoto2;
    // Every format's front shows the film's front photo.
    s.frontShown.fill(s.frontPhoto);
    s.backShown = s.backPhoto;
    s.extraTitles = {record.extraTitleTop, record.extraTitleBottom};
    // The snapshot is taken after all fields are set, so hasUnsavedChanges is false right after
    // loading.
    markSaved();
    emit titleChanged();
    emit picturesChanged();
    emit changed();
}

LoadedFilm CoverDocument::chargerJaquette(const AppFolders& folders, const QString& displayedName)
{
    // The loader's answer is passed back so the caller can tell whether a file existed and could
    // be read.
    LoadedFilm film = loadFilm(folders, displayedName);
    showFilm(film.record);
    return film;
}

FilmRecord CoverDocument::record() const
{
    FilmRecord r;
    r.title = m_state.title;
    // startEmpty clears only one format's fields, so when that format is not DVD, the record still
    // holds the DVD fields.
    const auto& dvd = m_state.info[static_cast<std::size_t>(formatIndex(CoverFormat::DVD))];
    for (int i = 0; i < kInfoFields; ++i) {
        r.info(i) = dvd[static_cast<std::size_t>(i)];
    }
    r.frontPhoto = m_state.frontPhoto;
    r.backPhoto = m_state.backPhoto;
    r.frontPhoto2 = m_state.frontPhoto2;
    r.backPhoto2 = m_state.backPhoto2;
    r.extraTitleTop = m_state.extraTitles[0];
    r.extraTitleBottom = m_state.extraTitles[1];
    return r;
}

void CoverDocument::setTitle(const QString& title)
{
    m_state.title = title;
    emit titleChanged();
    emit changed();
}

void CoverDocument::setInfo(int field, const QString& text)
{
    for (auto& fields : m_state.info) {
        // The field must be in 0..kInfoFields-1. It is written to every format, which keeps them
        // equal.
        fields[static_cast<std::size_t>(field)] = text;
    }
    emit changed();
}

void CoverDocument::setExtraTitle(int index, const QString& text)
{
    m_state.extraTitles[static_cast<std::size_t>(index)] = text;
    emit changed();
}

void CoverDocument::setFrontPhoto(const QString& path)
{
    m_state.frontPhoto = path;
    // The new path replaces the shown front of every format, including one emptied by startEmpty.
    m_state.frontShown.fill(path);
    emit picturesChanged();
    emit changed();
}

void CoverDocument::setBackPhoto(const QString& path)
{
    m_state.backPhoto = path;
    m_state.backShown = path;
    emit picturesChanged();
    emit changed();
}

void CoverDocument::setFrontPhoto2(const QString& path)
{
    // The second photo changes neither frontShown nor backShown.
    m_state.frontPhoto2 = path;
    emit picturesChanged();
    emit changed();
}

void CoverDocument::setBackPhoto2(const QString& path)
{
    m_state.backPhoto2 = path;
    emit picturesChanged();
    emit changed();
}

void CoverDocument::setExtraTitleShown(int index, bool shown)
{
    m_state.extraTitleShown[static_cast<std::size_t>(index)] = shown;
    emit changed();
}

void CoverDocument::setTwoPhotosFront(bool on)
{
    m_state.twoPhotosFront = on;
    emit changed();
}

void CoverDocument::setTwoPhotosBack(bool on)
{
    m_state.twoPhotosBack = on;
    emit changed();
}

void CoverDocument::setBackImage(bool on)
{
    m_state.backImage = on;
    // vcdStripsShown is copied from keepFrames here, so once either box has been used it follows
    // keepFrames.
    m_state.vcdStripsShown = m_state.keepFrames;
    emit changed();
}

void CoverDocument::setKeepFrames(bool on)
{
    m_state.keepFrames = on;
    m_state.vcdStripsShown = on;
    emit changed();
}

void CoverDocument::setFormat(std::optional<CoverFormat> format)
{
    m_state.format = format;
    emit changed();
}

void CoverDocument::startEmpty(CoverFormat format)
{
    CoverState& s = m_state;
    s.extraTitles = {QString(), QString()};
    s.title.clear();
    s.backShown.clear();
    s.backImage = false;
    s.frontPhoto.clear();
    s.frontPhoto2.clear();
    // Only this format's fields and front picture are cleared; the other formats keep theirs.
    s.info[static_cast<std::size_t>(formatIndex(format))].fill(QString());
    s.frontShown[static_cast<std::size_t>(formatIndex(format))].clear();
    s.format = format;
    markSaved();
    emit titleChanged();
    emit picturesChanged();
    emit changed();
}

}  // namespace pochetto
