/*
 * Walks a window's accessibility tree and collects the controls a user acts on, each with its
 * role, its name and a path of the roles and names above it. unnamedControls keeps only those with
 * an empty name. textsOfAnotherLanguage compares the texts of shown widgets with the program's
 * language tables. textsWithoutRoom checks the geometry of laid-out widgets for captions that are
 * cut short, run past their parent or lie partly under a neighbour. All of these only read the
 * widgets and change nothing.
 */
#include "support/accessible_tree.h"

#include "i18n/language_tables.h"

#include <QAbstractButton>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QWidget>

namespace pochetto::test {

using namespace Qt::StringLiterals;

namespace {

// Only these roles are collected as controls; nodes of any other role are still walked through for
// their children.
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
    // The role's enumerator name, such as "PushButton", read from the meta-enum; a value with no
    // name falls back to its number.
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* name = roles.valueToKey(role);
    return name ? QString::fromLatin1(name) : QString::number(role);
}

void walk(QAccessibleInterface* node, const QString& path, std::vector<AccessibleControl>& found, int depth)
{
    // The depth cap of 40 stops a runaway descent, and an invisible node is skipped together with
    // everything below it.
    if (!node || !node->isValid() || depth > 40 || node->state().invisible) {
        return;
    }
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name).trimmed();
    if (actedOn(role)) {
        // The stored path ends at the parent: it does not contain the control itself.
        found.push_back({role, name, path});
    }
    // The path for the children adds this node, for example "MainWindow" becomes "MainWindow >
    // Window > PushButton \"OK\"" one level down; an unnamed node adds only its role.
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
    // The root's path is the class name of the window's widget.
    walk(QAccessible::queryAccessibleInterface(window), window->metaObject()->className(), found, 0);
    return found;
}

namespace {

QSet<QString> tableTexts(std::span<const i18n::LanguageText> table)
{
    QSet<QString> texts;
    for (const i18n::LanguageText& t : table) {
        // The '&' mnemonic markers are removed, so "&Save" becomes "Save", just as the shown texts
        // are cleaned further down before they are compared.
        texts << QString::fromUtf8(t.text).remove(u'&').trimmed();
    }
    return texts;
}

}  // namespace

QStringList textsOfAnotherLanguage(QWidget* window, const QString& languageCode)
{
    // Each table is paired with the code that selects it; a code found in none of them puts every
    // table into `others`.
    const std::pair<const char*, std::span<const i18n::LanguageText>> tables[] = {
        {"FR", i18n::frenchTexts()},
        {"GB", i18n::englishTexts()},
        {"ES", i18n::spanishTexts()},
        {"BE", i18n::dutchTexts()}};
    QSet<QString> own;
    QSet<QString> others;
    for (const auto& [code, table] : tables) {
        (languageCode == QLatin1String(code) ? own : others) += tableTexts(table);
    }
    // Words every language writes alike (names, "DVD", "Genre", "Pochetto") belong to each.
    others -= own;
    QStringList shown;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window itself is checked too, and comes first.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Widgets hidden within the window are skipped, but the window itself is always read.
        if (!w->isVisibleTo(window) && w != window) {
            continue;
        }
        // Each widget adds its tip, accessible name and window title, plus the one caption its
        // type has.
        shown << w->toolTip() << w->accessibleName() << w->windowTitle();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            shown << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            shown << button->text();
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            shown << line->placeholderText();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            shown << group->title();
        }
    }
    QStringList foreign;
    for (QString text : shown) {
        text = text.remove(u'&').trimmed();
        // A multi-line text is compared line by line, each line trimmed; `foreign` keeps the first
        // occurrence of each match in the order found.
        for (const QString& line : text.split(u'\n')) {
            if (others.contains(line.trimmed()) && !foreign.contains(line.trimmed())) {
                foreign << line.trimmed();
            }
        }
    }
    return foreign;
}

QStringList textsWithoutRoom(QWidget* window)
{
    QStringList problems;
    auto shownText = [](QWidget* w) -> QString {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label that wraps its words, or that shows a pixmap, yields no text and so is not
            // checked at all.
            return label->wordWrap() || label->pixmap().isNull() == false ? QString() : label->text();
        }
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            return box->text();
        }
        if (auto* option = qobject_cast<QRadioButton*>(w)) {
            return option->text();
        }
        return {};
    };
    // Where a control's text is: a label's as its alignment puts it, the whole of anything else.
    auto inked = [](QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // The sizeHint, cut down to the label's size, is placed inside the label's geometry as
            // its alignment says, which gives the drawn area in the parent's coordinates.
            return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                       label->sizeHint().boundedTo(label->size()), label->geometry());
        }
        return w->geometry();
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Children that are windows of their own are skipped along with hidden ones.
        if (!w->isVisibleTo(window) || w->isWindow()) {
            continue;
        }
        const QString text = shownText(w);
        if (text.trimmed().isEmpty()) {
            continue;
        }
        const QString name = text.trimmed();
        // One pixel of slack is allowed: a sizeHint of 101 on a width of 100 passes, 102 is
        // reported.
        if (w->sizeHint().width() > w->width() + 1) {
            problems << u"\""_s + name +
                            u"\" needs %1 px, has %2"_s.arg(w->sizeHint().width()).arg(w->width());
        }
        // The geometry is in the parent's coordinates, so it is compared with the parent's own
        // rect.
        if (QWidget* parent = w->parentWidget(); parent && !parent->rect().contains(w->geometry())) {
            problems << u"\""_s + name + u"\" runs past its frame"_s;
        }
        // Nothing else of the same frame lies over it.
        for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect mine = inked(w);
            const QRect theirs = inked(other);
            // A text drawn twice, a little apart, is the shadow of a heading.
            const bool shadow = shownText(other) == shownText(w);
            // Only a partial overlap counts: when one area holds the other whole, or the two do
            // not touch, nothing is reported; the other widget must also be a button or show a
            // text.
            if (other != w && !shadow && other->isVisibleTo(window) &&
                (qobject_cast<QAbstractButton*>(other) || !shownText(other).isEmpty()) &&
                theirs.intersects(mine) && !theirs.contains(mine) && !mine.contains(theirs)) {
                problems << u"\""_s + name + u"\" is partly under "_s +
                                QString::fromLatin1(other->metaObject()->className()) + u" \""_s +
                                (shownText(other).isEmpty() ? other->toolTip() : shownText(other)).trimmed() +
                                u'"';
            }
        }
    }
    // Identical lines, such as two widgets with the same text and the same fault, appear only
    // once.
    problems.removeDuplicates();
    return problems;
}

QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    // A control with an empty name is reported as its path followed by its own role.
    for (const AccessibleControl& c : accessibleControls(window)) {
        if (c.name.isEmpty()) {
            unnamed << c.path + u" > "_s + roleName(c.role);
        }
    }
    return unnamed;
}

}  // namespace pochetto::test
