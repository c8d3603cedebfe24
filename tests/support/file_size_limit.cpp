#include "support/file_size_limit.h"

#include <csignal>

namespace pochetto::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_saved);
    // Past the limit a write fails with EFBIG instead of the test being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    applyInChild(bytes);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
}

void FileSizeLimit::applyInChild(rlim_t bytes)
{
    // The signal keeps its default action: the program itself must not be killed by it.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace pochetto::test
