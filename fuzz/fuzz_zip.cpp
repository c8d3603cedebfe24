// Film archives come from the service or from anyone: any bytes as a ZIP archive, extracted into
// a program folder of its own with every question answered yes and a password at hand. After
// each run nothing may exist outside movies/ but the archive itself, and no link anywhere.
#include "catalogue/zip_extraction.h"
#include "core/console_prompts.h"
#include "fuzz_support.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

void checkNothingEscaped(const fuzz::Scratch& scratch)
{
    const QString movies = scratch.path(u"movies"_s);
    const QString archive = scratch.path(u"archive.zip"_s);
    // From the scratch folder's parent: a member written beside the program folder shows too.
    QDirIterator it(QFileInfo(scratch.root()).path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink()) {
            fuzz::fail("a link was made", path);
        }
        const bool allowed = path == scratch.root() || path == archive || path == movies ||
                             fuzz::isInside(path, movies) ||
                             (info.isDir() && QFileInfo(path).path() == scratch.root());
        if (!allowed) {
            fuzz::fail("a file outside movies/", path);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::Scratch scratch;
    static FILE* none = std::fopen("/dev/null", "r+");
    static ConsolePrompts prompts(ConsolePrompts::Policy::AnswerYes, u"secret"_s, none, none);

    scratch.write(u"archive.zip"_s, fuzz::bytesOf(data, size));
    {
        ZipExtractor zip(scratch.folders(), prompts);
        (void)zip.DecompresserZip(scratch.path(u"archive.zip"_s));
    }
    checkNothingEscaped(scratch);
    scratch.empty(u"movies"_s);
    return 0;
}
