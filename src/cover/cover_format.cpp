/*
 * Turns a cover format into its fixed tag, its shown name or its name in the interface language,
 * and turns a tag back into a format. shownName falls back on typeTag and formatName falls back on
 * shownName, so a tag changed in typeTag also changes the names of the formats the other two
 * switches don't list.
 */
#include "cover/cover_format.h"

#include "i18n/traduction.h"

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
        return u"VCD"_s;
    case CoverFormat::BluRay:
        return u"BluRay"_s;
    case CoverFormat::CD:
        return u"CD"_s;
    case CoverFormat::Disc:
        break;
    }
    return u"Disc"_s;
}

QString shownName(CoverFormat f)
{
    switch (f) {
    case CoverFormat::VCD:
        return u"VCD-DIVX"_s;
    case CoverFormat::BluRay:
        return u"Blu-ray"_s;
    default:
        return typeTag(f);
    }
}

QString formatName(CoverFormat f, const i18n::Traduction& texts)
{
    switch (f) {
    case CoverFormat::CD:
        return texts.extra(i18n::Extra::FormatCdName);
    case CoverFormat::Disc:
        return texts.extra(i18n::Extra::FormatDiscName);
    default:
        return shownName(f);
    }
}

// Matches only typeTag's tags, ignoring case: "bluray" gives BluRay, but "Blu-ray" and "VCD-DIVX"
// give no format.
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
