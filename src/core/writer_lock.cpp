#include "core/writer_lock.h"

#include "core/app_folders.h"
#include "core/prompts.h"
#include "i18n/traduction.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMutex>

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
    auto file = std::make_unique<QLockFile>(m_file);
    // A long update holds the lock for minutes: only a holder that no longer runs lets it go.
    file->setStaleLockTime(0);
    if (file->tryLock(waitMs)) {
        entry.file = std::move(file);
        entry.count = 1;
        m_held = true;
        return;
    }
    heldLocks().erase(m_file);
    m_busy = file->error() == QLockFile::LockFailedError;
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

bool holdForWriting(const ProgramFolderLock& lock, const AppFolders& folders, Prompts& prompts,
                    const i18n::Traduction& texts)
{
    if (!lock.busy()) {
        return true;
    }
    prompts.tell(
        texts.extra(i18n::Extra::AnotherCopyWriting).arg(QDir::toNativeSeparators(folders.programFolder())),
        Prompts::Icon::Warning);
    return false;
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
        const QStringList parts =
            QDir(folder).entryList({u".pochetto-*.part"_s}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : parts) {
            if (isLeftoverPart(name)) {
                QFile::remove(folder + name);
            }
        }
    }
    QFile::remove(folders.catalogueArchive());
}

}  // namespace pochetto
