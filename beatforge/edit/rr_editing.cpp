/*
 * Adds and deletes R peaks on the parallel RPeakTime and RRValue vectors, which stay sorted and
 * equal in length. PeakToDelete alone makes the delete choice, so ZbrisiNajblizjega and the edit
 * history agree on which peak a click removes.
 */
#include "beatforge/edit/rr_editing.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vx::beatforge {

bool DodajNovega(RRList& list, double x_s) {
  if (list.Empty() || !(x_s > list.RPeakTime.front() && x_s < list.RPeakTime.back())) return false;
  const auto after = std::upper_bound(list.RPeakTime.begin(), list.RPeakTime.end(), x_s);
  // k is at least 1 and below the count, since x_s lies strictly between the first and last peak.
  const auto k = static_cast<size_t>(after - list.RPeakTime.begin());
  if (list.RPeakTime[k - 1] == x_s) return false;
  // Peaks 2.5 and 4.0 with a click at 3.0: the new peak gets 500 ms and the peak at 4.0 keeps 1000
  // ms.
  const auto new_rr = static_cast<float>((x_s - list.RPeakTime[k - 1]) * 1000.0);
  list.RRValue[k] = static_cast<float>((list.RPeakTime[k] - x_s) * 1000.0);
  list.RPeakTime.insert(list.RPeakTime.begin() + static_cast<std::ptrdiff_t>(k), x_s);
  list.RRValue.insert(list.RRValue.begin() + static_cast<std::ptrdiff_t>(k), new_rr);
  return true;
}

std::optional<size_t> PeakToDelete(const RRList& list, double d_s, const ShownRange& shown) {
  if (list.Empty()) return std::nullopt;
  if (!(d_s > list.RPeakTime.front() + kDeleteReachS && d_s < list.RPeakTime.back() - kDeleteReachS))
    return std::nullopt;
  auto is_shown = [&](size_t i) { return list.RPeakTime[i] >= shown.from_s && list.RPeakTime[i] <= shown.to_s; };

  const auto at_or_after = std::lower_bound(list.RPeakTime.begin(), list.RPeakTime.end(), d_s);
  const auto later = static_cast<size_t>(at_or_after - list.RPeakTime.begin());
  std::optional<size_t> nearest;
  if (later < list.RRCount() && is_shown(later)) nearest = later;
  // The strict < keeps the later peak on an exact tie: a click at 2.125 between 2.0 and 2.25
  // deletes 2.25.
  if (later > 0 && is_shown(later - 1) && (!nearest || d_s - list.RPeakTime[later - 1] < list.RPeakTime[later] - d_s))
    nearest = later - 1;
  if (!nearest || std::abs(list.RPeakTime[*nearest] - d_s) >= kDeleteReachS) return std::nullopt;
  // Never the first or last peak: the click lies more than 0.3 s inside them.
  return nearest;
}

bool ZbrisiNajblizjega(RRList& list, double d_s, const ShownRange& shown) {
  const auto nearest = PeakToDelete(list, d_s, shown);
  if (!nearest) return false;
  const size_t k = *nearest;
  // Deleting 2.25 between 2.0 and 2.5 makes the RR of 2.5 grow from 250 to 500 ms.
  list.RRValue[k + 1] += list.RRValue[k];
  list.RPeakTime.erase(list.RPeakTime.begin() + static_cast<std::ptrdiff_t>(k));
  list.RRValue.erase(list.RRValue.begin() + static_cast<std::ptrdiff_t>(k));
  return true;
}

}  // namespace vx::beatforge
