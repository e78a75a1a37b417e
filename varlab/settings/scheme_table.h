#pragma once
// The appearance sets: three rows of 250 integers (colours as Windows colour
// values 0x00BBGGRR, flags, gradient directions, fill patterns), one per set.
// Every window reads its own entries from the row of the set in force.
#include <array>
#include <string_view>

#include "varlab/settings/settings_row.h"

namespace vx::varlab {

// `ActiveScheme` values.
inline constexpr int kStandardScheme = 1;
inline constexpr int kPresentationScheme = 2;
inline constexpr int kCustomScheme = 3;

constexpr bool IsScheme(long long scheme) { return scheme >= kStandardScheme && scheme <= kCustomScheme; }

class SchemeTable {
 public:
  // `scheme` 1..3; anything else throws std::out_of_range.
  const SettingsRow& Row(int scheme) const { return rows_.at(Index(scheme)); }
  SettingsRow& Row(int scheme) { return rows_.at(Index(scheme)); }

 private:
  static size_t Index(int scheme) { return static_cast<size_t>(scheme - 1); }
  std::array<SettingsRow, 3> rows_;
};

// The combo box items of the appearance pages; the entries store the index.
inline constexpr std::array<std::string_view, 7> kGradientDirections = {
    "Top Bottom", "Bottom Top", "Left Right", "Right Left", "From Center", "From Top Left", "From Bottom Left"};
inline constexpr std::array<std::string_view, 8> kFillPatterns = {
    "Solid", "None", "Horizontal", "Vertical", "Diagonal", "Back. Diagonal", "Cross", "Diagonal Cross"};

}  // namespace vx::varlab
