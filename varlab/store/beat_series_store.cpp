/*
 * Derives the analysis window in the store's two index spaces. ResetWindowToRecord spans the whole
 * record and calls ComputeRedrawWindow to get the sample range. FindWindowBeats then maps the
 * window times onto the beat list. It reads WinLastSample, so it must run after
 * ComputeRedrawWindow.
 */
#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

BeatSeriesStore::BeatSeriesStore()
    : BeatTime(kStoreCapacity),
      BeatRRI(kStoreCapacity),
      BeatSBP(kStoreCapacity),
      BeatMBP(kStoreCapacity),
      BeatDBP(kStoreCapacity),
      BeatPP(kStoreCapacity),
      SampRRI(kStoreCapacity),
      SampSBP(kStoreCapacity),
      SampMBP(kStoreCapacity),
      SampDBP(kStoreCapacity),
      SampPP(kStoreCapacity) {}

void FindWindowBeats(BeatSeriesStore& s) {
  // Beat times are float32 but compared in float64, as the window limits are.
  const bool to_end = s.Tmax >= s.RecordDuration;
  // The upper limit is the last beat's time when the window reaches the record end. Otherwise it
  // is the end time of the last window sample: sample 24 at a step of 0.1 gives 2.5 s.
  const double upper =
      to_end ? static_cast<double>(s.BeatTime[s.LastBeat < 0 ? 0 : s.LastBeat]) : (s.WinLastSample + 1) * s.SampleStep;
  bool first_found = false;
  bool last_found = false;
  int32_t count = -1;
  for (int32_t i = 0; i <= s.LastBeat; ++i) {
    const double t = s.BeatTime[i];
    if (!first_found && t >= s.Tmin) {
      s.WinFirstBeat = i;
      first_found = true;
    }
    if (!last_found && t >= upper) {
      // The first beat at or past the upper limit ends the window one index earlier. A beat
      // exactly on the limit is therefore counted but is not the last index.
      s.WinLastBeat = i - 1;
      last_found = true;
    }
    if (t >= s.Tmin && t <= upper) ++count;
  }
  if (to_end) s.WinLastBeat = s.LastBeat;
  s.WinBeatCount = count + 1;
}

void ComputeRedrawWindow(BeatSeriesStore& s) {
  s.WinFirstSample = s.ViewFirstSample;
  if (s.Tmax >= s.RecordDuration) {
    s.WinLastSample = s.SampleCount - 1;
    s.WinSampleCount = s.SampleCount - s.ViewFirstSample;
    s.WinEnd = s.RecordDuration;
  } else {
    s.WinLastSample = s.ViewLastSample;
    s.WinSampleCount = s.ViewLastSample - s.ViewFirstSample + 1;
    s.WinEnd = s.Tmax;
  }
}

void ResetWindowToRecord(BeatSeriesStore& s) {
  s.RecordDuration = s.SampleCount * s.SampleStep;
  s.Tmin = s.ViewTmin = 0;
  s.Tmax = s.ViewTmax = s.RecordDuration;
  s.ViewFirstSample = 0;
  s.ViewLastSample = s.SampleCount - 1;
  s.Zoomed = false;
  s.Paging = false;
  ComputeRedrawWindow(s);
}

}  // namespace vx::varlab
