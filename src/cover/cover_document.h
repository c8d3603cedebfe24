// What the covers hold: the film shown on them (the same on every format), the photo
// paths, the photo and title options and the current format. The cover views draw it; writing
// a film file reads it back as a FilmRecord.
#pragma once

#include "core/film_file.h"
#include "core/film_record.h"
#include "cover/cover_format.h"
#include "cover/cover_geometry.h"

#include <QObject>

#include <array>
#include <optional>

namespace pochetto {

class AppFolders;

struct CoverState
{
    QString title;
    std::array<std::array<QString, kInfoFields>, kFormatCount> info;  // by format, by field index

    // Photo paths as the film file stores them.
    QString frontPhoto;
    QString backPhoto;
    QString frontPhoto2;
    QString backPhoto2;
    // The picture each format's front (and spine copies) shows: starting an empty cover clears
    // one format's picture while the others keep theirs.
    std::array<QString, kFormatCount> frontShown;
    QString backShown;

    std::array<QString, 2> extraTitles;
    std::array<bool, 2> extraTitleShown{false, false};  // "Titre Haut", "Titre Bas"
    bool twoPhotosFront = false;                        // "2 images" of the VHS front
    bool twoPhotosBack = false;                         // "2 images" of the VHS back
    bool backImage = false;                             // "Image Verso", one state for all formats
    bool keepFrames = false;                            // "Conserver les cadres" (VCD)
    bool vcdStripsShown = true;                         // follows keepFrames once either box was used

    std::optional<CoverFormat> format;
    int sourceList = -1;

    const QString& frontFor(CoverFormat f) const { return frontShown[static_cast<std::size_t>(f)]; }
};

class CoverDocument : public QObject
{
    Q_OBJECT
public:
    explicit CoverDocument(QObject* parent = nullptr) : QObject(parent) {}

    const CoverState& state() const { return m_state; }

    // Shows a film on all three covers; missing photo paths take the default cover picture.
    void showFilm(const FilmRecord& record);
    // Loads the film file of a displayed name and shows it on all three covers; the loader's
    // answer tells whether there was a film file and whether it could be read.
    LoadedFilm chargerJaquette(const AppFolders& folders, const QString& displayedName);

    // The record the covers hold: the DVD fields and the VHS photo paths.
    FilmRecord record() const;

    // Whether the covers hold what their film file does not: set by editing, cleared by showing
    // a film or an empty cover, by saving, and by the user's choice to drop the changes.
    bool hasUnsavedChanges() const { return record() != m_savedRecord; }
    void markSaved() { m_savedRecord = record(); }

    void setTitle(const QString& title);
    void setInfo(int field, const QString& text);  // on all three formats
    void setExtraTitle(int index, const QString& text);
    void setFrontPhoto(const QString& path);
    void setBackPhoto(const QString& path);
    void setFrontPhoto2(const QString& path);
    void setBackPhoto2(const QString& path);
    void setExtraTitleShown(int index, bool shown);
    void setTwoPhotosFront(bool on);
    void setTwoPhotosBack(bool on);
    void setBackImage(bool on);
    void setKeepFrames(bool on);
    void setFormat(std::optional<CoverFormat> format);
    void startEmpty(CoverFormat format);

signals:
    void changed();
    void titleChanged();
    void picturesChanged();

private:
    CoverState m_state;
    FilmRecord m_savedRecord;
};

}  // namespace pochetto
