// One writer at a time in a program folder, among all the copies of the program that share it.
// A run that writes into the folder holds its lock file for as long as it writes, so that what
// one copy has half written is never taken by another for the leftover of a killed run, and two
// writers of the same film never race. Within one process the lock is counted: a writer inside
// another never waits for itself.
#pragma once

#include <QString>

namespace pochetto {

class AppFolders;
class Prompts;
namespace i18n {
class Traduction;
}

class ProgramFolderLock
{
public:
    // Waits up to `waitMs` for the copy that holds the lock to let it go.
    ProgramFolderLock(const AppFolders& folders, int waitMs);
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    // Another copy is writing. A folder where no lock file can be made (a read-only disk) is not
    // busy: nobody can write there, and the writers say so themselves.
    bool busy() const { return m_busy; }
    // The lock file is no regular file (a FIFO, a device, a folder, a link): it is not opened, so
    // that nothing can block on it, and nobody writes until it is removed.
    bool refused() const { return m_refused; }
    const QString& file() const { return m_file; }
    // Whether this object holds the lock, and so may clear what killed runs left.
    bool held() const { return m_held; }

private:
    QString m_file;
    bool m_held = false;
    bool m_busy = false;
    bool m_refused = false;
};

// A lock file that names no holder (a run cut off between making it and writing into it) and has
// not changed for this long belongs to nobody.
inline constexpr int kUnreadableLockStaleMs = 5000;

// How long a command waits for another copy's write to end before giving up, and a click in
// the window, which holds the pointer meanwhile.
inline constexpr int kCommandLockWaitMs = 60000;
inline constexpr int kWindowLockWaitMs = 5000;

// Why `lock` keeps the program from writing, naming the lock file, in the language of `texts`;
// "" when nothing does.
QString lockProblem(const ProgramFolderLock& lock, const AppFolders& folders, const i18n::Traduction& texts);

// The program folder held for a write of the window's (a film saved, a capture): false, with the
// user told why (another copy is writing, the lock file is no file), when it could not be had.
bool holdForWriting(const ProgramFolderLock& lock, const AppFolders& folders, Prompts& prompts,
                    const i18n::Traduction& texts);

// Removes from `folder` (ending with a separator) the new files that runs killed in the middle of
// a write left there, never renamed into place. Only for a caller that holds the folder's lock.
void removeLeftoverParts(const QString& folder);

// Removes what runs killed in the middle of a write left in the program folder: new files never
// renamed into place (".pochetto-*.part") and the catalogue archive of an update. Does nothing
// unless `lock` holds the folder, since then no other copy is writing.
void removeLeftoversOfKilledRuns(const AppFolders& folders, const ProgramFolderLock& lock);

}  // namespace pochetto
