// The addresses of the sites the program talks to, as typed in the options: what is kept of a
// typed address, and whether a site answers there.
#pragma once

#include "core/sites.h"

#include <QString>

#include <optional>

namespace pochetto {

class SettingsStore;
namespace i18n {
class Traduction;
}

// The sites the options let the user point elsewhere: the catalogue service and the partner sites.
inline constexpr const SettingKey* kEditableSites[] = {&keys::SiteCatalogue, &keys::SiteDvdScore,
                                                       &keys::SiteCineAction};

// `typed` as it is kept: blanks and trailing slashes dropped, so that the program's paths can be
// appended to it. Nothing when it is no site address: http or https, a host, perhaps a port and a
// folder, and nothing else (no user name, query or fragment).
std::optional<QString> siteAddress(const QString& typed);

// The line that ends a publication: how another copy of the program reads the catalogue, and
// where its address is typed (the options' sites page, or the setting itself).
QString publishNextStep(const i18n::Traduction& texts);

// Fetches the site at `address` (the catalogue: its catalogue archive, with the proxy credentials
// its downloads use) within the transfers' time-outs, and says what came of it, in the interface
// language: it answers, it answers without a catalogue, or it does not answer and why.
struct SiteAnswer
{
    bool answers = false;
    QString message;
};
SiteAnswer checkSite(const SettingKey& site, const QString& address, const SettingsStore& store,
                     const i18n::Traduction& texts);

}  // namespace pochetto
