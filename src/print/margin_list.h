// A margin list of the options dialog: the eleven shifts from -5 to +5 mm. Choosing an entry
// (also when the list selects its stored entry on loading) stores its index and its text.
#pragma once

#include "core/settings_keys.h"

#include <QComboBox>

namespace pochetto {

class SettingsStore;

class MarginList : public QComboBox
{
    Q_OBJECT
public:
    MarginList(const SettingsStore& store, SettingKey indexKey, SettingKey textKey,
               QWidget* parent = nullptr);

private:
    void remember(int index);
    const SettingsStore& m_store;
    SettingKey m_indexKey;
    SettingKey m_textKey;
};

}  // namespace pochetto
