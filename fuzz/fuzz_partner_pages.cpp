// Partner pages are whatever the sites (or anyone between) send: the rendered text, the markup
// and the page's address are three inputs, cut from the fuzzer's bytes at NULs, read by both
// sites' readers.
#include "fuzz_support.h"
#include "partners/cineaction_reader.h"
#include "partners/dvdscore_reader.h"

using namespace pochetto;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> input = fuzz::parts(fuzz::bytesOf(data, size), 3);
    const QString text = QString::fromUtf8(input[0]);
    const QString markup = QString::fromUtf8(input[1]);
    const QString address = QString::fromUtf8(input[2]);

    const PartnerPanel dvdScore = lireInfosDvdScore(text);
    const DvdScorePicture picture = imageDvdScore(markup, address, u"https://www.dvdscore.test"_s);
    if (picture.height < 0) {
        fuzz::fail("a picture of negative height");
    }
    const PartnerPanel cineAction = lireInfosCineAction(text);
    (void)imageCineAction(u"https://www.cineaction.test"_s, address, text.left(200));
    (void)nomImageCineAction(markup.left(200));
    (void)splitPageLines(markup);
    (void)dvdScore;
    (void)cineAction;
    return 0;
}
