#include "partners/partner_capture.h"

#include "core/app_folders.h"
#include "core/film_file.h"
#include "core/output_file.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/web_address.h"
#include "core/web_fetch.h"
#include "i18n/traduction.h"
#include "partners/cineaction_reader.h"
#include "partners/dvdscore_reader.h"
#include "partners/film_data_reader.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QUrl>

#include <algorithm>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

QString cineActionFilmPrefix(const SettingsStore& store)
{
    return store.read(keys::SiteCineAction) + u"/index.php3?lien=film&film="_s;
}

int effectivePort(const QUrl& url)
{
    return url.port(url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// Whether `page` is served by the host (and port) of the site at `site`.
bool onSite(const QUrl& page, const QString& site)
{
    const QUrl home(site);
    return page.isValid() && !page.host().isEmpty() &&
           page.host().compare(home.host(), Qt::CaseInsensitive) == 0 &&
           effectivePort(page) == effectivePort(home);
}

// photo.bmp and temp.txt are scratch files, read back at once or never, so they are not synced
// to disk; still they are written whole or not at all, so that half a picture never passes for
// the cover. The system's reason when they could not be.
QString writeScratch(const QString& path, const QByteArray& bytes)
{
    OutputFile file(path);
    file.setSyncToDisk(false);
    if (file.open()) {
        file.device()->write(bytes);
        if (file.commit()) {
            return {};
        }
    }
    return file.error();
}

// A page has the program fetch the picture it names: from the Internet, or from the host the page
// itself came from, never from this computer or a private network the page is not on, so that no
// page can make the program reach a local service.
QString whyNotFetched(const QUrl& url, const QString& pageHost, const i18n::Traduction& texts)
{
    const QString host = url.host();
    if (!pageHost.isEmpty() && host.compare(pageHost, Qt::CaseInsensitive) == 0) {
        return {};
    }
    QHostAddress literal;
    const QList<QHostAddress> addresses =
        literal.setAddress(host) ? QList<QHostAddress>{literal} : QHostInfo::fromName(host).addresses();
    const bool local = std::any_of(addresses.begin(), addresses.end(),
                                   [](const QHostAddress& a) { return !isPublicAddress(a); });
    return local ? texts.extra(i18n::Extra::PhotoNotPublic) : QString();
}

// The bytes go to photo.bmp exactly as they came, whatever picture format they hold, once they
// prove to be a picture. A failed fetch leaves no photo.bmp, so that the picture of an earlier
// capture is never taken for this one.
QImage fetchPhoto(const AppFolders& folders, const WebFetch& fetch, const i18n::Traduction& texts,
                  const QString& address, const QString& pageAddress, CaptureResult& result)
{
    const QString photoFile = folders.partnerPhoto();
    QFile::remove(photoFile);
    if (address.isEmpty()) {
        return QImage();
    }
    const QString pageHost = QUrl(pageAddress).host();
    const FetchResult fetched =
        fetch.fetch(address, [&](const QUrl& url) { return whyNotFetched(url, pageHost, texts); });
    if (!fetched.ok()) {
        result.photoNotTaken = fetched.error->description;
        return QImage();
    }
    const QImage image = QImage::fromData(fetched.bytes);
    if (image.isNull()) {
        result.photoNotTaken = texts.extra(i18n::Extra::NotAPicture);
        return QImage();
    }
    result.photoNotSaved = writeScratch(photoFile, fetched.bytes);
    return result.photoNotSaved.isEmpty() ? image : QImage();
}

}  // namespace

std::optional<FilmPage> recogniseFilmPage(const QString& address, const SettingsStore& store)
{
    const QString prefix = cineActionFilmPrefix(store);
    const QUrl url(address);
    // The texts below may stand anywhere in an address, a query included: only a page served by
    // the partner itself is its film page, or any site could have its own page captured as one.
    const bool dvdScore = onSite(url, store.read(keys::SiteDvdScore)) &&
                          (address.contains(u"DVDscore/fiche.asp?cate=DVD&ID") ||
                           address.contains(u"DVDscore/fiche.asp?cate=DVHS&ID") ||
                           address.contains(u"DVDscore/fiche.asp?cate=DVDSX&ID"));
    const bool cineAction = onSite(url, store.read(keys::SiteCineAction)) && address.contains(prefix);
    if (!dvdScore && !cineAction) {
        return std::nullopt;
    }
    FilmPage page{QString::fromUtf16(kSiteDvdScore), std::nullopt};
    if (cineAction) {
        // The number is read where it would be if the address began with the prefix.
        page.site = QString::fromUtf16(kSiteCineAction);
        page.filmNumber = address.mid(prefix.size(), 3);
    }
    return page;
}

std::optional<FilmPage> recogniseFilmData(const QString& markup, const QString& address)
{
    if (!readFilmData(markup, address)) {
        return std::nullopt;
    }
    return FilmPage{QString::fromUtf16(kSiteFilmData), std::nullopt};
}

QString dvdScoreStartPage(const SettingsStore& store)
{
    return store.read(keys::SiteDvdScore) + u"/DVDscore/debut.asp?cate=DVD"_s;
}

CaptureResult capturePage(const AppFolders& folders, const SettingsStore& store, const WebFetch& fetch,
                          const i18n::Traduction& texts, const QString& site, const QString& filmNumber,
                          const CapturedPage& page, const CaptureProgress& progress)
{
    const auto report = [&](int percent, const QString& step) {
        if (progress) {
            progress(percent, step);
        }
    };
    const QString imageStep = u"Début Récupération de l'Image ..."_s;
    CaptureResult result;
    // A page past the limit is not read at all, and no picture of an earlier capture stays behind.
    const auto refused = [&](const QString& content) {
        if (content.size() <= kMaxPageChars) {
            return false;
        }
        result.refusal = texts.extra(i18n::Extra::PageTooLarge).arg(kMaxPageChars >> 20);
        QFile::remove(folders.partnerPhoto());
        return true;
    };
    if (site == kSiteDvdScore) {
        const QString text = page.text();
        if (refused(text)) {
            return result;
        }
        report(20, QString());
        result.panel = lireInfosDvdScore(text);
        report(20, imageStep);
        const QString markup = page.markup();
        if (refused(markup)) {
            result.panel = {};
            return result;
        }
        writeScratch(folders.partnerPageText(), markup.toUtf8());
        const DvdScorePicture picture = imageDvdScore(markup, page.address, store.read(keys::SiteDvdScore));
        result.photoTop = picture.top;
        result.photoHeight = picture.height;
        result.imageAddress = picture.address;
    } else if (site == kSiteFilmData) {
        const QString markup = page.markup();
        if (refused(markup)) {
            return result;
        }
        report(20, QString());
        const std::optional<FilmData> film = readFilmData(markup, page.address);
        if (film) {
            result.panel = film->panel;
            result.imageAddress = film->imageAddress;
        }
        report(20, imageStep);
        // The picture of a film page stands where it stands by default, whatever a partner page set.
        result.photoTop = DvdScorePicture{}.top;
        result.photoHeight = DvdScorePicture{}.height;
    } else {
        const QString text = page.text();
        if (refused(text)) {
            return result;
        }
        report(20, QString());
        result.panel = lireInfosCineAction(text);
        report(20, imageStep);
        result.imageAddress =
            imageCineAction(store.read(keys::SiteCineAction), filmNumber, result.panel.title);
    }
    PartnerPanel& p = result.panel;
    for (QString* value : {&p.title, &p.originalTitle, &p.actors, &p.directors, &p.country, &p.runningTime,
                           &p.year, &p.genre, &p.distributor, &p.story}) {
        *value = capFilmValue(std::move(*value));
    }
    result.photo = fetchPhoto(folders, fetch, texts, result.imageAddress, page.address, result);
    return result;
}

}  // namespace pochetto
