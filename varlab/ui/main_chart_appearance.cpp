/*
 * Turns an appearance set into the Qt colours, pen width, chart colours and panel brush the main
 * charts draw with; the default set comes from factory values alone.
 */
#include "varlab/ui/main_chart_appearance.h"

#include "varlab/settings/factory_defaults.h"
#include "varlab/ui/preferences/preferences_chart_appearance.h"

namespace vx::varlab {
MainChartAppearance ChartAppearanceFrom(const MainAppearance& a) {
  MainChartAppearance c;
  c.rri = ToQColor(a.rri);
  c.sbp = ToQColor(a.sbp);
  c.mbp = ToQColor(a.mbp);
  c.dbp = ToQColor(a.dbp);
  c.pp = ToQColor(a.pp);
  c.series_width = a.line_width;
  c.chart = ChartColorsFrom(a);
  c.panel = PanelBrush(a);
  c.marker1 = ToQColor(a.marker1);
  c.marker2 = ToQColor(a.marker2);
  c.cursor = ToQColor(a.cursor);
  c.segment = ToQColor(a.segment);
  c.event_marker = ToQColor(a.event_marker);
  return c;
}

MainChartAppearance MainChartAppearanceInForce() {
  const SettingsRow standard = FactoryStandardScheme();
  // The factory Standard scheme fills both scheme arguments of ComputeMainAppearance, with the
  // factory common settings between them.
  return ChartAppearanceFrom(ComputeMainAppearance(standard, StartCommonSettings(), standard));
}

CommonSettings StartCommonSettings() {
  CommonSettings common;
  // Starts from the factory common settings, so nothing read from disk takes part here.
  common.AssignFromFile(FactoryCommonSettings());
  return common;
}

}  // namespace vx::varlab
