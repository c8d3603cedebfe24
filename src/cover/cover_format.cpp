#include "cover/cover_format.h"

namespace pochetto {

using namespace Qt::StringLiterals;

QString typeTag(CoverFormat f)
{
    switch (f) {
    case CoverFormat::DVD:
        return u"DVD"_s;
    case CoverFormat::VHS:
        return u"VHS"_s;
    case CoverFormat::VCD:
        break;
    }
    return u"VCD"_s;
}

QString shownName(CoverFormat f)
{
    return f == CoverFormat::VCD ? u"VCD-DIVX"_s : typeTag(f);
}

std::optional<CoverFormat> formatFromTag(const QString& tag)
{
    for (CoverFormat f : kCoverFormats) {
        if (tag.compare(typeTag(f), Qt::CaseInsensitive) == 0) {
            return f;
        }
    }
    return std::nullopt;
}

}  // namespace pochetto
