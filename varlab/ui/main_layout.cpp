/*
 * Splits the client area into the window's rectangles using only the input: the marker bar and the
 * two charts are stacked down the left, the value panel is at the right, and the hint panel is
 * stacked over the intro panel in the bottom right corner.
 */
#include "varlab/ui/main_layout.h"

#include <algorithm>
#include <cmath>

namespace vx::varlab {

MainLayout ComputeMainLayout(const MainLayoutInput& input) {
  constexpr int kRightMargin = 20;
  constexpr int kHintGap = 20;
  MainLayout layout;
  const int width = input.area.width();
  const int height = input.area.height();
  const int marker_height = input.marker_bar_shown ? kMarkerBarHeight : 0;
  const int chart_width = std::max(0, width - kRightMargin - input.value_panel_width);
  // Example: height 600 with the marker bar shown gives a = 300 - 24 - 2 = 274, so the RRI chart
  // is lround(260.3) = 260 and the pressure chart lround(287.7) = 288. The max keeps a small area
  // from giving negative heights.
  const double a = std::max(0.0, height / 2.0 - marker_height - 2);
  const int rri_height = static_cast<int>(std::lround(0.95 * a));
  const int pressure_height = static_cast<int>(std::lround(1.05 * a));

  layout.marker_bar = QRect(0, 0, chart_width, marker_height);
  layout.rri_chart = QRect(0, marker_height, chart_width, rri_height);
  // QRect::bottom() is top + height - 1, so the pressure chart starts on the RRI chart's last row.
  layout.pressure_chart = QRect(0, layout.rri_chart.bottom(), chart_width, pressure_height);
  // The panel's right edge sits kRightMargin / 2 = 10 pixels in from the area's right edge.
  layout.value_panel = QRect(width - kRightMargin / 2 - input.value_panel_width, 0, input.value_panel_width, height);
  layout.intro_panel =
      QRect(QPoint(width - input.intro_panel.width(), height - input.intro_panel.height()), input.intro_panel);
  layout.hint_panel =
      QRect(QPoint(width - input.hint_panel.width(), layout.intro_panel.top() - kHintGap - input.hint_panel.height()),
            input.hint_panel);
  return layout;
}

}  // namespace vx::varlab
