#pragma once
// Changes of the shown range and the analysis window that the main charts'
// commands make (typed zoom, zoom between the two mouse markers, unzoom,
// paging by time segments), the redraw bookkeeping that follows each chart
// draw, and the checks of the navigation dialogs. The windows only draw the
// outcome. Times in s, sample numbers as the charts count them: sample
// number q (1-based) sits at q * SampleStep and is store index q - 1.
#include <optional>
#include <string>
#include <vector>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

inline constexpr const char* kZoomInverted = "Invalid ZOOM entry!   (Tmax < Tmin)";
inline constexpr const char* kZoomOutside = "Invalid ZOOM entry!   (entry<Tmin or entry>Tmax)";
inline constexpr const char* kZoomHint =
    "Zoom in 3 steps:\r\n\r\n1. Fix left marker with left mouse button.\r\n"
    "2. Fix right marker with right mouse button.\r\n3. Click the Zoom icon.";
inline constexpr const char* kInvalidMinimum = "Invalid MINIMUM entry!";
inline constexpr const char* kInvalidMaximum = "Invalid MAXIMUM entry!";
inline constexpr const char* kInvalidEntry = "Invalid entry!";
inline constexpr const char* kYScaleInverted = "Invalid Y SCALE entry!   (max<min)";
inline constexpr const char* kNoEventMarkers = "No Event Markers in this file!";

// Whole-number ranges of the dialog fields.
struct FieldRange {
  long long minimum, maximum;
  bool Contains(long long value) const { return value >= minimum && value <= maximum; }
};
inline constexpr FieldRange kZoomMinimumField{0, 1'000'000};   // s
inline constexpr FieldRange kZoomMaximumField{1, 10'000'000};  // s
inline constexpr FieldRange kTsegField{1, 10'000};             // s
inline constexpr FieldRange kYScaleMinimumField{0, 10'000};    // ms or mmHg
inline constexpr FieldRange kYScaleMaximumField{1, 10'000};    // ms or mmHg

// The error text of a typed zoom range, or nullopt when it is valid.
std::optional<std::string> CheckSetZoom(double minimum_s, double maximum_s, double record_duration_s);

// A valid typed zoom: zoomed on, paging off, the window and the shown range
// set to [minimum, maximum], the sample range from the times, then the
// window's sample indices recomputed.
void ApplySetZoom(BeatSeriesStore& store, double minimum_s, double maximum_s);

// Zoom between the two mouse markers (sample numbers q1, q2, either order).
// False, with nothing changed, when the two lie on the same sample: such a
// range has no width to show. Indices are clipped to the record; the times
// stay those of the markers.
bool ZoomToMarkers(BeatSeriesStore& store, int32_t q1, int32_t q2);

// Back to the whole record, paging off.
void Unzoom(BeatSeriesStore& store);

// Paging: pages of Tseg seconds counted from time 0.
int32_t PointsPerPage(int32_t tseg_s, double sample_step_s);
// At least one page, also for a record shorter than one page.
int PageCount(int32_t sample_count, int32_t points_per_page);
enum class PageCommand { kFirst, kPrevious, kNext, kLast };
// The page a command leads to; it never leaves [1, page_count].
int PageAfter(PageCommand command, int page, int page_count);
// "page/count" as the page label shows it.
std::string PageLabelText(int page, int page_count);

// Shows page `page` (1-based): the shown range and the analysis window
// become the page (the last page may reach past the record end; its indices
// are clipped to the record).
void ShowPage(BeatSeriesStore& store, int32_t points_per_page, int page);

// Times of the time segment lines: every j * Tseg (j >= 1) greater than tmin
// and not greater than tmax.
std::vector<double> SegmentLineTimes(double tmin_s, double tmax_s, int32_t tseg_s);

// Segmented Statistics is offered only for a shown range of at least two
// segments that does not hold exactly one whole segment; `segment_count` is
// the number of whole segments of the range (from CountTimeSegments).
bool SegmentedStatisticsOffered(double view_tmin_s, double view_tmax_s, int32_t tseg_s, int segment_count);

// The bookkeeping of every redraw of the main charts: while paging the shown
// range follows the page; while zoomed or paging the analysis window follows
// the shown range; then the window's sample indices are recomputed.
void AfterChartsRedraw(BeatSeriesStore& store, int32_t points_per_page, int page);

// Y axis limits of one chart: nullopt when valid (or automatic).
std::optional<std::string> CheckYAxisScale(bool automatic, long long minimum, long long maximum);

}  // namespace vx::varlab
