/*
 * Computes, from window and area sizes, the pixel rectangles of two stacked charts and the corner
 * points where movable results tables go; each function only does arithmetic on its arguments, so
 * it can be called again on every resize.
 */
#include "varlab/ui/forms/form_layout.h"

#include <algorithm>
#include <cmath>

namespace vx::varlab {
namespace {

constexpr int kHeightAllowance = 84;  // menu, speed bar and borders of the main window
constexpr int kWidthAllowance = 10;

// Integer division truncates, so a height of 600 gives (600 - 84) / 2 = 258; heights under 84 give
// zero, not a negative size.
int HalfHeight(int main_height) { return std::max(0, (main_height - kHeightAllowance) / 2); }

// Halves go to the even neighbour, as the original rounding did.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

PixelRect Below(const PixelRect& upper, int height) {
  // Starting at the upper chart's last row makes both charts share that pixel row.
  return {upper.left, upper.top + upper.height - 1, upper.width, height};
}

}  // namespace

TwoChartLayout HistogramChartsLayout(int main_width, int main_height, int top) {
  const int h = HalfHeight(main_height);
  const PixelRect upper{1, top, std::max(0, main_width - kWidthAllowance), h};
  return {upper, Below(upper, h)};
}

TwoChartLayout PanelledChartsLayout(int main_width, int main_height, int top, int panel_width) {
  const int h = HalfHeight(main_height);
  // With h = 258 the upper height is 245 + 1 = 246 (0.95 h = 245.1) and the lower 271 + 1 = 272
  // (1.05 h = 270.9).
  const PixelRect upper{panel_width + 1, top, std::max(0, main_width - 2 * panel_width - kWidthAllowance),
                        RoundEven(0.95 * h) + 1};
  return {upper, Below(upper, RoundEven(1.05 * h) + 1)};
}

PixelPoint ResultsHomePosition(int area_width, int area_height, int table_width, int table_height) {
  return {area_width - table_width, area_height - table_height};
}

PixelPoint ResultsResetPosition(int area_width, int area_height, int table_width) {
  // Each half is truncated separately, so an area 801 wide and a table 301 wide give x = 400 - 150
  // = 250.
  return {area_width / 2 - table_width / 2, area_height / 40 + 20};
}

PixelPoint FirstTableResetPosition(int area_width, int area_height, int table_width) {
  return {area_width - table_width, area_height / 40 + 20};
}

PixelPoint SecondTableResetPosition(int area_width, int area_height, int table_width) {
  // This top is 20 pixels above the first table's reset top.
  return {area_width - table_width, area_height / 40};
}

}  // namespace vx::varlab
