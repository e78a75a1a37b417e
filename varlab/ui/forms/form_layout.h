#pragma once
// Where the analysis forms put their two charts when the window changes size
// (Velikost), in pixels of the form's client area. With h = (main height - 84)
// div 2:
// - Histogram: both charts main width - 10 wide and h high, the upper one at
//   left 1 and the top offset, the lower one directly below it with one pixel
//   of overlap.
// - Segmented Statistics and Trend: a numbers panel of width P on each side;
//   both charts main width - 2 P - 10 wide at left P + 1, heights
//   round(0.95 h) + 1 and round(1.05 h) + 1 (halves to even), again with one
//   pixel of overlap.
// Sizes below zero (a tiny window) become zero.
namespace vx::varlab {

struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct TwoChartLayout {
  PixelRect upper, lower;
};

// Both left axes of the laid-out forms get this label and title room.
inline constexpr int kFormAxisLabelWidth = 30;
inline constexpr int kFormAxisTitleWidth = 5;

TwoChartLayout HistogramChartsLayout(int main_width, int main_height, int top);
TwoChartLayout PanelledChartsLayout(int main_width, int main_height, int top, int panel_width);

// Movable results tables. The home of the Histogram's table: the bottom right
// corner of the area. "Reset Results Position": centred horizontally near the
// top. "Reset Table Position" of the spectra: both tables at the right edge,
// tops area height div 40 + 20 and area height div 40.
struct PixelPoint {
  int x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};
PixelPoint ResultsHomePosition(int area_width, int area_height, int table_width, int table_height);
PixelPoint ResultsResetPosition(int area_width, int area_height, int table_width);
PixelPoint FirstTableResetPosition(int area_width, int area_height, int table_width);
PixelPoint SecondTableResetPosition(int area_width, int area_height, int table_width);

}  // namespace vx::varlab
