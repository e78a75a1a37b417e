/*
 * Turns the scheme row in force into the colours, flags and sizes the main window draws with, and
 * takes the axis and view state from the common settings. A damaged colour falls back to the
 * factory row's colour, and then to Rgb{} if that one is damaged too.
 */
#include "varlab/settings/main_appearance.h"

#include "varlab/settings/scheme_table.h"

namespace vx::varlab {

MainAppearance ComputeMainAppearance(const SettingsRow& scheme, const CommonSettings& common,
                                     const SettingsRow& factory) {
  // The factory entry is resolved first and serves as the fallback for the scheme entry.
  auto color = [&](int entry) { return ResolveWinColor(scheme[entry], ResolveWinColor(factory[entry], Rgb{})); };
  MainAppearance a;
  a.rri = color(kMainRriColor);
  a.sbp = color(kMainSbpColor);
  a.mbp = color(kMainMbpColor);
  a.dbp = color(kMainDbpColor);
  a.pp = color(kMainPpColor);
  a.panel = color(kMainPanelColor);
  a.gradient_start = color(kMainGradientStartColor);
  a.back_wall = color(kMainBackWallColor);
  a.grid = color(kMainGridColor);
  a.axis = color(kMainAxisColor);
  a.title = color(kMainTitleColor);
  a.marker1 = color(kMainMarker1Color);
  a.marker2 = color(kMainMarker2Color);
  a.cursor = color(kMainCursorColor);
  a.segment = color(kMainSegmentColor);
  a.event_marker = color(kMainEventMarkerColor);
  // The pen that XORs onto the back wall to give the wanted colour. For example, red over white
  // gives {0, 255, 255}.
  a.marker1_xor = XorColor(a.marker1, a.back_wall);
  a.marker2_xor = XorColor(a.marker2, a.back_wall);
  a.cursor_xor = XorColor(a.cursor, a.back_wall);
  // Only exactly 1 switches a flag on, so a wider-pen value of 7 still gives one-pixel lines.
  a.back_wall_transparent = scheme[kMainBackWallTransparent] == 1;
  a.gradient_visible = scheme[kMainGradientVisible] == 1;
  const int32_t direction = scheme[kMainGradientDirection];
  // A direction outside the table's indices falls back to 0.
  a.gradient_direction = direction >= 0 && direction < static_cast<int32_t>(kGradientDirections.size()) ? direction : 0;
  a.line_width = scheme[kMainWiderPen] == 1 ? 2 : 1;
  // Stored in units of 1/10000, so 15000 gives 1.5. Zero or negative gives 1.0.
  a.scale_factor = scheme[kMainScaleFactor] > 0 ? scheme[kMainScaleFactor] / 10000.0 : 1.0;

  a.view = ReadMainViewState(common);
  // Forced off whatever the common settings hold.
  a.view.cross_hair = false;
  return a;
}

}  // namespace vx::varlab
