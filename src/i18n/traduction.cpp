#include "i18n/traduction.h"

namespace pochetto::i18n {

using namespace Qt::StringLiterals;

QString& LanguageTables::entry(Table table, int index)
{
    return const_cast<QString&>(std::as_const(*this).entry(table, index));
}

const QString& LanguageTables::entry(Table table, int index) const
{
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

QString nativeLanguageName(const QString& code)
{
    if (code == u"FR") {
        return u"Français"_s;
    }
    if (code == u"GB") {
        return u"English"_s;
    }
    if (code == u"ES") {
        return u"Español"_s;
    }
    if (code == u"BE") {
        return u"Nederlands"_s;
    }
    return {};
}

Traduction::Traduction(QString catalogueDomain, QString catalogueSite, QObject* parent)
    : QObject(parent), m_domain(std::move(catalogueDomain)), m_site(std::move(catalogueSite))
{
}

bool Traduction::choisirLangue(const QString& code)
{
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

void Traduction::fill(std::span<const LanguageText> texts)
{
    // Every listed entry is written; the entries a language has no text for stay empty.
    m_tables = LanguageTables{};
    for (const LanguageText& t : texts) {
        QString text = QString::fromUtf8(t.text);
        text.replace(u"{domain}"_s, m_domain);
        text.replace(u"{site}"_s, m_site);
        m_tables.entry(t.table, t.index) = text;
    }
}

}  // namespace pochetto::i18n
