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
