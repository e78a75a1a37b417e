/*
 * Builds the factory layout, and reads and writes layout tables as one integer per line in index
 * order, so WriteLayoutTable's output reads back through ReadLayoutTable.
 */
#include "beatforge/settings/layout_table.h"

#include <string>
#include <vector>

#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// Red goes in the low byte, green next and blue above it, so WindowsColor(0, 0, 160) is 0xA00000.
constexpr int32_t WindowsColor(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace

LayoutTable DefaultLayout() {
  // The table is zero-initialised, so every position not set below, such as 37, 39, 40 and 41 to
  // 299, is 0.
  LayoutTable t{};
  t[kRriPlotColor] = WindowsColor(0, 0, 160);
  t[kOverviewBackColor] = WindowsColor(255, 255, 255);
  t[kSbpPlotColor] = WindowsColor(200, 0, 0);
  t[kMbpPlotColor] = WindowsColor(0, 128, 0);
  t[kDbpPlotColor] = WindowsColor(0, 0, 200);
  t[kCorrPlotColor] = WindowsColor(255, 128, 0);
  t[kViewerColor] = WindowsColor(0, 96, 0);
  t[kMarkerColor] = WindowsColor(220, 0, 0);
  t[kEventMarkerColor] = WindowsColor(128, 0, 128);
  t[kCursorColor] = WindowsColor(0, 0, 0);
  t[kGridColor] = WindowsColor(210, 210, 210);
  t[kAxisColor] = WindowsColor(0, 0, 0);
  t[kPlotBackColor] = WindowsColor(255, 255, 255);
  t[kMarkedEcgChannel] = 0;
  t[kPanelColor] = WindowsColor(236, 236, 236);
  t[kEndColor] = WindowsColor(200, 210, 230);
  t[kNoBack] = 0;
  t[kGradientVisible] = 0;
  t[kGradientDirection] = 0;
  t[kSourceFullRange] = 0;
  t[kSourceEcgColor] = WindowsColor(0, 0, 160);
  t[kEditorZoom] = 100;
  t[kSourceBpColor] = WindowsColor(200, 0, 0);
  t[kViewerZoom] = 100;
  t[kSourceRMarkerColor] = WindowsColor(220, 0, 0);
  t[kSourceCursorColor] = WindowsColor(0, 0, 0);
  t[kSourceCenterColor] = WindowsColor(160, 160, 160);
  t[kSourceGridColor] = WindowsColor(210, 210, 210);
  t[kSourceAxisColor] = WindowsColor(0, 0, 0);
  t[kSourcePlotBackColor] = WindowsColor(255, 255, 255);
  t[kSourcePanelColor] = WindowsColor(236, 236, 236);
  t[kSourceEndColor] = WindowsColor(200, 210, 230);
  t[kSourceNoBack] = 0;
  t[kSourceGradientVisible] = 0;
  t[kSourceGradientDirection] = 0;
  t[kTopGridShown] = 1;
  t[kSourceGridShown] = 1;
  // 10 stands for a scale of 1.0.
  t[kScaleTimesTen] = 10;
  return t;
}

std::optional<LayoutTable> ReadLayoutTable(const std::filesystem::path& path) {
  const auto lines = ReadTextLines(path);
  // Fewer than 300 lines gives nullopt, and lines past the 300th are ignored.
  if (!lines || lines->size() < static_cast<size_t>(kLayoutEntries)) return std::nullopt;
  LayoutTable table{};
  for (int i = 0; i < kLayoutEntries; ++i) {
    const auto value = ParseInt(TrimSpace((*lines)[i]));
    // One unreadable or out-of-int32 entry rejects the whole file, and OpenLayout then restores or
    // rebuilds it rather than use a half-read table.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
    table[i] = static_cast<int32_t>(*value);
  }
  return table;
}

void WriteLayoutTable(const std::filesystem::path& path, const LayoutTable& table) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  // All 300 entries are written, one per line, so the file meets ReadLayoutTable's line count.
  for (int32_t value : table) lines.push_back(std::to_string(value));
  WriteTextLines(path, lines);
}

}  // namespace vx::beatforge
