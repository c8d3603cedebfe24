// A file system that refuses to grow any file past a size, as a full disk would: for as long as
// the object lives, in this process. Files already larger stay as they are.
#pragma once

#include <sys/resource.h>

namespace pochetto::test {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // The same in a child process, between its fork and its exec (QProcess::setChildProcessModifier),
    // with SIGXFSZ left as the system sets it: the program must not die of it.
    static void applyInChild(rlim_t bytes);

private:
    rlimit m_saved{};
};

}  // namespace pochetto::test
