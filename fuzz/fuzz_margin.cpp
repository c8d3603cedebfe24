// A margin is stored as text ("  +3,00 mm") and may have been edited by hand: any text gives a
// finite number of millimetres within the allowed range.
#include "core/cp1252.h"
#include "fuzz_support.h"
#include "print/print_layout.h"

#include <cmath>

using namespace pochetto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    for (const QString& text : {QString::fromUtf8(input), fromCp1252(input)}) {
        const double mm = marginMm(text);
        if (!std::isfinite(mm) || std::abs(mm) > kMaxMarginMm) {
            fuzz::fail("a margin out of range", text);
        }
    }
    return 0;
}
