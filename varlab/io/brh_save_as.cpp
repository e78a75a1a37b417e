/*
 * Reads the whole source file into memory before opening the target, which is why `target` may be
 * the same path as `source`. Each line's time is rounded to a whole second and turned into a
 * sample position. Only lines whose position, counted from the first line's, falls inside the
 * window are written, each with its five columns reformatted. Blank lines are skipped, and any
 * other bad line stops the save with its line number.
 */
#include "varlab/io/brh_save_as.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "varlab/io/brh_line.h"

namespace vx::varlab {

int64_t SaveWindowAsBrh(const std::filesystem::path& source, const std::filesystem::path& target,
                        const SaveAsWindow& window) {
  TextLineReader reader(source);
  if (!reader.IsOpen()) throw VxError("Cannot open the file " + PathToUtf8(source) + ".");
  std::vector<BrhLine> lines;
  std::string text;
  while (reader.ReadLine(text, size_t{64} * 1024)) {
    const BrhLineParse parse = ParseBrhLine(text);
    if (parse.status == BrhLineStatus::kBlank) continue;
    if (parse.status != BrhLineStatus::kOk) throw VxError(BrhLineError(parse, reader.LineNumber()));
    lines.push_back(parse.line);
  }

  // For example, a step of 0.1 s gives 10 samples per second, so a beat at 12 400 ms rounds to
  // second 12 and lies at position 120.
  const long long samples_per_second = std::llround(1.0 / window.sample_step_s);
  auto position = [&](const BrhLine& line) {
    return static_cast<long long>(std::nearbyint(line.time_ms / 1000.0)) * samples_per_second;
  };
  // A window that reaches the first or last sample turns off that bound, so lines past the ends of
  // the grid are still written.
  const bool from_start = window.first_sample <= 0;
  const bool to_end = window.last_sample >= window.sample_count - 1;
  // Positions are measured from the first line's position, so a file whose first beat is at 5 s
  // puts that beat at window sample 0.
  const long long p0 = lines.empty() ? 0 : position(lines.front());

  TextFileWriter writer(target);
  int64_t written = 0;
  for (const auto& line : lines) {
    const long long p = position(line);
    if (!from_start && p < p0 + window.first_sample) continue;
    if (!to_end && p > p0 + window.last_sample) continue;
    // A whole R-R value such as 800 is written as "800", while 800.5 keeps its decimal digits.
    const std::string rri =
        line.rri_ms == std::trunc(line.rri_ms) ? FormatFixed(line.rri_ms, 0) : FloatToStr(line.rri_ms);
    writer.WriteLine(FormatFixed(line.time_ms, 3) + " " + rri + " " + FormatFixed(line.sbp, 3) + " " +
                     FormatFixed(line.mbp, 3) + " " + FormatFixed(line.dbp, 3));
    ++written;
  }
  writer.Close();
  return written;
}

}  // namespace vx::varlab
