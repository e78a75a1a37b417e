#pragma once
// Exceptions of the spectrum components. Both carry the exact message text
// that the window shows.
#include "common/error.h"

namespace vx::spectral {

// An analysis was run without a measuring point ("MPoint = nil").
class EMPointIsNil : public VxError {
 public:
  using VxError::VxError;
};

// A window or sidelobe computation failed ("AmpltAnalysis.SetTimeWindow",
// "AmpltAnalysis.SetSidelobeAtt").
class EFloatingPointErr : public VxError {
 public:
  using VxError::VxError;
};

inline constexpr const char* kMPointIsNilText = "MPoint = nil";
inline constexpr const char* kSetTimeWindowText = "AmpltAnalysis.SetTimeWindow";
inline constexpr const char* kSetSidelobeAttText = "AmpltAnalysis.SetSidelobeAtt";

}  // namespace vx::spectral
