/*
 * Makes a folder read-only by bind-mounting it onto itself and remounting that bind read-only,
 * inside a mount namespace private to this thread. Any step that fails leaves its reason in
 * m_unavailable, and the destructor detaches the mount only when both steps succeeded.
 */
#include "support/read_only_folder.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

namespace pochetto::test {

namespace {

QString systemError(const char* what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// The thread's own mount namespace, made once, whose mounts never travel back to the system's.
QString privateMountNamespace()
{
    // Static, so the unshare runs once; the result, empty or an error, is kept for every later
    // object and never retried.
    static const QString failure = [] {
        if (::unshare(CLONE_NEWNS) != 0) {
            return systemError("unshare(CLONE_NEWNS)");
        }
        // Marking every mount private keeps the bind mount from propagating back to the system's
        // namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return systemError("mount --make-rprivate /");
        }
        return QString();
    }();
    return failure;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(QString folder) : m_folder(std::move(folder))
{
    m_unavailable = privateMountNamespace();
    if (!m_unavailable.isEmpty()) {
        return;
    }
    const QByteArray path = QFile::encodeName(m_folder);
    // The folder is bound onto itself first, because the read-only flag can only be set by
    // remounting that bind.
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_unavailable = systemError("mount --bind");
        return;
    }
    // When the remount fails the plain bind is detached again, so no writable bind is left behind.
    if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        m_unavailable = systemError("mount -o remount,ro");
        ::umount2(path.constData(), MNT_DETACH);
    }
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Only when both mounts succeeded is there a mount to detach.
    if (m_unavailable.isEmpty()) {
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
}

}  // namespace pochetto::test
