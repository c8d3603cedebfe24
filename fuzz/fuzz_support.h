// What every fuzz target shares: one scratch folder for the whole run, files written into it,
// and a way to report a broken promise so that the fuzzer keeps the input that broke it.
#pragma once

#include "core/app_folders.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace pochetto::fuzz {

QByteArray bytesOf(const std::uint8_t* data, std::size_t size);

// The input cut at its NUL bytes into `count` parts; missing parts are empty.
QList<QByteArray> parts(const QByteArray& input, int count);

// A program folder of its own, made once per run. Qt's warnings are silenced: a fuzzer feeds
// them by the million, and a finding is a crash or a failed check, never a warning.
class Scratch
{
public:
    Scratch();
    const QString& root() const { return m_root; }
    QString path(const QString& relative) const { return m_root + u'/' + relative; }
    AppFolders folders() const { return AppFolders(m_root); }
    void write(const QString& relative, const QByteArray& bytes) const;
    // Empties a folder below the root, the folder itself kept.
    void empty(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QString m_root;
};

// A promise broken: says which, then aborts, so that the fuzzer saves the input as a finding.
[[noreturn]] void fail(const char* what, const QString& detail = {});

// Whether `path` lies inside `folder` (both existing or not), after resolving "." and "..".
bool isInside(const QString& path, const QString& folder);

}  // namespace pochetto::fuzz
