/*
 * Holds the interface texts of the chosen language in five indexed tables and hands them out by
 * table and index. Choosing a language clears the tables, writes that language's built-in texts
 * into them with the catalogue's domain and site substituted, records the code and signals the
 * change; a catalogue change repeats the choice.
 */
#include "i18n/traduction.h"

namespace pochetto::i18n {

using namespace Qt::StringLiterals;

QString& LanguageTables::entry(Table table, int index)
{
    return const_cast<QString&>(std::as_const(*this).entry(table, index));
}

const QString& LanguageTables::entry(Table table, int index) const
{
    // Any index outside the table, negative or past its end, gets this one empty string.
    static const QString none;
    if (index < 0 || index >= size(table)) {
        return none;
    }
    const auto i = static_cast<std::size_t>(index);
    switch (table) {
    case Table::ToolTip:
        return toolTips[i];
    case Table::Message:
        return messages[i];
    case Table::Caption:
        return captions[i];
    case Table::Menu:
        return menus[i];
    case Table::Extra:
        break;
    }
    // Extra, and any value not named above, reads the extras table.
    return extras[i];
}

int LanguageTables::size(Table table) const
{
    switch (table) {
    case Table::ToolTip:
        return static_cast<int>(toolTips.size());
    case Table::Message:
        return static_cast<int>(messages.size());
    case Table::Caption:
        return static_cast<int>(captions.size());
    case Table::Menu:
        return static_cast<int>(menus.size());
    case Table::Extra:
        break;
    }
    return static_cast<int>(extras.size());
}

const LanguageInfo* languageInfo(const QString& code)
{
    // Linear search; the pointer returned points into the static array, so it stays valid. Codes
    // compare case-sensitively.
    for (const LanguageInfo& info : kLanguages) {
        if (code == QLatin1String(info.code)) {
            return &info;
        }
    }
    return nullptr;
}

const LanguageInfo* languageInfo(QLocale::Language language)
{
    for (const LanguageInfo& info : kLanguages) {
        if (language == info.language) {
            return &info;
        }
    }
    return nullptr;
}

QString nativeLanguageName(const QString& code)
{
    const LanguageInfo* info = languageInfo(code);
    return info ? QString::fromUtf8(info->nativeName) : QString();
}

Traduction::Traduction(QString catalogueDomain, QString catalogueSite, QObject* parent)
    : QObject(parent), m_domain(std::move(catalogueDomain)), m_site(std::move(catalogueSite))
{}

bool Traduction::choisirLangue(const QString& code)
{
    // Only these four exact codes are known; any other returns before the code or the tables
    // change.
    if (code == u"FR") {
        remplirFrancais();
    } else if (code == u"ES") {
        remplirEspagnol();
    } else if (code == u"BE") {
        remplirNeerlandais();
    } else if (code == u"GB") {
        remplirAnglais();
    } else {
        return false;
    }
    m_code = code;
    emit languageChanged();
    return true;
}

void Traduction::setCatalogue(const QString& catalogueDomain, const QString& catalogueSite)
{
    if (catalogueDomain == m_domain && catalogueSite == m_site) {
        return;
    }
    m_domain = catalogueDomain;
    m_site = catalogueSite;
    // Before any language is chosen there is nothing to refill; afterwards the same language is
    // chosen again, which also emits languageChanged.
    if (!m_code.isEmpty()) {
        choisirLangue(m_code);
    }
}

void Traduction::fill(std::span<const LanguageText> texts)
{
    // Every listed entry is written; the entries a language has no text for stay empty.
    m_tables = LanguageTables{};
    for (const LanguageText& t : texts) {
        QString text = QString::fromUtf8(t.text);
        // Example: with site "books" the text "Search {site}" becomes "Search books".
        text.replace(u"{domain}"_s, m_domain);
        text.replace(u"{site}"_s, m_site);
        m_tables.entry(t.table, t.index) = text;
    }
}

}  // namespace pochetto::i18n
