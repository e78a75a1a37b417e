/*
 * Moves the common settings row between the file, the main window's view state and the blood
 * pressure channel choice. Reading checks each entry and falls back to defaults; writing stores
 * the view state back unchecked, so the next read applies the same checks again.
 */
#include "varlab/settings/common_settings.h"

namespace vx::varlab {

void CommonSettings::AssignFromFile(const SettingsRow& row) {
  row_ = row;
  // Clearing after the copy means every file load starts that switch at 0, whatever the file held.
  row_[kCommonClearedOnRead] = 0;
}

MainViewState ReadMainViewState(const CommonSettings& common) {
  MainViewState view;
  view.segments_shown = common[kCommonSegmentsShown] == 1;
  view.cross_hair = common[kCommonCrossHorizontal] == 1;
  view.grid = common[kCommonGridShown] != 0;
  const int32_t tseg = common[kCommonTseg];
  view.tseg = tseg >= kMinTseg && tseg <= kMaxTseg ? tseg : kDefaultTseg;
  auto axis = [&common](int min_entry, int max_entry, int automatic_entry, bool& automatic, int& min, int& max) {
    const int32_t low = common[min_entry], high = common[max_entry];
    // Unusable limits leave min and max at the struct defaults (400..1400 or 40..200) and force
    // the automatic axis; for example, RRI 1400..400 fails low < high. Usable limits are kept even
    // while the automatic flag is set.
    const bool usable = low >= kAxisLimitMin && high <= kAxisLimitMax && low < high;
    automatic = common[automatic_entry] != 0 || !usable;
    if (usable) min = low, max = high;
  };
  axis(kCommonRriAxisMin, kCommonRriAxisMax, kCommonRriAxisAutomatic, view.rri_automatic, view.rri_min, view.rri_max);
  axis(kCommonPressureAxisMin, kCommonPressureAxisMax, kCommonPressureAxisAutomatic, view.bp_automatic, view.bp_min,
       view.bp_max);
  return view;
}

void WriteMainViewState(CommonSettings& common, const MainViewState& view) {
  common[kCommonSegmentsShown] = view.segments_shown ? 1 : 0;
  common[kCommonCrossHorizontal] = view.cross_hair ? 1 : 0;
  common[kCommonGridShown] = view.grid ? 1 : 0;
  common[kCommonTseg] = view.tseg;
  common[kCommonRriAxisAutomatic] = view.rri_automatic ? 1 : 0;
  common[kCommonRriAxisMin] = view.rri_min;
  common[kCommonRriAxisMax] = view.rri_max;
  common[kCommonPressureAxisAutomatic] = view.bp_automatic ? 1 : 0;
  common[kCommonPressureAxisMin] = view.bp_min;
  common[kCommonPressureAxisMax] = view.bp_max;
}

int CommonSettings::BPChannel() const {
  const int32_t channel = row_[kCommonBPChannel];
  return channel >= kFirstBPChannel && channel <= kLastBPChannel ? channel : kFirstBPChannel;
}

}  // namespace vx::varlab
