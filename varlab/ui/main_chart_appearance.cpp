#include "varlab/ui/main_chart_appearance.h"

namespace vx::varlab {

MainChartAppearance MainChartAppearanceInForce() {
  MainChartAppearance a;
  a.rri = QColor(0, 0, 160);
  a.sbp = QColor(200, 0, 0);
  a.mbp = QColor(0, 128, 0);
  a.dbp = QColor(0, 0, 255);
  a.pp = QColor(128, 0, 128);
  a.chart.panel = QColor(236, 236, 236);
  a.chart.plot_back = Qt::white;
  a.chart.grid = QColor(190, 190, 190);
  a.chart.axis = Qt::black;
  a.chart.title = QColor(0, 0, 128);
  a.marker1 = QColor(255, 0, 0);
  a.marker2 = QColor(0, 160, 0);
  a.cursor = QColor(90, 90, 90);
  a.segment = QColor(128, 128, 0);
  a.event_marker = QColor(255, 128, 0);
  return a;
}

MainViewSettings DefaultMainViewSettings() { return MainViewSettings{}; }

}  // namespace vx::varlab
