#include "core/writer_lock.h"

#include "core/app_folders.h"
#include "core/input_file.h"
#include "core/prompts.h"
#include "i18n/traduction.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

struct HeldLock
{
    std::unique_ptr<QLockFile> file;
    int count = 0;
};

QMutex& registryMutex()
{
    static QMutex mutex;
    return mutex;
}

// The locks this process holds, by lock file.
std::map<QString, HeldLock>& heldLocks()
{
    static std::map<QString, HeldLock> locks;
    return locks;
}

bool isLeftoverPart(const QString& name)
{
    // ".pochetto-" + 16 hexadecimal digits + ".part", as the one file writer names them.
    static const QString head = u".pochetto-"_s;
    static const QString tail = u".part"_s;
    if (name.size() != head.size() + 16 + tail.size() || !name.startsWith(head) || !name.endsWith(tail)) {
        return false;
    }
    for (qsizetype i = head.size(); i < head.size() + 16; ++i) {
        if (!isxdigit(name[i].toLatin1())) {
            return false;
        }
    }
    return true;
}

bool isRegularFileOrAbsent(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && (!info.exists() || info.isFile());
}

// Whether the lock file names its holder as QLockFile writes it: a process number on the first line.
// What cannot be read at all is left to QLockFile to judge.
bool namesItsHolder(const QString& path)
{
    QFile file;
    QString ignored;
    if (!openRegularFile(file, path, -1, &ignored)) {
        return true;
    }
    // The holder is on the first line; whatever else a file of any size holds does not matter.
    const QByteArray bytes = file.read(4096);
    bool ok = false;
    const qint64 pid = bytes.left(bytes.indexOf('\n')).trimmed().toLongLong(&ok);
    return ok && pid > 0;
}

// QLockFile never gives up a lock whose holder it cannot read; such a file, once old enough that it
// is not being written this very moment, is removed.
void removeIfAbandoned(const QString& path)
{
    const QDateTime changed = QFileInfo(path).lastModified();
    if (!changed.isValid() ||
        std::abs(changed.msecsTo(QDateTime::currentDateTime())) < kUnreadableLockStaleMs ||
        namesItsHolder(path)) {
        return;
    }
    QFile::remove(path);
}

}  // namespace

ProgramFolderLock::ProgramFolderLock(const AppFolders& folders, int waitMs)
    : m_file(folders.path(u".pochetto.lock"))
{
    QMutexLocker guard(&registryMutex());
    HeldLock& entry = heldLocks()[m_file];
    if (entry.count > 0) {
        ++entry.count;
        m_held = true;
        return;
    }
    // Tried again and again rather than left to QLockFile's own wait, so that a lock file that
    // turns out to be abandoned, or no file at all, is seen while waiting.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        // QLockFile reads the holder from the file, and a FIFO there would keep it waiting for good.
        if (!isRegularFileOrAbsent(m_file)) {
            heldLocks().erase(m_file);
            m_refused = true;
            return;
        }
        removeIfAbandoned(m_file);
        auto file = std::make_unique<QLockFile>(m_file);
        // A long update holds the lock for minutes: only a holder that no longer runs lets it go.
        file->setStaleLockTime(0);
        if (file->tryLock(0)) {
            entry.file = std::move(file);
            entry.count = 1;
            m_held = true;
            return;
        }
        if (file->error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            heldLocks().erase(m_file);
            m_busy = file->error() == QLockFile::LockFailedError;
            return;
        }
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
    }
}

ProgramFolderLock::~ProgramFolderLock()
{
    if (!m_held) {
        return;
    }
    QMutexLocker guard(&registryMutex());
    const auto it = heldLocks().find(m_file);
    if (it != heldLocks().end() && --it->second.count == 0) {
        heldLocks().erase(it);  // unlocks
    }
}

QString lockProblem(const ProgramFolderLock& lock, const AppFolders& folders, const i18n::Traduction& texts)
{
    const QString file = QDir::toNativeSeparators(lock.file());
    if (lock.refused()) {
        return texts.extra(i18n::Extra::LockNotRegular).arg(file);
    }
    if (lock.busy()) {
        return texts.extra(i18n::Extra::AnotherCopyWriting)
            .arg(QDir::toNativeSeparators(folders.programFolder()), file);
    }
    return {};
}

bool holdForWriting(const ProgramFolderLock& lock, const AppFolders& folders, Prompts& prompts,
                    const i18n::Traduction& texts)
{
    const QString problem = lockProblem(lock, folders, texts);
    if (problem.isEmpty()) {
        return true;
    }
    prompts.tell(problem, Prompts::Icon::Warning);
    return false;
}

void removeLeftoverParts(const QString& folder)
{
    const QStringList parts =
        QDir(folder).entryList({u".pochetto-*.part"_s}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : parts) {
        if (isLeftoverPart(name)) {
            QFile::remove(folder + name);
        }
    }
}

void removeLeftoversOfKilledRuns(const AppFolders& folders, const ProgramFolderLock& lock)
{
    if (!lock.held()) {
        return;
    }
    const QStringList folderNames{folders.path(u""),        folders.moviesFolder(), folders.coversFolder(),
                                  folders.texturesFolder(), folders.zipFolder(),    folders.path(u"help/"),
                                  folders.path(u"facile/")};
    for (const QString& folder : folderNames) {
        removeLeftoverParts(folder);
    }
    QFile::remove(folders.catalogueArchive());
}

}  // namespace pochetto
