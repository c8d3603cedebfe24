// A folder on a read-only disk, as far as this test sees it: a read-only bind mount in a mount
// namespace of the test's own thread, so that the processes the test starts see it too and
// nothing outside the test does. Root ignores file modes, which is why tests that must find a
// folder even root cannot write take this road; where mounts cannot be made, `unavailable()`
// says why and the test skips.
#pragma once

#include <QString>

namespace pochetto::test {

class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(QString folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Why the folder could not be made read-only; "" when it is.
    const QString& unavailable() const { return m_unavailable; }

private:
    QString m_folder;
    QString m_unavailable;
};

}  // namespace pochetto::test
