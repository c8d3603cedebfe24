#include "core/interface_language.h"

#include "core/settings_store.h"
#include "i18n/traduction.h"

namespace pochetto {

void chooseStoredLanguage(i18n::Traduction& texts, const SettingsStore& store)
{
    if (!texts.choisirLangue(store.read(keys::Language))) {
        texts.choisirLangue(QStringLiteral("FR"));
    }
}

}  // namespace pochetto
