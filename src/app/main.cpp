// Pochetto: starts the window, or runs a command of the command line without one.
#include "app/command_line.h"
#include "core/app_folders.h"
#include "core/bundled_resources.h"
#include "core/settings_store.h"
#include "core/sites.h"
#include "core/writer_lock.h"
#include "i18n/qt_translations.h"
#include "i18n/traduction.h"
#include "window/first_paint_probe.h"
#include "window/gui_prompts.h"
#include "window/main_window.h"
#include "window/screen_rules.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTextStream>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QStringList argumentsOf(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    return args;
}

// The executable's folder before any application object exists, which decides what kind of
// application a command needs.
QString executableFolder(int& argc, char** argv)
{
#ifdef Q_OS_LINUX
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty()) {
        return QFileInfo(exe).absolutePath();
    }
#endif
    const QCoreApplication probe(argc, argv);
    return QCoreApplication::applicationDirPath();
}

int runCommandLine(const pochetto::GlobalOptions& options, int& argc, char** argv)
{
    using namespace pochetto;
    if (const std::optional<int> status = answerWithoutRunning(options)) {
        return *status;
    }
    const bool trial = isTrialRun(options.command);
    const AppFolders folders = AppFolders::choose(options.dataDir, executableFolder(argc, argv), !trial);
    // Drawing needs the GUI platform and the fonts, which cost more than reading a film file; a
    // first start draws the sample pictures, which a trial run does not install.
    if (!commandDraws(options) && (trial || !bundledPicturesMissing(folders))) {
        const QCoreApplication app(argc, argv);
        return runCommand(options, folders);
    }
    // Commands draw pictures but never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifndef Q_OS_WIN
    // Without a desktop session Qt warns on every command that it has no runtime folder.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray runtime = QFile::encodeName(QDir::tempPath()) + "/pochetto-runtime-" +
                                   QByteArray::number(static_cast<qulonglong>(::getuid()));
        if (::mkdir(runtime.constData(), 0700) == 0 || errno == EEXIST) {
            qputenv("XDG_RUNTIME_DIR", runtime);
        }
    }
#endif
    const QGuiApplication app(argc, argv);
    return runCommand(options, folders);
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace pochetto;
#ifndef Q_OS_WIN
    // A file that outgrows the user's size limit must fail its write like a full disk, which every
    // writer reports and cleans up after, rather than end the program with half a file behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QString error;
    const auto options = parseGlobalOptions(argumentsOf(argc, argv), &error);
    if (!options) {
        QTextStream(stderr) << error << Qt::endl << helpText(SettingsStore::forRun({}));
        return 2;
    }
    QCoreApplication::setApplicationName(QStringLiteral("Pochetto"));
    QCoreApplication::setOrganizationName(QStringLiteral("Pochetto"));
    // The installed menu entry, and through it the icon desktops show for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pochetto.Pochetto"));
    // The web engine, loaded only when a page is first shown, can share its drawing contexts
    // only if asked before the application starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    if (!options->command.isEmpty()) {
        return runCommandLine(*options, argc, argv);
    }

    QApplication app(argc, argv);
    // The icon an installation put in the desktop's icon theme; none when run from a build.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.pochetto.Pochetto")));
    const AppFolders folders = AppFolders::choose(options->dataDir, QCoreApplication::applicationDirPath());
    {
        // Only while no other copy writes there; one that does keeps its files.
        const ProgramFolderLock lock(folders, 0);
        removeLeftoversOfKilledRuns(folders, lock);
    }
    installBundledResources(folders);
    const SettingsStore store = SettingsStore::forRun(options->settingsFile);
    i18n::Traduction texts(catalogueDomain(store), catalogueSite(store));
    const i18n::QtTranslations qtTexts(texts);
    GuiPrompts prompts;
    FrmMain window(folders, store, texts, prompts);
    prompts.setParent(&window);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSizeF screenTwips = screen ? QSizeF(screen->size()) * 15.0 : QSizeF(12000, 9000);
    if (!window.startUp(screenTwips)) {
        return 1;
    }
    if (screen && !checkScreen(screenTwips).sameWidth) {
        const QRect available = screen->availableGeometry();
        window.move(available.center() - window.rect().center());
    }
    FirstPaintProbe::watch(&window);
    window.show();
    return app.exec();
}
