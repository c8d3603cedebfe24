/*
 * Shared helpers for the fuzz targets: they turn raw fuzzer bytes into Qt byte arrays and
 * NUL-separated pieces, make one temporary program folder with its standard subfolders, and give a
 * check that aborts. Scratch installs a message handler that drops every Qt message except fatal
 * ones, so only crashes and failed checks end a run.
 */
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace pochetto::fuzz {

namespace {

// Non-fatal messages are discarded; a fatal one is printed and aborts, so it still ends the run as
// a crash.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

}  // namespace

QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QList<QByteArray> parts(const QByteArray& input, int count)
{
    // Pieces past `count` are dropped, not merged: "a\0b\0c" with count 2 gives ["a", "b"], and
    // "a" with count 3 gives ["a", "", ""].
    QList<QByteArray> out = input.split('\0');
    while (out.size() < count) {
        out.append(QByteArray());
    }
    return out.mid(0, count);
}

Scratch::Scratch()
{
    qInstallMessageHandler(quiet);
    if (!m_dir.isValid()) {
        fail("no scratch folder", m_dir.errorString());
    }
    // The temporary folder's canonical path, so the root holds no symbolic link of its own.
    m_root = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/root");
    for (const char* folder : {"", "/movies", "/covers", "/textures", "/ZIP"}) {
        QDir().mkpath(m_root + QLatin1String(folder));
    }
}

void Scratch::write(const QString& relative, const QByteArray& bytes) const
{
    QFile file(path(relative));
    // A short write counts as a failure just as a failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        fail("scratch file not written", file.fileName());
    }
}

void Scratch::empty(const QString& relative) const
{
    QDir dir(path(relative));
    dir.removeRecursively();
    QDir().mkpath(dir.path());
}

void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "broken promise: %s %s\n", what, qPrintable(detail));
    std::abort();
}

bool isInside(const QString& path, const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The trailing slash keeps the folder itself out, and keeps a sibling such as "/a/bc" out for
    // "/a/b". The comparison is on text only, so links are not followed.
    return clean.startsWith(base + u'/');
}

}  // namespace pochetto::fuzz
