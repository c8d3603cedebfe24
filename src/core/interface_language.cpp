/*
 * Picks the interface language code for a run. A stored choice wins, and an unknown stored code
 * falls back to French. With nothing stored, the system's preferred languages are tried in order.
 * Only settleStartLanguage writes, and only when nothing is stored.
 */
#include "core/interface_language.h"

#include "core/settings_store.h"
#include "i18n/traduction.h"

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

QString codeOf(QLocale::Language language)
{
    const i18n::LanguageInfo* info = i18n::languageInfo(language);
    return info ? QString::fromLatin1(info->code) : QString();
}

// Nothing stored, or a blank value, counts as no choice made yet.
QString storedCode(const SettingsStore& store)
{
    return store
        .read(QString::fromLatin1(keys::Language.section), QString::fromLatin1(keys::Language.key), {})
        .trimmed();
}

}  // namespace

QString systemLanguageCode(const QLocale& system)
{
    // "LANGUAGE=de:nl" names German first and Dutch as the user's next choice.
    for (const QString& name : system.uiLanguages()) {
        // A preferred language the program has no code for is passed over for the next one.
        if (const QString code = codeOf(QLocale(name).language()); !code.isEmpty()) {
            return code;
        }
    }
    const QString code = codeOf(system.language());
    return code.isEmpty() ? u"FR"_s : code;
}

QString startLanguageCode(const SettingsStore& store, const QLocale& system)
{
    const QString stored = storedCode(store);
    if (stored.isEmpty()) {
        return systemLanguageCode(system);
    }
    // An unknown stored code gives French and stays stored, since settleStartLanguage writes only
    // over an empty value.
    return i18n::languageInfo(stored) ? stored : u"FR"_s;
}

QString settleStartLanguage(const SettingsStore& store, const QLocale& system)
{
    const QString code = startLanguageCode(store, system);
    if (storedCode(store).isEmpty()) {
        store.write(keys::Language, code);
    }
    return code;
}

void chooseStoredLanguage(i18n::Traduction& texts, const SettingsStore& store, const QLocale& system)
{
    texts.choisirLangue(startLanguageCode(store, system));
}

}  // namespace pochetto
