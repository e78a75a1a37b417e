#pragma once
// Where the main window's parts sit in its client area (`Velikost`): the marker
// bar over the RRI chart, the pressure chart one pixel over the RRI chart's
// bottom edge, the value panel at the right, the intro panels at the bottom
// right corner.
#include <QRect>
#include <QSize>

namespace vx::varlab {

inline constexpr int kMarkerBarHeight = 24;

struct MainLayoutInput {
  QSize area;  // client area below the menu and the bars
  int value_panel_width = 0;
  bool marker_bar_shown = false;
  QSize intro_panel;
  QSize hint_panel;
};

struct MainLayout {
  QRect marker_bar, rri_chart, pressure_chart, value_panel, intro_panel, hint_panel;
};

// With h = area height / 2 and a = h - marker bar height - 2: the RRI chart is
// round(0.95 a) high, the pressure chart round(1.05 a); both are area width - 20
// - value panel width wide. The hint panel sits 20 pixels above the intro panel.
MainLayout ComputeMainLayout(const MainLayoutInput& input);

}  // namespace vx::varlab
