#pragma once
// Number fields of the analysis result files: fixed notation, or "n/a" in the
// same width where the value is undefined for the data.
#include <optional>
#include <string>

#include "common/number_format.h"
#include "varlab/spectral/spectral_texts.h"

namespace vx::spectral {

inline std::string FormatFixedOrUnavailable(const std::optional<double>& value, int decimals, int width = 0) {
  if (value) return FormatFixed(*value, decimals, width);
  std::string text(kUnavailableText);
  if (width > static_cast<int>(text.size())) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace vx::spectral
