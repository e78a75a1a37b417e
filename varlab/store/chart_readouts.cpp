/*
 * Maps a chart time onto the store's resampled values and onto the strings the read-outs show, and
 * finds the event marker that governs a time. ReadoutAt rounds the time to the sample grid. The
 * Format functions only format, and MarkerBarTextsAt builds its texts on EventMarkerInEffect.
 */
#include "varlab/store/chart_readouts.h"

#include <cmath>

#include "common/number_format.h"

namespace vx::varlab {

ChartReadout ReadoutAt(const BeatSeriesStore& s, double x_s) {
  ChartReadout r;
  if (s.SampleStep <= 0) return r;
  r.q = static_cast<int32_t>(std::lround(x_s / s.SampleStep));
  r.time_s = r.q * s.SampleStep;
  // Sample q sits at q · SampleStep and is stored at index q - 1: x = 2.46 s at a step of 0.1
  // rounds to q = 25, time 2.5 s, index 24.
  const int32_t index = r.q - 1;
  if (x_s >= s.RecordDuration || index < 0 || index >= s.SampleCount) return r;
  const auto i = static_cast<size_t>(index);
  r.rri = s.SampRRI[i];
  r.sbp = s.SampSBP[i];
  r.mbp = s.SampMBP[i];
  r.dbp = s.SampDBP[i];
  r.pp = s.SampPP[i];
  return r;
}

ReadoutTexts FormatReadout(const ChartReadout& r) {
  return {FormatFixed(r.time_s, 1), FormatFixed(r.rri, 0), FormatFixed(r.sbp, 1),
          FormatFixed(r.mbp, 1),    FormatFixed(r.dbp, 1), FormatFixed(r.pp, 1)};
}

ReadoutTexts FormatDifference(const ChartReadout& m1, const ChartReadout& m2, double sample_step_s) {
  return {FormatFixed((m2.q - m1.q) * sample_step_s, 3), FormatFixed(double{m2.rri} - m1.rri, 0),
          FormatFixed(double{m2.sbp} - m1.sbp, 1),       FormatFixed(double{m2.mbp} - m1.mbp, 1),
          FormatFixed(double{m2.dbp} - m1.dbp, 1),       FormatFixed(double{m2.pp} - m1.pp, 1)};
}

ReadoutTexts ClearedReadout() { return {"0", "0", "0", "0", "0", "0"}; }

int EventMarkerInEffect(const std::vector<EventMarker>& markers, double t_s) {
  if (markers.empty()) return 0;
  // r = 2 puts the change-over half-way between two markers, and r = 1 puts it at the later marker
  // itself. For markers at 10 and 20 s the switch comes at 15 s or 20 s.
  const double r = markers.front().text.starts_with("AFT") ? 2.0 : 1.0;
  int in_effect = 1;
  for (size_t k = 1; k < markers.size(); ++k) {
    const double change_over = markers[k - 1].time_s + (markers[k].time_s - markers[k - 1].time_s) / r;
    // The last change-over at or before t sets the result; this yields the latest or nearest
    // marker only when the markers are in time order.
    if (t_s >= change_over) in_effect = static_cast<int>(k) + 1;
  }
  return in_effect;
}

MarkerBarTexts MarkerBarTextsAt(const std::vector<EventMarker>& markers, double t_s) {
  const int k = EventMarkerInEffect(markers, t_s);
  if (k == 0) return {};
  const EventMarker& marker = markers[static_cast<size_t>(k - 1)];
  return {std::to_string(k) + "/" + std::to_string(markers.size()), FormatFixed(marker.time_s, 1), marker.text};
}

std::string EventMarkerListLine(const EventMarker& marker) {
  return "  " + FormatFixed(marker.time_s, 1) + "\t - " + marker.text;
}

}  // namespace vx::varlab
