#include "support/accessible_tree.h"

#include <QAccessibleInterface>
#include <QMetaEnum>
#include <QWidget>

namespace pochetto::test {

using namespace Qt::StringLiterals;

namespace {

bool actedOn(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::HotkeyField:
        return true;
    default:
        return false;
    }
}

QString roleName(QAccessible::Role role)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* name = roles.valueToKey(role);
    return name ? QString::fromLatin1(name) : QString::number(role);
}

void walk(QAccessibleInterface* node, const QString& path, std::vector<AccessibleControl>& found, int depth)
{
    if (!node || !node->isValid() || depth > 40 || node->state().invisible) {
        return;
    }
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name).trimmed();
    if (actedOn(role)) {
        found.push_back({role, name, path});
    }
    const QString here =
        path + u" > "_s + roleName(role) + (name.isEmpty() ? QString() : u" \""_s + name + u'"');
    // A long list is read the same way row after row: its first rows tell.
    const int children = std::min(node->childCount(), role == QAccessible::List ? 20 : 500);
    for (int i = 0; i < children; ++i) {
        walk(node->child(i), here, found, depth + 1);
    }
}

}  // namespace

std::vector<AccessibleControl> accessibleControls(QWidget* window)
{
    std::vector<AccessibleControl> found;
    walk(QAccessible::queryAccessibleInterface(window), window->metaObject()->className(), found, 0);
    return found;
}

QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    for (const AccessibleControl& c : accessibleControls(window)) {
        if (c.name.isEmpty()) {
            unnamed << c.path + u" > "_s + roleName(c.role);
        }
    }
    return unnamed;
}

}  // namespace pochetto::test
