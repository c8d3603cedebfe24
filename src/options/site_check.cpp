/*
 * Cleans and checks the site addresses typed in the options. siteAddress trims the text and drops
 * trailing slashes, then refuses anything that is not a web address or that carries a query,
 * fragment or user info. checkSite fetches the address and turns the outcome into a SiteAnswer.
 * Only the catalogue site is fetched at its archive path, with the stored proxy credentials, and
 * judged by the bytes that come back.
 */
#include "options/site_check.h"

#include "core/settings_store.h"
#include "core/sites.h"
#include "core/web_address.h"
#include "core/web_fetch.h"
#include "i18n/traduction.h"

#include <QNetworkReply>
#include <QUrl>

#include <cstring>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Keys compare by their section and key text, not by address, so a copy of keys::SiteCatalogue
// still counts.
bool isCatalogue(const SettingKey& site)
{
    return std::strcmp(site.section, keys::SiteCatalogue.section) == 0 &&
           std::strcmp(site.key, keys::SiteCatalogue.key) == 0;
}

}  // namespace

std::optional<QString> siteAddress(const QString& typed)
{
    QString address = typed.trimmed();
    while (address.endsWith(u'/')) {
        address.chop(1);
    }
    // The URL is parsed only to look for a query, fragment or user info; isWebAddress judges the
    // rest.
    const QUrl url(address, QUrl::StrictMode);
    if (!isWebAddress(address) || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    return address;
}

QString publishNextStep(const i18n::Traduction& texts)
{
    const QString place = texts.caption(40).trimmed() + u" > "_s + texts.extra(i18n::Extra::SitesEntry) +
                          u" > "_s + texts.extra(i18n::Extra::SiteCatalogueLabel);
    return texts.extra(i18n::Extra::PublishNextStep).arg(place, settingName(keys::SiteCatalogue));
}

SiteAnswer checkSite(const SettingKey& site, const QString& address, const SettingsStore& store,
                     const i18n::Traduction& texts)
{
    using i18n::Extra;
    WebFetch fetch(store, texts);
    const bool catalogue = isCatalogue(site);
    if (catalogue) {
        fetch.useStoredProxyCredentials();
    }
    const FetchResult fetched = fetch.fetch(catalogue ? address + u"/DATA/movies.zip"_s : address);
    if (!catalogue) {
        // Any site other than the catalogue counts as answering on any successful fetch, whatever
        // its body.
        return fetched.ok()
                   ? SiteAnswer{true, texts.extra(Extra::SiteAnswers).arg(address)}
                   : SiteAnswer{false,
                                texts.extra(Extra::SiteNoAnswer).arg(address, fetched.error->description)};
    }
    // A site that answers every address with a page of its own is no catalogue either: the
    // catalogue is a ZIP archive.
    if (fetched.ok() && fetched.bytes.startsWith("PK\x03\x04")) {
        return {true, texts.extra(Extra::CatalogueAnswers).arg(address)};
    }
    // A reply that is not the archive, or a content-not-found error, means the host answers
    // without a catalogue. Any other error is reported as no answer, with its description.
    if (fetched.ok() || fetched.error->number == QNetworkReply::ContentNotFoundError) {
        return {false, texts.extra(Extra::NoCatalogueThere).arg(address)};
    }
    return {false, texts.extra(Extra::SiteNoAnswer).arg(address, fetched.error->description)};
}

}  // namespace pochetto
