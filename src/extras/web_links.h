// The user's web links in the settings store: where an added link goes, which slot a removal
// frees, and where a chosen link leads.
#pragma once

#include <QString>

#include <optional>

namespace pochetto {

class SettingsStore;

// Stores the trimmed `text` in the smallest free slot; the slot, or nothing when the text is
// blank or all 999 slots are taken.
std::optional<int> addWebLink(const SettingsStore& store, const QString& text);

// Deletes the key of the smallest slot holding exactly `link`; the slot, or nothing.
std::optional<int> removeWebLink(const SettingsStore& store, const QString& link);

// The address opened for a chosen link: a default shop is reached through its partner address.
QString webLinkTarget(const QString& link);

}  // namespace pochetto
