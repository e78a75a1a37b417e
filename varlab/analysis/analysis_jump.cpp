/*
 * Decides whether an analysis form may jump to another analysis, from the target kind and the
 * window state. Segmented Statistics needs between 2 and kMaxJumpSegments segments, and the two
 * spectra need a window of at least kMinSpectrumSamples. Every other target is let through. Coming
 * from Statistics, a longer second sentence is appended to the segment messages.
 */
#include "varlab/analysis/analysis_jump.h"

namespace vx::varlab {
namespace {

constexpr const char* kSegmentsTooLarge = "Time segment is too large for the selected record!";
constexpr const char* kSegmentsTooShort = "Time segment is too short for the selected record!";
constexpr const char* kMoreThanOne = "\r\n\r\nTotal number of Time Segments in the record must be more than one!";
constexpr const char* kLessThan100 = "\r\n\r\nTotal number of Time Segments in the record must be less than 100!";

}  // namespace

std::optional<AnalysisRefusal> CheckAnalysisJump(AnalysisKind from, AnalysisKind to, const AnalysisJumpState& state) {
  const bool long_texts = from == AnalysisKind::kStatistics;
  switch (to) {
    case AnalysisKind::kSegmentedStatistics:
      // For example, a count of 1 gives the "too large" text, and 101 gives the "too short" text.
      if (state.segment_count <= 1)
        return AnalysisRefusal{false, std::string(kSegmentsTooLarge) + (long_texts ? kMoreThanOne : "")};
      if (state.segment_count > kMaxJumpSegments)
        return AnalysisRefusal{true, std::string(kSegmentsTooShort) + (long_texts ? kLessThan100 : "")};
      return std::nullopt;
    case AnalysisKind::kAutoregressive:
    case AnalysisKind::kFft:
      // A window span of 63 samples is refused, and 64 passes.
      if (state.win_last_sample - state.win_first_sample < kMinSpectrumSamples)
        return AnalysisRefusal{true, to == AnalysisKind::kFft ? "Selected file is too short for FFT Analysis!"
                                                              : "Selected file is too short for AR Analysis!"};
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace vx::varlab
