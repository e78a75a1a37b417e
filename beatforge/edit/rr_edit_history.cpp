/*
 * Keeps two parallel stacks, edits_ and changes_, that always grow and shrink together: Add and
 * Delete push onto both only when the list really changed, and Undo pops both. Each Change holds
 * the index and the values the edit overwrote, so Undo puts them back instead of recomputing float
 * RR values. Undo must go in reverse order, since each index refers to the list as it stood right
 * after its own edit.
 */
#include "beatforge/edit/rr_edit_history.h"

#include <algorithm>

namespace vx::beatforge {

void RrEditHistory::Clear() {
  edits_.clear();
  changes_.clear();
}

bool RrEditHistory::Add(RRList& list, double x_s) {
  const auto after = std::upper_bound(list.RPeakTime.begin(), list.RPeakTime.end(), x_s);
  const auto index = static_cast<size_t>(after - list.RPeakTime.begin());
  // Noted before the add, which overwrites this RR with the part left after the new peak.
  const float next_rr = index < list.RRCount() ? list.RRValue[index] : 0.0f;
  if (!DodajNovega(list, x_s)) return false;
  edits_.push_back({BeatEdit::Kind::kAdd, x_s});
  changes_.push_back({index, x_s, list.RRValue[index], next_rr});
  return true;
}

bool RrEditHistory::Delete(RRList& list, double d_s, const ShownRange& shown) {
  const auto index = PeakToDelete(list, d_s, shown);
  if (!index) return false;
  const size_t k = *index;
  // A replay sees every peak: when the shown range made the choice, the
  // edit names the deleted peak's own time, which no other peak is nearer to.
  const double replay_time = PeakToDelete(list, d_s) == index ? d_s : list.RPeakTime[k];
  // Taken before the delete erases the peak and adds its RR into the next one; k is never the last
  // peak, so k + 1 exists.
  const Change change{k, list.RPeakTime[k], list.RRValue[k], list.RRValue[k + 1]};
  if (!ZbrisiNajblizjega(list, d_s, shown)) return false;
  edits_.push_back({BeatEdit::Kind::kDelete, replay_time});
  changes_.push_back(change);
  return true;
}

bool RrEditHistory::Undo(RRList& list) {
  if (edits_.empty()) return false;
  const BeatEdit edit = edits_.back();
  const Change change = changes_.back();
  edits_.pop_back();
  changes_.pop_back();
  const auto at = static_cast<std::ptrdiff_t>(change.index);
  if (edit.kind == BeatEdit::Kind::kAdd) {
    list.RPeakTime.erase(list.RPeakTime.begin() + at);
    list.RRValue.erase(list.RRValue.begin() + at);
    // After the erase the peak that followed sits at the index again and gets its old RR back.
    list.RRValue[change.index] = change.next_rr_ms;
  } else {
    // The deleted peak returns with its own time and RR; the next peak's RR is then reset from the
    // sum.
    list.RPeakTime.insert(list.RPeakTime.begin() + at, change.time_s);
    list.RRValue.insert(list.RRValue.begin() + at, change.rr_ms);
    list.RRValue[change.index + 1] = change.next_rr_ms;
  }
  return true;
}

}  // namespace vx::beatforge
