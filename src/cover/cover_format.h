// The three cover formats, always in this order: DVD, VHS, VCD.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace pochetto {

enum class CoverFormat { DVD = 0, VHS = 1, VCD = 2 };

inline constexpr std::array<CoverFormat, 3> kCoverFormats = {CoverFormat::DVD, CoverFormat::VHS, CoverFormat::VCD};

inline int formatIndex(CoverFormat f) { return static_cast<int>(f); }

// "DVD", "VHS", "VCD": what loading, printing and export are told.
QString typeTag(CoverFormat f);
// "DVD", "VHS", "VCD-DIVX": what the user reads.
QString shownName(CoverFormat f);
std::optional<CoverFormat> formatFromTag(const QString& tag);

}  // namespace pochetto
