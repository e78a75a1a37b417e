#pragma once
// The recording formats the preparation program reads, numbered as the
// "default format" setting stores them (`InputFormat`).
#include <optional>
#include <string_view>

namespace vx::beatforge {

enum class InputFormat {
  kMultichannelBinary = 1,
  kTwoFileBinary = 2,
  kText = 3,
  kCsv = 4,
  kDataTranslationRaw = 5,
  kAcqKnowledge = 6,
  kWinDaq = 7,
  kGrassGamma = 8,
  kVagus = 9,
  kSon = 10,
  kEdf = 11,
  kEdf90 = 12,
  kPoly5 = 13,
  kDataquest = 14,
  kDsiPonemah = 15,
  kWfdb = 16,
};

inline constexpr int kInputFormatCount = 16;

std::optional<InputFormat> InputFormatFromNumber(long long number);

}  // namespace vx::beatforge
