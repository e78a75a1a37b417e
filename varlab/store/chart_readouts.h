#pragma once
// What the main charts read out under the mouse: the values of the sample at
// a time, the marker and difference read-outs, and the event marker in effect
// at a time (the marker bar). Times in s, RRI in ms, pressures in mmHg.
#include <string>
#include <vector>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

inline constexpr const char* kEventMarkerListHeading = "Time (s)  -  Text";

struct ChartReadout {
  int32_t q = 0;      // sample number (1-based); 0 when cleared
  double time_s = 0;  // q * SampleStep
  float rri = 0, sbp = 0, mbp = 0, dbp = 0, pp = 0;
};

// The sample plotted at round(x / SampleStep) * SampleStep; all values 0 at
// or beyond the record end and before the first sample.
ChartReadout ReadoutAt(const BeatSeriesStore& store, double x_s);

struct ReadoutTexts {
  std::string time, rri, sbp, mbp, dbp, pp;
};
// RRI without decimals, pressures with 1; the time with 1 decimal, the grid
// step of the series.
ReadoutTexts FormatReadout(const ChartReadout& readout);
// Marker 2 - marker 1; the time difference (q2 - q1) * SampleStep with 3 decimals.
ReadoutTexts FormatDifference(const ChartReadout& marker1, const ChartReadout& marker2, double sample_step_s);
// Every read-out "0", as a cleared marker shows it.
ReadoutTexts ClearedReadout();

// The event marker (1-based) in effect at time t; 0 without markers. When the
// first marker's text begins with "AFT" the nearest marker is in effect (the
// change-over lies half-way between two markers), otherwise the latest marker
// at or before t; before the first change-over it is marker 1.
int EventMarkerInEffect(const std::vector<EventMarker>& markers, double t_s);

struct MarkerBarTexts {
  std::string number, time, text;  // "k/count", time with 1 decimal, the marker text
};
MarkerBarTexts MarkerBarTextsAt(const std::vector<EventMarker>& markers, double t_s);

// One line of the List of Event Markers: two blanks, the time with 1 decimal,
// a TAB, " - ", the text.
std::string EventMarkerListLine(const EventMarker& marker);

}  // namespace vx::varlab
