// Text, MS-Excel CSV and Grass Gamma writers. Text: header lines, then one
// line per sample with all channels blank-separated (ECG in uV, BP in mmHg);
// CSV: ';'-separated with decimal commas; Grass: the BP text file after an
// "mmhg" line and the R-peak interval file beside it.
#include <cmath>

#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {
namespace {

// Produces one line per frame with the channels in order, ECG multiplied by 1000 and everything
// with three decimals. A frame of 1.5 mV and 120 mmHg starts "1500.000 120.000", or
// "1500,000;120,000" with `decimal_comma`.
std::vector<std::string> SampleLines(const SyntheticRecording& rec, std::string_view separator, bool decimal_comma) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(rec.Frames()));
  for (int64_t k = 0; k < rec.Frames(); ++k) {
    std::string line;
    for (size_t c = 0; c < rec.channels.size(); ++c) {
      const bool ecg = static_cast<int>(c) == rec.ecg_channel - 1;
      std::string value = FormatFixed(ecg ? rec.channels[c][k] * 1000.0 : rec.channels[c][k], 3);
      if (decimal_comma) value = ReplaceChar(value, '.', ',');
      // The separator goes only between values, never before the first one.
      if (c) line += separator;
      line += value;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// `offset` is the number of lines before the first sample that the reader must skip.
WrittenRecording DescribeDelimitedReadBack(RecordingFormat format, const SyntheticRecording& rec,
                                           const std::filesystem::path& path, int offset) {
  WrittenRecording written = DescribeReadBack(format, path, rec, 1.0, 0.6);
  written.read_back.offset = offset;
  return written;
}

}  // namespace

WrittenRecording WriteText(const SyntheticRecording& rec, const std::filesystem::path& path, int header_lines) {
  std::vector<std::string> lines;
  // With `header_lines` 0 the file starts directly with samples, and the offset is then 0.
  for (int i = 0; i < header_lines; ++i) lines.push_back("Synthetic recording, header line " + std::to_string(i + 1));
  auto samples = SampleLines(rec, " ", false);
  lines.insert(lines.end(), samples.begin(), samples.end());
  WriteTextLines(path, lines);
  return DescribeDelimitedReadBack(RecordingFormat::kText, rec, path, header_lines);
}

WrittenRecording WriteCsv(const SyntheticRecording& rec, const std::filesystem::path& path) {
  // The header always names four columns, whatever the channel count. The offset of 1 skips it.
  std::vector<std::string> lines = {"ECG;BP;AUX1;AUX2"};
  auto samples = SampleLines(rec, ";", true);
  lines.insert(lines.end(), samples.begin(), samples.end());
  WriteTextLines(path, lines);
  return DescribeDelimitedReadBack(RecordingFormat::kCsv, rec, path, 1);
}

WrittenRecording WriteGrass(const SyntheticRecording& rec, const std::filesystem::path& path) {
  // The Grass file holds only the BP channel, with two decimals, after these five lines.
  std::vector<std::string> bp = {"[Version]", "Gamma=4.3", "[Channel]", "SampleRate=" + FloatToStr(rec.fs_hz), "mmhg"};
  for (double value : rec.Bp()) bp.push_back(FormatFixed(value, 2));
  WriteTextLines(path, bp);

  // `back()` needs at least one R peak in the recording.
  const double last_peak_s = rec.r_peak_s.back();
  std::vector<std::string> rri = {"[Version]",
                                  "DateCreated=13.12.2026",
                                  "SourceFile=" + PathToUtf8(path.filename()),
                                  "SampleRate=" + FloatToStr(rec.fs_hz),
                                  "LastPeak=" + FormatFixed(last_peak_s, 3),
                                  "Epoch\tTime\tRRI"};
  // Writes one line per interval, starting at the second peak. Peaks at 0.8 s and 1.6 s give
  // "1\t1.600\t800", where 800 is the interval in whole milliseconds.
  for (size_t i = 1; i < rec.r_peak_s.size(); ++i) {
    const double rr_ms = (rec.r_peak_s[i] - rec.r_peak_s[i - 1]) * 1000.0;
    rri.push_back(std::to_string(i) + "\t" + FormatFixed(rec.r_peak_s[i], 3) + "\t" + FormatFixed(rr_ms, 0));
  }
  auto rri_path = path;
  // The interval file shares the BP file's stem.
  rri_path.replace_extension(".rri");
  WriteTextLines(rri_path, rri);

  WrittenRecording written = DescribeReadBack(RecordingFormat::kGrassGamma, path, rec, 1.0, 0.6);
  // The ECG reaches the reader only as the RR list, so no ECG channel is expected back.
  written.writes_ecg = false;
  return written;
}

}  // namespace vx::recgen
