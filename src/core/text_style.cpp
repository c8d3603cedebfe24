/*
 * Maps each style group to its five setting keys, and reads or writes a style attribute by
 * attribute through a SettingsStore.
 */
#include "core/text_style.h"

#include "core/settings_store.h"

namespace pochetto {

namespace {

struct GroupKeys
{
    SettingKey colour, font, bold, italic, size;
};

// The key sets are built once, on the first call; Info, and any value the switch does not name,
// falls through to the information keys.
const GroupKeys& keysOf(StyleGroup group)
{
    static const GroupKeys labels{keys::ColourLabels, keys::FontLabels, keys::BoldLabels, keys::ItalicLabels,
                                  keys::SizeLabels};
    static const GroupKeys title{keys::ColourTitle, keys::FontTitle, keys::BoldTitle, keys::ItalicTitle,
                                 keys::SizeTitle};
    static const GroupKeys info{keys::ColourInfo, keys::FontInfo, keys::BoldInfo, keys::ItalicInfo,
                                keys::SizeInfo};
    switch (group) {
    case StyleGroup::Labels:
        return labels;
    case StyleGroup::Title:
        return title;
    case StyleGroup::Info:
        break;
    }
    return info;
}

}  // namespace

TextStyle startupTextStyle(const SettingsStore& store, StyleGroup group)
{
    const GroupKeys& k = keysOf(group);
    TextStyle style;
    style.font = store.read(k.font);
    style.bold = store.readBool(k.bold);
    style.italic = store.readBool(k.italic);
    style.colour = store.readColour(k.colour);
    // Every size the options dialog stored comes back, so that a command prints what the window
    // showed; a group whose size was never chosen starts at its design size.
    const double size = store.readDouble(k.size);
    // Zero or a negative size, as readDouble may give for a size never stored, becomes
    // kDesignPointSize (9.75); 12 stays 12.
    style.pointSize = size > 0 ? size : kDesignPointSize;
    return style;
}

void storeFont(const SettingsStore& store, StyleGroup group, const QString& font)
{
    store.write(keysOf(group).font, font);
}

void storePointSize(const SettingsStore& store, StyleGroup group, double points)
{
    // QString::number keeps up to six significant digits, so 9.75 is stored as "9.75".
    store.write(keysOf(group).size, QString::number(points));
}

void storeBold(const SettingsStore& store, StyleGroup group, bool bold)
{
    // writeBool stores "-1" or "0", and readBool reads any non-zero value back as true.
    store.writeBool(keysOf(group).bold, bold);
}

void storeItalic(const SettingsStore& store, StyleGroup group, bool italic)
{
    store.writeBool(keysOf(group).italic, italic);
}

void storeColour(const SettingsStore& store, StyleGroup group, const QColor& colour)
{
    store.writeColour(keysOf(group).colour, colour);
}

}  // namespace pochetto
