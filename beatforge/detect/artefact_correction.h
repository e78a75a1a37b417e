#pragma once
// Pressure artefact correction over a sliding window of 30 beats: 14 beats of
// history, the current beat, 15 beats read ahead.
//
// A beat whose pulse pressure |SBP - DBP| falls below a third of the history's
// mean (the sum over the 14 history beats divided by 15) is an artefact. With
// more than 15 beats after it, it is marked together with every read-ahead
// beat below half the mean; when at most 9 positions of the window carry a
// mark, SBP, MBP and DBP of the marked positions are replaced by natural cubic
// splines against beat time through the history and the last 30 - n positions
// (n marks), and the beat and its 15 read-ahead beats are written. With more
// than 9 marks they are written unchanged. An artefact in the last 16 beats is
// dropped. The first 14 beats are copied unchanged, so lists shorter than 15
// beats pass through as they are. A pulse pressure exactly at a third of the
// mean is not an artefact.
#include <span>
#include <vector>

#include "beatforge/detect/beat_work_file.h"

namespace vx::beatforge {

inline constexpr int kArtefactHistory = 14;
inline constexpr int kArtefactReadAhead = 15;
inline constexpr int kMaxArtefactMarks = 9;

struct ArtefactCorrection {
  std::vector<BeatLine> beats;
  int corrected = 0;    // artefact beats replaced by spline values
  int uncorrected = 0;  // artefact beats written unchanged (too many marks)
  int dropped = 0;      // artefact beats in the last 16 beats
};

ArtefactCorrection CorrectPressureArtefacts(std::span<const BeatLine> beats);

}  // namespace vx::beatforge
