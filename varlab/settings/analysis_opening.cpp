/*
 * Decides whether an analysis window may open on the samples the charts show. It returns a
 * refusal, holding its text and whether it is a warning or information, or nullopt when the window
 * may open. The spectra test the span between the first and last shown sample, and Segmented
 * Statistics tests the caller's segment count; every other kind always opens.
 */
#include "varlab/settings/analysis_opening.h"

namespace vx::varlab {
namespace {

constexpr int32_t kMinSpectrumSpan = 64;  // samples between the first and the last, exclusive
constexpr int kMaxSegments = 100;

}  // namespace

std::optional<AnalysisRefusal> CheckAnalysisOpening(AnalysisKind kind, int32_t view_first_sample,
                                                    int32_t view_last_sample, int segment_count) {
  const bool spectrum = kind == AnalysisKind::kAutoregressive || kind == AnalysisKind::kFft;
  // The test is last - first < 64, so 0..63 (64 samples) is refused and 0..64 (65 samples) opens.
  if (spectrum && view_last_sample - view_first_sample < kMinSpectrumSpan) {
    return AnalysisRefusal{
        true, std::string(kind == AnalysisKind::kFft ? "Selected file is too short for FFT Analysis!"
                                                     : "Selected file is too short for Spectrum Analysis!") +
                  "\r\n\r\nRecord Duration must be more than 32 seconds!"};
  }
  if (kind == AnalysisKind::kSegmentedStatistics) {
    if (segment_count <= 1)
      return AnalysisRefusal{false,
                             "Time segment is too large for the selected record!\r\n\r\nTotal number of Time "
                             "Segments in the record must be more than one!"};
    // Exactly 100 segments still opens. Only 101 and more are refused, and as a warning, whereas a
    // single segment is refused as information.
    if (segment_count > kMaxSegments)
      return AnalysisRefusal{true,
                             "Time segment is too short for the selected record!\r\n\r\nTotal number of Time "
                             "Segments in the record must be less than 100!"};
  }
  return std::nullopt;
}

}  // namespace vx::varlab
