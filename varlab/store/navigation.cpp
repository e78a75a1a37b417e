#include "varlab/store/navigation.h"

#include <algorithm>
#include <cmath>

namespace vx::varlab {

std::optional<std::string> CheckSetZoom(double minimum_s, double maximum_s, double record_duration_s) {
  if (minimum_s >= maximum_s) return kZoomInverted;
  if (minimum_s < 0 || maximum_s < 0 || minimum_s > record_duration_s || maximum_s > record_duration_s)
    return kZoomOutside;
  return std::nullopt;
}

void ApplySetZoom(BeatSeriesStore& s, double minimum_s, double maximum_s) {
  s.Zoomed = true;
  s.ViewTmin = s.Tmin = minimum_s;
  s.ViewTmax = s.Tmax = maximum_s;
  s.ViewFirstSample = std::max(0, static_cast<int32_t>(std::nearbyint(minimum_s / s.SampleStep)) - 1);
  s.ViewLastSample = static_cast<int32_t>(std::nearbyint(maximum_s / s.SampleStep)) - 1;
  s.ViewLastSample = std::clamp(s.ViewLastSample, s.ViewFirstSample, std::max(s.SampleCount - 1, 0));
  ComputeRedrawWindow(s);
}

void Unzoom(BeatSeriesStore& s) {
  ResetWindowToRecord(s);
}

}  // namespace vx::varlab
