/*
 * Carries out the main charts' navigation on a BeatSeriesStore: typed zoom, zoom between markers,
 * unzoom, paging, and the bookkeeping after each redraw. A zoom sets the shown range
 * (ViewTmin/ViewTmax and ViewFirstSample/ViewLastSample) and the analysis window (Tmin/Tmax)
 * together. It then clips the sample indices to the record and calls ComputeRedrawWindow to
 * recompute the window's sample indices. ShowPage moves only the shown range; AfterChartsRedraw
 * copies that range into the window while zoomed or paging.
 */
#include "varlab/store/navigation.h"

#include <algorithm>
#include <cmath>

namespace vx::varlab {
namespace {

// With no samples the last index is 0, not -1, so the clamps below always have a valid range.
int32_t LastIndex(const BeatSeriesStore& s) { return std::max(s.SampleCount - 1, 0); }

// The shown sample range clipped to the record, first <= last.
void ClipViewIndices(BeatSeriesStore& s) {
  s.ViewFirstSample = std::clamp(s.ViewFirstSample, 0, LastIndex(s));
  // The lower bound is the new first index, which keeps last >= first.
  s.ViewLastSample = std::clamp(s.ViewLastSample, s.ViewFirstSample, LastIndex(s));
}

}  // namespace

std::optional<std::string> CheckSetZoom(double minimum_s, double maximum_s, double record_duration_s) {
  // Equal ends count as inverted, because such a range has no width.
  if (minimum_s >= maximum_s) return kZoomInverted;
  if (minimum_s < 0 || maximum_s < 0 || minimum_s > record_duration_s || maximum_s > record_duration_s)
    return kZoomOutside;
  return std::nullopt;
}

void ApplySetZoom(BeatSeriesStore& s, double minimum_s, double maximum_s) {
  s.Zoomed = true;
  s.Paging = false;
  s.ViewTmin = s.Tmin = minimum_s;
  s.ViewTmax = s.Tmax = maximum_s;
  // The sample number is round(t / step) and the index is one less, floored at 0. Example: 10 s at
  // 0.1 s gives 100, so the index is 99.
  s.ViewFirstSample = std::max(0, static_cast<int32_t>(std::nearbyint(minimum_s / s.SampleStep)) - 1);
  // This can reach past the record end; ClipViewIndices brings it back.
  s.ViewLastSample = static_cast<int32_t>(std::nearbyint(maximum_s / s.SampleStep)) - 1;
  ClipViewIndices(s);
  ComputeRedrawWindow(s);
}

bool ZoomToMarkers(BeatSeriesStore& s, int32_t q1, int32_t q2) {
  // Nothing in the store is touched before this return.
  if (q1 == q2) return false;
  if (q1 > q2) std::swap(q1, q2);
  s.Zoomed = true;
  s.Paging = false;
  // The times come from the marker sample numbers and are not clipped, so a marker past the record
  // end keeps its time.
  s.ViewTmin = s.Tmin = q1 * s.SampleStep;
  s.ViewTmax = s.Tmax = q2 * s.SampleStep;
  s.ViewFirstSample = q1 - 1;
  s.ViewLastSample = q2 - 1;
  ClipViewIndices(s);
  ComputeRedrawWindow(s);
  return true;
}

void Unzoom(BeatSeriesStore& s) { ResetWindowToRecord(s); }

int32_t PointsPerPage(int32_t tseg_s, double sample_step_s) {
  // The result is rounded to the nearest point and is at least 1: 60 s at 0.1 s gives 600, and 1 s
  // at 0.5 s gives 2.
  return std::max(1, static_cast<int32_t>(std::lround(tseg_s / sample_step_s)));
}

int PageCount(int32_t sample_count, int32_t points_per_page) {
  // Degenerate input gives one page, so a page number of 1 is always valid.
  if (points_per_page <= 0 || sample_count <= 0) return 1;
  // Ceiling division: 1500 samples at 600 per page give 3 pages, and 1200 give 2.
  return static_cast<int>((sample_count + points_per_page - 1) / points_per_page);
}

int PageAfter(PageCommand command, int page, int page_count) {
  // The floor at one page keeps the clamp below from getting an empty range.
  page_count = std::max(page_count, 1);
  switch (command) {
    case PageCommand::kFirst: page = 1; break;
    case PageCommand::kPrevious: page -= 1; break;
    case PageCommand::kNext: page += 1; break;
    case PageCommand::kLast: page = page_count; break;
  }
  // Next on the last page and Previous on page 1 stay where they are.
  return std::clamp(page, 1, page_count);
}

std::string PageLabelText(int page, int page_count) { return std::to_string(page) + "/" + std::to_string(page_count); }

void ShowPage(BeatSeriesStore& s, int32_t points_per_page, int page) {
  page = std::clamp(page, 1, PageCount(s.SampleCount, points_per_page));
  s.ViewFirstSample = (page - 1) * points_per_page;
  // Page 2 at 600 points and 0.1 s starts at index 600 and 60 s.
  s.ViewTmin = s.ViewFirstSample * s.SampleStep;
  s.ViewLastSample = s.ViewFirstSample + points_per_page - 1;
  // The page end time adds Tseg and may pass the record end; only the indices are clipped.
  s.ViewTmax = s.ViewTmin + s.Tseg;
  ClipViewIndices(s);
}

std::vector<double> SegmentLineTimes(double tmin_s, double tmax_s, int32_t tseg_s) {
  std::vector<double> times;
  if (tseg_s <= 0 || tmax_s <= tmin_s) return times;
  // The first multiple greater than tmin, never below j = 1.
  long long j = std::max(1LL, static_cast<long long>(std::floor(tmin_s / tseg_s)) + 1);
  for (; static_cast<double>(j) * tseg_s <= tmax_s; ++j) times.push_back(static_cast<double>(j) * tseg_s);
  return times;
}

bool SegmentedStatisticsOffered(double view_tmin_s, double view_tmax_s, int32_t tseg_s, int segment_count) {
  // Example: 0 to 120 s with 60 s segments and a count of 2 is offered; 1 to 121 s holds only one
  // whole segment and is not.
  return view_tmax_s - view_tmin_s >= 2.0 * tseg_s && segment_count != 1;
}

void AfterChartsRedraw(BeatSeriesStore& s, int32_t points_per_page, int page) {
  // The shown range moves to the page first, so the copy below takes the page.
  if (s.Paging) ShowPage(s, points_per_page, page);
  // What the charts show is the analysis window, also while paging.
  if (s.Zoomed || s.Paging) {
    s.Tmin = s.ViewTmin;
    s.Tmax = s.ViewTmax;
  }
  ComputeRedrawWindow(s);
}

std::optional<std::string> CheckYAxisScale(bool automatic, long long minimum, long long maximum) {
  // An automatic scale skips the check; with a manual scale, equal limits are refused as well.
  if (!automatic && minimum >= maximum) return kYScaleInverted;
  return std::nullopt;
}

}  // namespace vx::varlab
