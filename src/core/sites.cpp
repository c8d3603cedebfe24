/*
 * Turns the Sites settings into the default web links and into the catalogue service's address and
 * domain.
 */
#include "core/sites.h"

#include "core/settings_store.h"

#include <QUrl>

namespace pochetto {

QStringList defaultWebLinks(const SettingsStore& store)
{
    QStringList links;
    for (const ShopLink& shop : kDefaultShops) {
        links << QString::fromLatin1(shop.address);
    }
    links << store.read(keys::SiteProduct) << store.read(keys::SiteMaker) << store.read(keys::SiteCatalogue);
    return links;
}

QString catalogueSite(const SettingsStore& store)
{
    return store.read(keys::SiteCatalogue);
}

QString catalogueDomain(const SettingsStore& store)
{
    const QString site = catalogueSite(store);
    // QUrl finds no host in text without a scheme, such as a bare domain; then the whole setting
    // serves as the domain.
    const QString host = QUrl(site).host();
    return host.isEmpty() ? site : host;
}

}  // namespace pochetto
