// The interface language a run starts in, from the settings.
#pragma once

namespace pochetto {

namespace i18n {
class Traduction;
}
class SettingsStore;

// Fills `texts` with the language stored under "Langue"; French when none is stored or the
// stored code is not one of ours.
void chooseStoredLanguage(i18n::Traduction& texts, const SettingsStore& store);

}  // namespace pochetto
