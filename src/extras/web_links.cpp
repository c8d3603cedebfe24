/*
 * Keeps the user's web links in numbered slots of the settings store's WebLinks section, and picks
 * the address a chosen link opens. Adding and removing each read the whole section once, then scan
 * the slots from 1 upward, so the smallest matching slot wins. webLinkTarget only maps an address
 * and touches no settings.
 */
#include "extras/web_links.h"

#include "core/settings_store.h"
#include "core/sites.h"
#include "core/text_util.h"

namespace pochetto {

using namespace Qt::StringLiterals;

std::optional<int> addWebLink(const SettingsStore& store, const QString& text)
{
    // Trimmed first, so a text of spaces alone is refused, and the trimmed form is what gets
    // stored.
    const QString link = trimSpaces(text);
    if (link.isEmpty()) {
        return std::nullopt;
    }
    const QHash<QString, QString> stored = store.readSection(u"WebLinks");
    for (int slot = 1; slot <= kWebLinkSlots; ++slot) {
        // A slot counts as free when its value is empty or absent. The section map is read with
        // the lower-cased key, while the write uses the key unchanged.
        if (stored.value(webLinkKey(slot).toLower()).isEmpty()) {
            store.write(u"WebLinks", webLinkKey(slot), link);
            return slot;
        }
    }
    return std::nullopt;
}

std::optional<int> removeWebLink(const SettingsStore& store, const QString& link)
{
    const QHash<QString, QString> stored = store.readSection(u"WebLinks");
    for (int slot = 1; slot <= kWebLinkSlots; ++slot) {
        // The comparison is exact and case-sensitive, with no trimming. Only the first matching
        // slot is removed, so duplicates in later slots stay.
        if (stored.value(webLinkKey(slot).toLower()) == link) {
            store.remove(u"WebLinks", webLinkKey(slot));
            return slot;
        }
    }
    return std::nullopt;
}

QString webLinkTarget(const QString& link)
{
    // Only an exact match with a default shop's address is redirected; any other text comes back
    // as given.
    for (const ShopLink& shop : kDefaultShops) {
        if (link == QLatin1String(shop.address)) {
            return QString::fromLatin1(shop.partnerAddress);
        }
    }
    return link;
}

}  // namespace pochetto
