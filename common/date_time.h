#pragma once
// Dates and times of files as the programs show them: local time, ISO order.
#include <cstdint>
#include <string>

namespace vx {

// "2026-12-13" and "14:05:32" of a time in seconds since 1970 (UTC), in local time.
std::string LocalDateText(int64_t unix_seconds);
std::string LocalTimeText(int64_t unix_seconds);

}  // namespace vx
