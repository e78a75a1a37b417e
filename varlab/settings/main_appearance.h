#pragma once
// What the main window shows of the appearance set in force and of the common
// settings: series and chart colours, gradient, back wall, grid, line width,
// the XOR overlay colours, axis limits, the time segment length and the
// segments switch. Damaged values give the factory value (colours, gradient
// direction) or a safe one (Tseg, axis limits), so a bad settings file never
// gives an unusable window.
#include <cstdint>

#include "varlab/settings/common_settings.h"
#include "varlab/settings/settings_row.h"
#include "varlab/settings/win_color.h"

namespace vx::varlab {

// Entries of the main window in an appearance set.
inline constexpr int kMainRriColor = 1;
inline constexpr int kMainPanelColor = 2;  // also the gradient's end colour
inline constexpr int kMainBackWallColor = 3;
inline constexpr int kMainGridColor = 4;
inline constexpr int kMainAxisColor = 5;
inline constexpr int kMainTitleColor = 6;
inline constexpr int kMainMarker1Color = 7;
inline constexpr int kMainMarker2Color = 8;
inline constexpr int kMainCursorColor = 9;
inline constexpr int kMainBackWallTransparent = 10;
inline constexpr int kMainGradientVisible = 11;
inline constexpr int kMainSbpColor = 12;
inline constexpr int kMainMbpColor = 13;
inline constexpr int kMainDbpColor = 14;
inline constexpr int kMainSegmentColor = 18;
inline constexpr int kMainEventMarkerColor = 24;
inline constexpr int kMainScaleFactor = 26;  // entry / 10 000
inline constexpr int kMainGradientDirection = 46;
inline constexpr int kMainWiderPen = 47;
inline constexpr int kMainGradientStartColor = 48;
inline constexpr int kMainPpColor = 49;

struct MainAppearance {
  Rgb rri, sbp, mbp, dbp, pp;
  Rgb panel;           // chart panel, and the gradient's end colour
  Rgb gradient_start;  // "End Color"
  Rgb back_wall;       // plot background and legend
  Rgb grid, axis, title;
  Rgb marker1, marker2, cursor, segment, event_marker;
  // Overlay lines are drawn in XOR mode over the back wall; these are the pen
  // colours that give marker1, marker2 and cursor over it.
  Rgb marker1_xor, marker2_xor, cursor_xor;
  bool back_wall_transparent = false;
  bool gradient_visible = false;
  int gradient_direction = 0;  // index into kGradientDirections
  int line_width = 1;          // 2 with "Wider Pen"
  double scale_factor = 1.0;

  // From the common settings; the cross-hair is off after every application.
  MainViewState view;
};

// `scheme` is the row of the set in force; `factory` the row whose colours
// stand in for damaged ones (the factory Standard set).
MainAppearance ComputeMainAppearance(const SettingsRow& scheme, const CommonSettings& common,
                                     const SettingsRow& factory);

}  // namespace vx::varlab
