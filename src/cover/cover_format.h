// The cover formats, always in this order: DVD, VHS, VCD, then the cases of today's shelves,
// Blu-ray, the CD jewel case and the disc label.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace pochetto {

namespace i18n {
class Traduction;
}

enum class CoverFormat { DVD = 0, VHS = 1, VCD = 2, BluRay = 3, CD = 4, Disc = 5 };

inline constexpr std::size_t kFormatCount = 6;
inline constexpr std::array<CoverFormat, kFormatCount> kCoverFormats = {CoverFormat::DVD, CoverFormat::VHS,
                                                                        CoverFormat::VCD, CoverFormat::BluRay,
                                                                        CoverFormat::CD,  CoverFormat::Disc};

inline int formatIndex(CoverFormat f)
{
    return static_cast<int>(f);
}

// "DVD", "VHS", "VCD", "BluRay", "CD", "Disc": what loading, printing, export and the command
// line are told.
QString typeTag(CoverFormat f);
// "DVD", "VHS", "VCD-DIVX", "Blu-ray", "CD", "Disc": the names that read the same in every
// language (the window names the CD case and the disc label in the interface language).
QString shownName(CoverFormat f);
std::optional<CoverFormat> formatFromTag(const QString& tag);
// The name the window gives a format: shownName, or the CD case's and the disc label's in the
// interface language.
QString formatName(CoverFormat f, const i18n::Traduction& texts);

// A wrap-around cover with back, spine and front side by side: DVD, VHS and Blu-ray.
inline bool isWrapAround(CoverFormat f)
{
    return f == CoverFormat::DVD || f == CoverFormat::VHS || f == CoverFormat::BluRay;
}

}  // namespace pochetto
