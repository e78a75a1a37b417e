#pragma once
// The common settings: 250 integers of view state (axis limits, time segment
// length, switches) shared by the main window and every analysis window. The
// windows read them when they apply their appearance and write them when the
// user changes a view setting; entries no window uses travel unchanged from
// the file and back.
#include <filesystem>

#include "varlab/settings/settings_row.h"

namespace vx::varlab {

// Entries of the main window.
inline constexpr int kCommonSegmentsShown = 1;
inline constexpr int kCommonCrossHorizontal = 2;
inline constexpr int kCommonRriAxisMin = 3;
inline constexpr int kCommonRriAxisMax = 4;
inline constexpr int kCommonTseg = 5;
inline constexpr int kCommonRriAxisAutomatic = 8;
inline constexpr int kCommonGridShown = 85;
inline constexpr int kCommonPressureAxisMin = 100;
inline constexpr int kCommonPressureAxisMax = 101;
inline constexpr int kCommonPressureAxisAutomatic = 102;
// Shared by the analysis windows.
inline constexpr int kCommonBPChannel = 106;
// A switch of Segmented Statistics that starts every run off.
inline constexpr int kCommonClearedOnRead = 47;

// `BPChannel` values.
inline constexpr int kFirstBPChannel = 1;  // SBP
inline constexpr int kLastBPChannel = 4;   // PP

// The main window's view state held in the common settings.
struct MainViewState {
  bool segments_shown = false;
  bool cross_hair = false;  // the horizontal line of the cursor
  bool rri_automatic = true;
  int rri_min = 400, rri_max = 1400;  // ms
  bool bp_automatic = true;
  int bp_min = 40, bp_max = 200;  // mmHg
  int tseg = 60;                  // s
  bool grid = true;
};

inline constexpr int kMinTseg = 1, kMaxTseg = 10000, kDefaultTseg = 60;
inline constexpr int kAxisLimitMin = 0, kAxisLimitMax = 10000;

class CommonSettings;

// Unusable values give safe ones: a Tseg outside 1..10 000 gives 60 s, axis
// limits outside 0..10 000 or not min < max give the automatic axis with the
// default limits.
MainViewState ReadMainViewState(const CommonSettings& common);
// Written when the user changes a view setting, so that it lasts.
void WriteMainViewState(CommonSettings& common, const MainViewState& view);

class CommonSettings {
 public:
  int32_t operator[](int entry) const { return row_[entry]; }
  int32_t& operator[](int entry) { return row_[entry]; }
  const SettingsRow& Row() const { return row_; }

  // Takes a row as read from the file: entry 47 is cleared after every read.
  void AssignFromFile(const SettingsRow& row);

  // `BPChannel` from entry 106; a value outside 1..4 gives SBP.
  int BPChannel() const;

 private:
  SettingsRow row_;
};

}  // namespace vx::varlab
