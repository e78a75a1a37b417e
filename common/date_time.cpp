/*
 * Formats seconds since 1970 as local date or time text through strftime, using each platform's
 * reentrant localtime form.
 */
#include "common/date_time.h"

#include <ctime>

namespace vx {
namespace {

std::string Format(int64_t unix_seconds, const char* pattern) {
  const std::time_t time = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &time);
#else
  localtime_r(&time, &local);
#endif
  // Both patterns give short text for four-digit years, well inside 32 bytes.
  char buffer[32];
  std::strftime(buffer, sizeof buffer, pattern, &local);
  return buffer;
}

}  // namespace

std::string LocalDateText(int64_t unix_seconds) { return Format(unix_seconds, "%Y-%m-%d"); }
std::string LocalTimeText(int64_t unix_seconds) { return Format(unix_seconds, "%H:%M:%S"); }

}  // namespace vx
