#pragma once
// The hand edits of one RR Interval Editor session with their undo. Each edit
// is kept twice: as the edit list that `beatforge-cli pipeline --edits` and
// ApplyBeatEdits replay on the detected list, and as what it changed in the
// list, so that undo puts back the exact values (float sums of RR values are
// not undone by a subtraction).
#include <cstddef>
#include <span>
#include <vector>

#include "beatforge/edit/rr_editing.h"

namespace vx::beatforge {

class RrEditHistory {
 public:
  // Forgets every edit (a new R-peak run).
  void Clear();

  // DodajNovega / ZbrisiNajblizjega on `list`, noted when they change it.
  bool Add(RRList& list, double x_s);
  bool Delete(RRList& list, double d_s, const ShownRange& shown = {});

  // Takes back the last edit still noted; false when there is none.
  bool Undo(RRList& list);
  bool CanUndo() const { return !edits_.empty(); }

  // The edits in force, in order: replayed on the detected list by
  // ApplyBeatEdits they give the edited list.
  std::span<const BeatEdit> Edits() const { return edits_; }

 private:
  // What one edit changed: the peak at `index` (added or removed) and the RR
  // of the peak after it before the edit.
  struct Change {
    size_t index = 0;
    double time_s = 0;
    float rr_ms = 0;
    float next_rr_ms = 0;
  };
  std::vector<BeatEdit> edits_;
  std::vector<Change> changes_;
};

}  // namespace vx::beatforge
