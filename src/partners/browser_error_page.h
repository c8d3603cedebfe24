// The browser's own page for an address it could not show, in the interface language, in place
// of the engine's page in English.
#pragma once

#include "partners/browser_engine.h"

#include <QString>

namespace pochetto {

namespace i18n {
class Traduction;
}

// The page: why, the address, what to try, and a link that tries the address again (only for
// addresses the browser loads: web pages and local files).
QString browserErrorPage(const i18n::Traduction& texts, const QString& address, LoadFailure why);

}  // namespace pochetto
