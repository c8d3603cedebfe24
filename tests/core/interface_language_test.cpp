// The language a run starts in: the stored one, or on a first start the system's.
#include "core/interface_language.h"
#include "core/settings_store.h"
#include "i18n/traduction.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

TEST(InterfaceLanguage, AFirstStartSpeaksTheSystemsLanguageWhenItIsOneOfOurs)
{
    const struct
    {
        const char* locale;
        const char* code;
    } cases[] = {
        {"fr_FR", "FR"}, {"fr_CA", "FR"}, {"en_US", "GB"}, {"en_GB", "GB"}, {"es_ES", "ES"}, {"es_MX", "ES"},
        {"nl_NL", "BE"}, {"nl_BE", "BE"}, {"de_DE", "FR"}, {"ja_JP", "FR"}, {"C", "FR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemLanguageCode(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.code))
            << c.locale;
    }
}

TEST(InterfaceLanguage, AStoredLanguageAlwaysWinsAndOnlyAFirstStartStoresOne)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"settings.ini"_s);
    const SettingsStore store(ini);
    const QLocale dutch(u"nl_BE"_s);

    // Nothing stored, or a blank value: the system's language, and only the window keeps it.
    EXPECT_EQ(startLanguageCode(store, dutch), u"BE"_s);
    i18n::Traduction texts;
    chooseStoredLanguage(texts, store, dutch);
    EXPECT_EQ(texts.code(), u"BE"_s);
    EXPECT_FALSE(QFileInfo::exists(ini));
    store.write(u"Langue"_s, u"Version"_s, u"  "_s);
    EXPECT_EQ(settleStartLanguage(store, dutch), u"BE"_s);
    EXPECT_EQ(store.read(u"Langue"_s, u"Version"_s, {}), u"BE"_s);

    // Stored: whatever the system says later.
    EXPECT_EQ(settleStartLanguage(store, QLocale(u"es_ES"_s)), u"BE"_s);
    store.write(u"Langue"_s, u"Version"_s, u"GB"_s);
    EXPECT_EQ(startLanguageCode(store, QLocale(u"fr_FR"_s)), u"GB"_s);
    // A code that is not one of ours, edited by hand: French, and the file keeps what it holds.
    store.write(u"Langue"_s, u"Version"_s, u"XX"_s);
    EXPECT_EQ(settleStartLanguage(store, QLocale(u"es_ES"_s)), u"FR"_s);
    EXPECT_EQ(store.read(u"Langue"_s, u"Version"_s, {}), u"XX"_s);
}

}  // namespace
