#pragma once
// Whether an analysis form may open on the range the charts show: the spectra
// need more than 64 samples (32 s at 0.5 s steps), Segmented Statistics needs
// between 2 and 100 time segments.
#include <cstdint>
#include <optional>
#include <string>

namespace vx::varlab {

enum class AnalysisKind {
  kStatistics,
  kSegmentedStatistics,
  kTrend,
  kHistogram,
  kPoincare,
  kAutoregressive,
  kFft,
};

struct AnalysisRefusal {
  bool warning = false;  // else information
  std::string text;
};

// `segment_count` is the number of time segments of length Tseg in the record;
// only Segmented Statistics reads it.
std::optional<AnalysisRefusal> CheckAnalysisOpening(AnalysisKind kind, int32_t view_first_sample,
                                                    int32_t view_last_sample, int segment_count);

}  // namespace vx::varlab
