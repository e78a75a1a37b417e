#pragma once
// Conversion of a beat list of another system into a BRH beat file.
//
// Every data line after the header gives at most one beat. The R-R interval
// comes from one column in one of three forms (ECG data format):
//   R-R intervals (ms, times the gain), heart rate (bpm, 60000 / HR) or a
//   running time (ms, times the gain; the first line only sets the start).
// R-R intervals are capped at 3000 ms after the conversion, so that a tiny
// heart rate cannot yield an interval of a minute. A beat whose interval
// truncates to 0 ms is skipped: it has no place on the time axis. Intervals
// are truncated after rounding to the microsecond, so that 0.29 s times a
// gain of 1000 gives 290 ms and not 289. The BRH
// time column is the running sum of the intervals written.
//
// Lines whose R-R, SBP or DBP field (or MBP field, when MBP comes from a
// column) does not convert are skipped: heading rows, repeated block headers
// and marker-only lines of real exports. A heart rate of 0 and a running time
// that goes back are refused with the file, line and column.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

inline constexpr double kMaxImportedRriMs = 3000;
inline constexpr int kMaxImportedMarkers = 100;

enum class RriForm { kRrIntervals = 0, kHeartRate = 1, kRunningTime = 2 };

struct ConversionLayout {
  int offset = 0;  // header lines skipped
  char separator = ' ';
  bool unquote = false;                                // CSV: "," -> ";" and quotes removed first
  bool clock_times = false;                            // running time may be "h:m:s[ AM|PM]"
  bool write_on_change = false;                        // PowerLab: a beat only when the R-R text changes
  bool integer_output = false;                         // Text: time and R-R as whole numbers
  int rri_column = 1, sbp_column = 2, dbp_column = 4;  // 1-based
  int mbp_column = 0;                                  // 0: MBP = DBP + (SBP - DBP) / 3
  int markers_column = 0;                              // 0: no markers
  double gain = 1;
  RriForm form = RriForm::kRrIntervals;
  // Shown when not one beat could be read.
  std::string incompatible_message;
};

struct ConversionResult {
  int64_t beats = 0;
  std::vector<EventMarker> markers;  // at most kMaxImportedMarkers
  bool too_many_markers = false;     // more were found: all dropped
  std::string start_time;            // "h:m:s" of a running-time column, else ""
};

// Percent done (0..100), estimated from the file size and the first data line.
using ConversionProgress = std::function<void(int percent)>;

// Writes `target` (through a temporary file beside it, so a refusal leaves an
// older file of that name as it was) and, when markers were read, its EMA
// file; an older EMA file of the target is removed otherwise. Throws VxError
// with the user's message.
ConversionResult ConvertBeatList(const std::filesystem::path& source, const ConversionLayout& layout,
                                 const std::filesystem::path& target, const ConversionProgress& progress = {});

// The step from one running time to the next (ms); clock times that pass
// midnight go on into the next day.
double RunningTimeStepMs(double previous_ms, double ms, bool clock);

// "The file NAME, line N, column C: REASON"
std::string ImportRefusal(const std::filesystem::path& source, int64_t line, int column, const std::string& reason);

}  // namespace vx::varlab
