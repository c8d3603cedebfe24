// The interface language a run starts in, from the settings, or on a first start from the system.
#pragma once

#include <QLocale>
#include <QString>

namespace pochetto {

namespace i18n {
class Traduction;
}
class SettingsStore;

// The code of the first of the system's interface languages (in the user's order of preference)
// that the program speaks; French when it speaks none of them.
QString systemLanguageCode(const QLocale& system);

// The code a run starts in: the one stored under "Langue" (French when it is not one of ours), or,
// with none stored yet, the system's.
QString startLanguageCode(const SettingsStore& store, const QLocale& system);

// A first start keeps the language it chose, so that the next one starts in it whatever the
// system says then. Returns the code the run starts in.
QString settleStartLanguage(const SettingsStore& store, const QLocale& system);

// Fills `texts` with the language the run starts in; stores nothing.
void chooseStoredLanguage(i18n::Traduction& texts, const SettingsStore& store,
                          const QLocale& system = QLocale::system());

}  // namespace pochetto
