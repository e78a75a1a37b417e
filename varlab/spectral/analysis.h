#pragma once
// Base of the analyses: a reference to the measuring point analysed and the
// Dirty / Active flags. The point is only referenced; when it is destroyed
// first, the reference is cleared.
#include "varlab/spectral/measuring_point.h"

namespace vx::spectral {

class TAnalysis {
 public:
  TAnalysis() = default;
  virtual ~TAnalysis();
  TAnalysis(const TAnalysis&) = delete;
  TAnalysis& operator=(const TAnalysis&) = delete;

  bool Dirty = true;
  bool Active = true;

  TMeasuringPoint* MPoint() const { return mpoint_; }
  void SetMPoint(TMeasuringPoint* point);

  // Computes from the measuring point; throws EMPointIsNil without one.
  virtual void AnalyzeData() = 0;

 private:
  friend class TMeasuringPoint;
  void MPointRemoved() { mpoint_ = nullptr; }

  TMeasuringPoint* mpoint_ = nullptr;
};

}  // namespace vx::spectral
