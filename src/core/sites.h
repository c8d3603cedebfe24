// Web addresses the program knows: the sites it talks to (each a setting of section "Sites"
// with a built-in default) and the built-in web links. All of them live here and nowhere else.
#pragma once

#include "core/settings_keys.h"

#include <QString>
#include <QStringList>

namespace pochetto {

class SettingsStore;

namespace keys {
inline constexpr SettingKey SiteCatalogue{"Sites", "Catalogue", "https://www.moviecovers.com"};
inline constexpr SettingKey SiteDvdScore{"Sites", "DVDScore", "https://www.dvdscore.com"};
inline constexpr SettingKey SiteCineAction{"Sites", "CineAction", "https://www.cineaction.com"};
inline constexpr SettingKey SiteProduct{"Sites", "Product", "https://www.pochetto.org"};
inline constexpr SettingKey SiteMaker{"Sites", "Maker", "https://www.pochetto-soft.fr"};
inline constexpr SettingKey SiteTextures{"Sites", "Textures", "https://www.pochetto.org/textures"};
}  // namespace keys

struct ShopLink
{
    const char* address;         // as listed in the links box
    const char* partnerAddress;  // the same shop through the maker's partner programme
};

// The three online video shops offered as default links.
inline constexpr ShopLink kDefaultShops[3] = {
    {"https://www.amazon.fr", "https://www.amazon.fr/?tag=pochetto-21"},
    {"https://www.fnac.com", "https://www.fnac.com/?partner=pochetto"},
    {"https://www.cdiscount.com", "https://www.cdiscount.com/?refer=pochetto"},
};

// The six default web links in slot order: the three shops, the product site, the maker's
// site and the catalogue service's site (the last three as currently configured).
QStringList defaultWebLinks(const SettingsStore& store);

// The catalogue service's address and its bare domain name ("www.moviecovers.com").
QString catalogueSite(const SettingsStore& store);
QString catalogueDomain(const SettingsStore& store);

}  // namespace pochetto
