// The three text styles of the covers (labels, title, information) and where each is stored.
#pragma once

#include <QColor>
#include <QString>

namespace pochetto {

class SettingsStore;

enum class StyleGroup { Labels, Title, Info };

struct TextStyle
{
    QString font;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    QColor colour;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The size of labels and information fields until the user chooses another.
inline constexpr double kDesignPointSize = 9.75;

// The style a group has when the program starts.
TextStyle startupTextStyle(const SettingsStore& store, StyleGroup group);

// Each attribute is stored on its own, when the user changes it.
void storeFont(const SettingsStore& store, StyleGroup group, const QString& font);
void storePointSize(const SettingsStore& store, StyleGroup group, double points);
void storeBold(const SettingsStore& store, StyleGroup group, bool bold);
void storeItalic(const SettingsStore& store, StyleGroup group, bool italic);
void storeColour(const SettingsStore& store, StyleGroup group, const QColor& colour);

}  // namespace pochetto
