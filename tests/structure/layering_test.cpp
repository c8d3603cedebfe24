// The source folders stand in an order, from the foundation up; a file includes only from its own
// folder and the folders before it, and the logic library never includes a QtWidgets header.
// Read from the real #include lines of src/, so a new file or folder needs no list kept by hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// The position in this list is a folder's rank: a file may include from folders of the same or a
// lower index, so core (1) may include i18n (0) but not cover (2).
const QStringList kFolderOrder = {u"i18n"_s,     u"core"_s,    u"cover"_s,  u"print"_s,  u"catalogue"_s,
                                  u"partners"_s, u"options"_s, u"extras"_s, u"window"_s, u"app"_s};

// One #include directive as read from a source file.
struct Include
{
    // The text between the delimiters, such as "core/settings.h".
    QString target;
    // True only when the opening delimiter is a double quote.
    bool quoted;
    // The line the directive stands on, counting from 1.
    int line;
};

std::vector<Include> includesOf(const QString& path)
{
    // Group 1 is the opening delimiter and group 2 the name; spaces may stand before and after
    // '#', so "  #  include" matches too. Static, so it is compiled once.
    static const QRegularExpression directive(uR"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"_s);
    std::vector<Include> out;
    QFile file(path);
    // A file that cannot be read yields no includes, and so no faults.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return out;
    }
    QTextStream in(&file);
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++number;
        const auto m = directive.match(line);
        if (m.hasMatch()) {
            out.push_back({m.captured(2), m.captured(1) == u"\"", number});
        }
    }
    return out;
}

QString topFolder(const QString& relativePath)
{
    // The first path segment: "core/settings.h" gives "core"; a name with no '/' comes back whole
    // and so finds no place in the order.
    return relativePath.section(u'/', 0, 0);
}

// Every include that points against the order, as "file:line includes target" lines.
QStringList wrongWayIncludes(const QString& srcRoot)
{
    QStringList faults;
    const QDir root(srcRoot);
    // Every .h and .cpp file anywhere under the root.
    QDirIterator it(srcRoot, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        const qsizetype own = kFolderOrder.indexOf(topFolder(relative));
        if (own < 0) {
            faults << relative + u": lies in a folder that has no place in the order"_s;
            continue;
        }
        for (const Include& inc : includesOf(path)) {
            // A quoted target is resolved against the source root, not against the including
            // file's folder; one that does not exist there is skipped.
            if (!inc.quoted || !QFileInfo::exists(root.filePath(inc.target))) {
                continue;  // a system or generated header
            }
            const qsizetype target = kFolderOrder.indexOf(topFolder(inc.target));
            // A target in a folder outside the order is reported as well as one in a later folder.
            if (target < 0 || target > own) {
                faults << u"%1:%2 includes %3"_s.arg(relative).arg(inc.line).arg(inc.target);
            }
        }
    }
    // Sorted so that the result does not depend on the order in which the directory iterator walks
    // the tree.
    faults.sort();
    return faults;
}

// The header names that only QtWidgets has (not QtCore or QtGui, which share a few file names).
QSet<QString> widgetHeaders(const QString& widgetsDir, const QStringList& otherDirs)
{
    QSet<QString> names;
    // QtWidgets headers minus every name also found in the other folders.
    for (const QString& name : QDir(widgetsDir).entryList(QDir::Files)) {
        names.insert(name);
    }
    for (const QString& dir : otherDirs) {
        for (const QString& name : QDir(dir).entryList(QDir::Files)) {
            names.remove(name);
        }
    }
    return names;
}

// Every QtWidgets header that a source of the logic library reaches through its own includes.
QStringList widgetIncludesOfLogic(const QString& srcRoot, const QStringList& logicSources,
                                  const QSet<QString>& widgets)
{
    QStringList faults;
    const QDir root(srcRoot);
    for (const QString& source : logicSources) {
        // The source is brought to a path relative to the root, whether it was given relative or
        // absolute.
        QStringList pending{root.relativeFilePath(QDir(srcRoot).absoluteFilePath(source))};
        QSet<QString> seen;
        while (!pending.isEmpty()) {
            // Depth-first over local headers; `seen` stops include cycles and headers shared by
            // several files from being read again.
            const QString file = pending.takeLast();
            if (seen.contains(file)) {
                continue;
            }
            seen.insert(file);
            for (const Include& inc : includesOf(root.filePath(file))) {
                // A local header is followed rather than checked by name.
                if (inc.quoted && QFileInfo::exists(root.filePath(inc.target))) {
                    pending << inc.target;
                    continue;
                }
                // mid(10) drops the ten characters of "QtWidgets/", so <QtWidgets/QLabel> is
                // looked up as QLabel.
                const QString name = inc.target.startsWith(u"QtWidgets/"_s) ? inc.target.mid(10) : inc.target;
                // A "QtWidgets/" prefix is a fault even when the bare name is not in the set.
                if (inc.target.startsWith(u"QtWidgets/"_s) || widgets.contains(name)) {
                    faults << u"%1:%2 includes <%3> (reached from %4)"_s.arg(file).arg(inc.line).arg(
                        inc.target, source);
                }
            }
        }
    }
    // Identical lines, for instance when the same source is listed twice, appear only once.
    faults.removeDuplicates();
    faults.sort();
    return faults;
}

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    // Empty lines are dropped, so a trailing newline adds no empty entry.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

struct QtDirs
{
    QString widgets;
    QStringList others;
};

QtDirs qtHeaderDirs()
{
    QtDirs dirs;
    // One include folder per line; the last one ending in /QtWidgets wins, while QtCore and QtGui
    // folders are all kept to be subtracted.
    for (const QString& dir : linesOf(QStringLiteral(POCHETTO_QT_WIDGETS_INCLUDES))) {
        if (dir.endsWith(u"/QtWidgets"_s)) {
            dirs.widgets = dir;
        } else if (dir.endsWith(u"/QtCore"_s) || dir.endsWith(u"/QtGui"_s)) {
            dirs.others << dir;
        }
    }
    return dirs;
}

void writeFile(const QString& path, const QString& text)
{
    // Creates the parent folders first, so a file can go into a folder that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An ASSERT here returns only from writeFile, not from the test that calls it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

}  // namespace

TEST(Layering, SourcesIncludeOnlyFromTheirFolderAndTheOnesBefore)
{
    const QStringList faults = wrongWayIncludes(QStringLiteral(POCHETTO_SOURCE_DIR));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(Layering, TheLogicLibraryIncludesNoWidgetHeader)
{
    const QtDirs dirs = qtHeaderDirs();
    // Without the QtWidgets folder there would be no headers to look for and the check would pass
    // for nothing.
    ASSERT_FALSE(dirs.widgets.isEmpty()) << "QtWidgets include folder not found";
    const QSet<QString> widgets = widgetHeaders(dirs.widgets, dirs.others);
    // QWidget must remain in the set, and QImage, which lives in QtGui, must have been subtracted
    // from it.
    ASSERT_TRUE(widgets.contains(u"QWidget"_s));
    ASSERT_FALSE(widgets.contains(u"QImage"_s));
    QStringList logic;
    for (const QString& source : linesOf(QStringLiteral(POCHETTO_LOGIC_SOURCES))) {
        // Only relative .cpp entries are taken; absolute paths are left out.
        if (source.endsWith(u".cpp"_s) && QFileInfo(source).isRelative()) {
            logic << source;
        }
    }
    // Guards against an empty or wrong source list letting the test pass with nothing checked.
    ASSERT_GT(logic.size(), 10);
    const QStringList faults = widgetIncludesOfLogic(QStringLiteral(POCHETTO_SOURCE_DIR), logic, widgets);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The checks themselves, on a small tree with one fault of each kind.
TEST(Layering, TheChecksCatchAWrongWayIncludeAndAWidgetInTheLogic)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QString src = tree.path();
    writeFile(src + u"/core/settings.h"_s, u"#pragma once\n#include <QString>\n"_s);
    writeFile(src + u"/cover/view.h"_s, u"#pragma once\n#include <QLabel>\n"_s);
    writeFile(src + u"/cover/view.cpp"_s, u"#include \"cover/view.h\"\n#include \"core/settings.h\"\n"_s);
    writeFile(
        src + u"/core/settings.cpp"_s,
        u"#include \"core/settings.h\"\n#include \"i18n/missing.h\"\n\n  #  include \"cover/view.h\"\n"_s);
    // A folder that is not in the order at all.
    writeFile(src + u"/stray/thing.cpp"_s, u"\n"_s);
    EXPECT_EQ(wrongWayIncludes(src),
              (QStringList{u"core/settings.cpp:4 includes cover/view.h"_s,
                           u"stray/thing.cpp: lies in a folder that has no place in the order"_s}));

    const QSet<QString> widgets{u"QLabel"_s};
    EXPECT_EQ(widgetIncludesOfLogic(src, {u"core/settings.cpp"_s}, widgets),
              (QStringList{u"cover/view.h:2 includes <QLabel> (reached from core/settings.cpp)"_s}));
    // core/settings.h includes only <QString>, so nothing is reached.
    EXPECT_TRUE(widgetIncludesOfLogic(src, {u"core/settings.h"_s}, widgets).isEmpty());
}
