/*
 * Keeps each analysis in its measuring point's observer list while attached, removing it when the
 * point changes or the analysis is destroyed.
 */
#include "varlab/spectral/analysis.h"

#include <algorithm>

namespace vx::spectral {

// Detaching here takes this analysis out of the point's observer list, so the point holds no
// pointer to a destroyed analysis.
TAnalysis::~TAnalysis() { SetMPoint(nullptr); }

void TAnalysis::SetMPoint(TMeasuringPoint* point) {
  if (point == mpoint_) return;
  if (mpoint_ != nullptr) std::erase(mpoint_->observers_, this);
  mpoint_ = point;
  if (mpoint_ != nullptr) mpoint_->observers_.push_back(this);
  // Any change of point, including to null, marks the results stale.
  Dirty = true;
}

}  // namespace vx::spectral
