// What a screen reader finds in a window: every control one can act on, with the name and role
// the accessibility layer gives it.
#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

class QWidget;

namespace pochetto::test {

struct AccessibleControl
{
    QAccessible::Role role;
    QString name;
    QString path;  // the roles and names above it, for a message that says where it is
};

// The controls of `window` that are shown and that one can act on (buttons, boxes, lists and
// their items, text fields, tabs, menu items).
std::vector<AccessibleControl> accessibleControls(QWidget* window);

// Those of them without a name, as "path > role" lines; empty when every one has a name.
QStringList unnamedControls(QWidget* window);

// The texts `window` shows (captions, tips, placeholders, titles, names for screen readers) that
// belong to another language's table and not to that of `languageCode`: what a user of that
// language would read in a language not theirs.
QStringList textsOfAnotherLanguage(QWidget* window, const QString& languageCode);

// The texts of `window` that do not have the room they need: a caption wider than its control, a
// control that runs past its parent, or two controls side by side that cover each other.
QStringList textsWithoutRoom(QWidget* window);

}  // namespace pochetto::test
