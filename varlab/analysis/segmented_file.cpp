/*
 * Writes the Segmented Statistics results file as text lines from a StatResults and an optional
 * completed t-test. The file covers RRI and the one BP channel chosen by info.bp_channel. It first
 * gives each series' SDANN, SDNN Index and t-test block, then each series' table of segment rows.
 * AlignedNumber, also used by the histogram file, writes absent values as right-aligned
 * unavailable text so the columns keep their layout.
 */
#include "varlab/analysis/segmented_file.h"

#include "common/number_format.h"
#include "varlab/analysis/statistics_file.h"
#include "varlab/spectral/spectral_texts.h"

namespace vx::varlab {
namespace {

constexpr const char* kBlankLine = "  ";
constexpr const char* kSegmentHeader = " No.    time       mean      Std.Dev.    Std.Err.  95% Conf.I. 99% Conf.I.";

// The t value shown is t_rri for series 0 and t_bp for the BP channel; without a test only the
// not-performed line follows the indices.
void AddSeriesBlock(std::vector<std::string>& lines, const StatResults& results, int series, const std::string& name,
                    const std::optional<SegmentTTest>& test, int dec) {
  lines.push_back("  SDANN           = " + AlignedNumber(results.SDANN[series], dec, 0));
  lines.push_back("  SDNN Index      = " + AlignedNumber(results.SDNNIndex[series], dec, 0));
  lines.push_back(kBlankLine);
  if (!test) {
    lines.push_back("t-test was not performed");
    return;
  }
  const auto& t = series == 0 ? test->t_rri : test->t_bp;
  // The t value always has 6 decimals whatever `dec` is; width 0 adds no padding.
  lines.push_back("  T value  " + name + "    = " + AlignedNumber(t, 6, 0));
  // Groups are stored 0-based and written 1-based: group1 0 is shown as "1".
  lines.push_back("  Group 1         = " + FormatInt(test->group1 + 1));
  lines.push_back("  Group 2         = " + FormatInt(test->group2 + 1));
}

// A row is the 1-based number in 3 characters, the segment centre with 3 decimals in 10, then
// mean, SD, SE, CI95 and CI99 in 12 each; e.g. segment index 2 with FirstSegment 0 and Tseg 10 has
// centre 25.000.
void AddSegmentTable(std::vector<std::string>& lines, const StatResults& results, int series,
                     const SegmentedFileInfo& info, int dec) {
  lines.push_back(kSegmentHeader);
  lines.push_back(kBlankLine);
  const auto& segments = results.segments[series];
  for (size_t n = 0; n < segments.size(); ++n) {
    const SegmentValues& seg = segments[n];
    std::string line = FormatInt(static_cast<long long>(n) + 1, 3) +
                       FormatFixed(SegmentCentre(results.FirstSegment, static_cast<int>(n), info.Tseg), 3, 10);
    for (const auto& value : {seg.mean, seg.sd, seg.se, seg.ci95, seg.ci99}) line += AlignedNumber(value, dec, 12);
    lines.push_back(line);
  }
}

}  // namespace

std::string AlignedNumber(const std::optional<double>& value, int decimals, int width) {
  if (!value) {
    const std::string text = kUnavailable;
    // When the width is no larger than the text, the text is returned unpadded, which is what
    // width 0 asks for.
    return width > static_cast<int>(text.size()) ? std::string(width - text.size(), ' ') + text : text;
  }
  return FormatFixed(*value, decimals, width);
}

std::vector<std::string> SegmentedResultLines(const StatResults& results, const SegmentedFileInfo& info,
                                              const std::optional<SegmentTTest>& test, int dec_extended) {
  // The channel name serves both as the heading of the BP blocks and as the label in its T value
  // line.
  const std::string channel(spectral::ChannelName(info.bp_channel));
  // A test of another channel is not this file's test.
  std::optional<SegmentTTest> shown = test;
  // Dropping the test makes both blocks, RRI's included, say the t-test was not performed, e.g. a
  // test of SBP in a file of MBP.
  if (shown && shown->channel != info.bp_channel) shown.reset();
  std::vector<std::string> lines = {
      "SEGMENTED STATISTICS",
      "of " + info.data_file_title + " from " + FloatToStr(info.Tmin) + " to " + FloatToStr(info.WinEnd) + " s",
      kBlankLine,
      kBlankLine,
      "Duration=" + FloatToStr(info.Tmax - info.Tmin) + " s",
      "Segment Length=" + FloatToStr(info.Tseg) + " s",
      kBlankLine,
      "  No. of Segments = " + FormatInt(static_cast<long long>(results.segments[0].size())),
      kBlankLine,
      "RRI",
      kBlankLine,
  };
  AddSeriesBlock(lines, results, 0, "RRI", shown, dec_extended);
  lines.push_back(kBlankLine);
  lines.push_back(channel);
  lines.push_back(kBlankLine);
  AddSeriesBlock(lines, results, info.bp_channel, channel, shown, dec_extended);
  lines.push_back(kBlankLine);
  lines.push_back("RRI");
  lines.push_back(kBlankLine);
  AddSegmentTable(lines, results, 0, info, dec_extended);
  lines.push_back(kBlankLine);
  lines.push_back(channel);
  lines.push_back(kBlankLine);
  AddSegmentTable(lines, results, info.bp_channel, info, dec_extended);
  return lines;
}

}  // namespace vx::varlab
