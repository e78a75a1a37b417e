#pragma once
// Changes of the shown range and the analysis window that the main charts'
// commands make; the windows only draw the outcome.
#include <optional>
#include <string>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

inline constexpr const char* kZoomInverted = "Invalid ZOOM entry!   (Tmax < Tmin)";
inline constexpr const char* kZoomOutside = "Invalid ZOOM entry!   (entry<Tmin or entry>Tmax)";

// The error text of a typed zoom range, or nullopt when it is valid.
std::optional<std::string> CheckSetZoom(double minimum_s, double maximum_s, double record_duration_s);

// A valid typed zoom: zoomed on, the window and the shown range set to
// [minimum, maximum], the sample range from the times, then the window's
// sample indices recomputed.
void ApplySetZoom(BeatSeriesStore& store, double minimum_s, double maximum_s);

// Back to the whole record.
void Unzoom(BeatSeriesStore& store);

}  // namespace vx::varlab
