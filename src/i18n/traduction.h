// The interface texts of the current language. Filled as a whole from one language's
// built-in texts; an unknown language code leaves them as they were.
#pragma once

#include "i18n/language_tables.h"

#include <QLocale>
#include <QObject>

namespace pochetto::i18n {

inline constexpr const char* kLanguageCodes[] = {"FR", "ES", "BE", "GB"};

// What the program knows of each interface language: its code in the settings, the system's
// language it stands for, its ISO 639-1 name (web pages, Qt's own translations) and its name in
// itself ("Français", "English", "Español", "Nederlands"), the same whatever the interface
// speaks, so that a reader finds theirs.
struct LanguageInfo
{
    const char* code;
    QLocale::Language language;
    const char* iso;
    const char* nativeName;
};
inline constexpr LanguageInfo kLanguages[] = {
    {"FR", QLocale::French, "fr", "Fran\u00e7ais"},
    {"ES", QLocale::Spanish, "es", "Espa\u00f1ol"},
    {"BE", QLocale::Dutch, "nl", "Nederlands"},
    {"GB", QLocale::English, "en", "English"},
};
// The language of `code`; null for a code not ours.
const LanguageInfo* languageInfo(const QString& code);
// The interface language that speaks `language`; null when none does.
const LanguageInfo* languageInfo(QLocale::Language language);
// The language of `code` named in itself; "" for a code not ours.
QString nativeLanguageName(const QString& code);

class Traduction : public QObject
{
    Q_OBJECT
public:
    // The catalogue service's domain name and site address go into the texts that name it.
    explicit Traduction(QString catalogueDomain = {}, QString catalogueSite = {}, QObject* parent = nullptr);

    // Fills every table with the language of `code` ("FR", "ES", "BE", "GB") and says so;
    // any other code changes nothing and returns false.
    bool choisirLangue(const QString& code);

    // The catalogue service moved: the texts that name it are filled again (and said so) when they
    // named another one.
    void setCatalogue(const QString& catalogueDomain, const QString& catalogueSite);

    void remplirFrancais() { fill(frenchTexts()); }
    void remplirAnglais() { fill(englishTexts()); }
    void remplirEspagnol() { fill(spanishTexts()); }
    void remplirNeerlandais() { fill(dutchTexts()); }

    const QString& code() const { return m_code; }
    const LanguageTables& tables() const { return m_tables; }
    const QString& toolTip(int i) const { return m_tables.entry(Table::ToolTip, i); }
    const QString& message(int i) const { return m_tables.entry(Table::Message, i); }
    const QString& caption(int i) const { return m_tables.entry(Table::Caption, i); }
    const QString& menu(int i) const { return m_tables.entry(Table::Menu, i); }
    const QString& extra(Extra e) const { return m_tables.entry(Table::Extra, static_cast<int>(e)); }

signals:
    void languageChanged();

private:
    void fill(std::span<const LanguageText> texts);

    QString m_domain;
    QString m_site;
    QString m_code;
    LanguageTables m_tables;
};

}  // namespace pochetto::i18n
