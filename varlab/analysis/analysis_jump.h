#pragma once
// The guards of an analysis form's jump buttons: whether the form may hand
// the client area to another analysis over the current analysis window, and
// the message when it may not. The main window's own guards (on the shown
// range) still follow when it opens the target.
#include <cstdint>
#include <optional>
#include <string>

#include "varlab/settings/analysis_opening.h"

namespace vx::varlab {

// Segmented Statistics holds between 2 and 100 time segments; the spectra need
// at least 64 samples after the first one of the window.
inline constexpr int kMaxJumpSegments = 100;
inline constexpr int32_t kMinSpectrumSamples = 64;

struct AnalysisJumpState {
  int segment_count = 0;  // CountTimeSegments over [Tmin, Tmax]
  int32_t win_first_sample = 0, win_last_sample = -1;
};

// nullopt when the jump from `from` to `to` may go ahead. The Statistics form
// gives the main window's longer segment texts, every other form the short ones.
std::optional<AnalysisRefusal> CheckAnalysisJump(AnalysisKind from, AnalysisKind to, const AnalysisJumpState& state);

}  // namespace vx::varlab
