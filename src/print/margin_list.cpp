/*
 * Shows the eleven margin entries, written with the system locale's decimal separator, and stores
 * the chosen index and its text under the two given keys whenever the selection changes.
 */
#include "print/margin_list.h"

#include "core/settings_store.h"
#include "print/print_layout.h"

#include <QLocale>

namespace pochetto {

MarginList::MarginList(const SettingsStore& store, SettingKey indexKey, SettingKey textKey, QWidget* parent)
    : QComboBox(parent), m_store(store), m_indexKey(indexKey), m_textKey(textKey)
{
    setEditable(false);
    addItems(marginEntries(QLocale::system().decimalPoint().at(0)));
    connect(this, &QComboBox::currentIndexChanged, this, &MarginList::remember);
    const int index = std::clamp(m_store.readInt(m_indexKey), 0, 10);
    setCurrentIndex(index);
    // An index that is already current emits no change signal, so it is written here; for example,
    // a stored 0 would otherwise leave the text key unwritten.
    remember(index);
}

void MarginList::remember(int index)
{
    if (index < 0) {
        return;
    }
    m_store.writeInt(m_indexKey, index);
    m_store.write(m_textKey, itemText(index));
}

}  // namespace pochetto
