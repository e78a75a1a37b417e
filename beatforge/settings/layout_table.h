#pragma once
// A screen layout: 300 integers, one per line, in "vxFPsta.cfg" (Standard)
// and "vxFPcus.cfg" (Custom). Colours are Windows colour values (0x00BBGGRR).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vx::beatforge {

inline constexpr int kLayoutEntries = 300;

// The positions in use. Those the other windows rely on keep their numbers:
// 1 overview background, 13 the channel marked "ECG>", 19 source Y axis,
// 21 / 23 the editor's and viewers' zoom, 38 the detector "scale" x 10.
enum LayoutEntry : int {
  kRriPlotColor = 0,
  kOverviewBackColor = 1,
  kSbpPlotColor = 2,
  kMbpPlotColor = 3,
  kDbpPlotColor = 4,
  kCorrPlotColor = 5,
  kViewerColor = 6,
  kMarkerColor = 7,
  kEventMarkerColor = 8,
  kCursorColor = 9,
  kGridColor = 10,
  kAxisColor = 11,
  kPlotBackColor = 12,
  kMarkedEcgChannel = 13,
  kPanelColor = 14,
  kEndColor = 15,
  kNoBack = 16,
  kGradientVisible = 17,
  kGradientDirection = 18,
  kSourceFullRange = 19,
  kSourceEcgColor = 20,
  kEditorZoom = 21,
  kSourceBpColor = 22,
  kViewerZoom = 23,
  kSourceRMarkerColor = 24,
  kSourceCursorColor = 25,
  kSourceCenterColor = 26,
  kSourceGridColor = 27,
  kSourceAxisColor = 28,
  kSourcePlotBackColor = 29,
  kSourcePanelColor = 30,
  kSourceEndColor = 31,
  kSourceNoBack = 32,
  kSourceGradientVisible = 33,
  kSourceGradientDirection = 34,
  kTopGridShown = 35,
  kSourceGridShown = 36,
  kScaleTimesTen = 38,
  // 0 (the factory tables) means the default length.
  kEditorWindowSeconds = 39,
  kViewerWindowSeconds = 40,
};

// Directions of the panel gradient, in the order the pages list them.
inline constexpr std::string_view kGradientDirections[] = {
    "Top Bottom", "Bottom Top", "Left Right", "Right Left", "From Center", "From Top Left", "From Bottom Left"};

using LayoutTable = std::array<int32_t, kLayoutEntries>;

// The layout of a fresh installation; Custom starts as a copy of Standard.
LayoutTable DefaultLayout();

// nullopt when the file is missing or holds fewer than 300 whole numbers.
std::optional<LayoutTable> ReadLayoutTable(const std::filesystem::path& path);
// Throws VxError when the file cannot be written.
void WriteLayoutTable(const std::filesystem::path& path, const LayoutTable& table);

}  // namespace vx::beatforge
