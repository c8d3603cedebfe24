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
    // Whether this object holds the lock, and so may clear what killed runs left.
    bool held() const { return m_held; }

private:
    QString m_file;
    bool m_held = false;
    bool m_busy = false;
};

// How long a command waits for another copy's write to end before giving up, and a click in
// the window, which holds the pointer meanwhile.
inline constexpr int kCommandLockWaitMs = 60000;
inline constexpr int kWindowLockWaitMs = 5000;

// The program folder held for a write of the window's (a film saved, a capture): false, with the
// user told that another copy is writing, when it could not be had in time.
bool holdForWriting(const ProgramFolderLock& lock, const AppFolders& folders, Prompts& prompts,
                    const i18n::Traduction& texts);

// Removes what runs killed in the middle of a write left in the program folder: new files never
// renamed into place (".pochetto-*.part") and the catalogue archive of an update. Does nothing
// unless `lock` holds the folder, since then no other copy is writing.
void removeLeftoversOfKilledRuns(const AppFolders& folders, const ProgramFolderLock& lock);

}  // namespace pochetto
