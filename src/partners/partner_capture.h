// Capturing a partner site's film page: which addresses are film pages, and the capture itself
// (the page read into the detail panel, the cover picture fetched into photo.bmp). The partner
// window and the capture command both run it.
#pragma once

#include "partners/partner_panel.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace pochetto {

class AppFolders;
class SettingsStore;
class WebFetch;
namespace i18n {
class Traduction;
}

inline constexpr char16_t kSiteDvdScore[] = u"Dvdscore";
inline constexpr char16_t kSiteCineAction[] = u"Cineaction";
// Any other site's page that describes its film in structured data.
inline constexpr char16_t kSiteFilmData[] = u"Web";

struct FilmPage
{
    QString site;                       // kSiteDvdScore, kSiteCineAction or kSiteFilmData
    std::optional<QString> filmNumber;  // set for CineAction pages only
};

// Nothing when `address` is not a film page of either site (case counts).
std::optional<FilmPage> recogniseFilmPage(const QString& address, const SettingsStore& store);
// A page of any site is a film page when its markup describes a film (see readFilmData).
std::optional<FilmPage> recogniseFilmData(const QString& markup, const QString& address);

// The address of the DVDScore page that the window's site button opens.
QString dvdScoreStartPage(const SettingsStore& store);

// What the capture needs of the page on screen; the markup is asked for only when needed.
struct CapturedPage
{
    QString address;
    std::function<QString()> text;  // rendered for copying, lines ending in CR LF
    std::function<QString()> markup;
};

struct CaptureResult
{
    // Why the page was not read at all (past kMaxPageChars); "" when it was. Nothing else is set then.
    QString refusal;
    PartnerPanel panel;    // each value cut to kMaxFilmValueChars
    QString imageAddress;  // the picture address fetched, "" when there was none
    QImage photo;          // null when nothing usable came
    QString
        photoNotTaken;  // why the picture at `imageAddress` was not taken; "" when it was or none was named
    QString photoNotSaved;  // why the picture that came could not be written to photo.bmp; "" when it was
    // Where the picture sits in its frame (twips): set by DVDScore pages, kept otherwise.
    std::optional<int> photoTop;
    std::optional<int> photoHeight;
};

// Steps shown while capturing: a percentage and, when not empty, the step's text.
using CaptureProgress = std::function<void(int percent, const QString& step)>;

// Reads the page of `site` (for kSiteFilmData, from its markup) and fetches its picture into photo.bmp
// (emptied when none comes). Reasons are in the language of `texts`.
CaptureResult capturePage(const AppFolders& folders, const SettingsStore& store, const WebFetch& fetch,
                          const i18n::Traduction& texts, const QString& site, const QString& filmNumber,
                          const CapturedPage& page, const CaptureProgress& progress = {});

}  // namespace pochetto
