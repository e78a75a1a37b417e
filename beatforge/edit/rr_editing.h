#pragma once
// Hand corrections of the RR list in the RR Interval Editor: adding an R peak
// at a time and deleting the R peak nearest to a time. Both keep the RR values
// consistent: an RR is always the interval ending at its peak.
#include <cstddef>
#include <limits>
#include <optional>

#include "beatforge/detect/rr_list.h"

namespace vx::beatforge {

// One hand edit: add an R peak at a time, or delete the one nearest to it.
struct BeatEdit {
  enum class Kind { kAdd, kDelete };
  Kind kind = Kind::kAdd;
  double time_s = 0;
  friend bool operator==(const BeatEdit&, const BeatEdit&) = default;
};

// A click must lie this far inside the first and last R peak to delete, and
// the peak deleted must lie nearer than this to the click.
inline constexpr double kDeleteReachS = 0.3;

// Adds an R peak at `x_s` when it lies after the first and before the last R
// peak; the new peak splits the RR of the peak after it. A click on an
// existing peak adds nothing (it would make an RR of 0). Returns whether the
// list changed.
bool DodajNovega(RRList& list, double x_s);

// The R peaks shown in the source graph, as a time range in s.
struct ShownRange {
  double from_s = -std::numeric_limits<double>::infinity();
  double to_s = std::numeric_limits<double>::infinity();
};

// The index of the R peak that ZbrisiNajblizjega deletes for a click at
// `d_s`, or nullopt when the click deletes nothing.
std::optional<size_t> PeakToDelete(const RRList& list, double d_s, const ShownRange& shown = {});

// Deletes the R peak nearest to `d_s` among the shown ones (the last one
// before `d_s` against the first one at or after it; on a tie the later),
// when it lies nearer than 0.3 s and the click lies more than 0.3 s inside the
// first and last peak. The next peak's RR absorbs the deleted one's. Returns
// whether the list changed.
bool ZbrisiNajblizjega(RRList& list, double d_s, const ShownRange& shown = {});

}  // namespace vx::beatforge
