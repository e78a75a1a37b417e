#pragma once
// What the main charts take from the appearance set in force and from the
// common view settings. Everything the main window draws reads its colours
// and pens through MainChartAppearanceInForce(), so the appearance sets reach
// the charts in one place.
#include <QBrush>
#include <QColor>
#include <QPen>

#include "common/ui/chart_widget.h"
#include "varlab/settings/common_settings.h"
#include "varlab/settings/main_appearance.h"

namespace vx::varlab {

struct MainChartAppearance {
  QColor rri, sbp, mbp, dbp, pp;
  int series_width = 1;  // 2 with "Wider Pen"
  ui::ChartColors chart;
  QBrush panel;  // the panel colour or its gradient
  QColor marker1, marker2, cursor, segment, event_marker;
  Qt::PenStyle cursor_style = Qt::SolidLine;
  Qt::PenStyle segment_style = Qt::DashLine;

  // The overlay is drawn over the back wall in the colours that the XOR
  // drawing of the marker and cursor colours shows there.
  QPen CursorPen() const { return QPen(cursor, 1, cursor_style); }
  QPen MarkerPen(int marker) const { return QPen(marker == 1 ? marker1 : marker2, 2); }
  QPen SegmentPen() const { return QPen(segment, 1, segment_style); }
  QPen EventMarkerPen() const { return QPen(event_marker, 1); }
};

MainChartAppearance ChartAppearanceFrom(const MainAppearance& appearance);

// The appearance of the set in force: the factory Standard set until the
// window is given the appearance sets read at start.
MainChartAppearance MainChartAppearanceInForce();

// The common settings the main window starts with (the factory values until
// the window is given those read at start).
CommonSettings StartCommonSettings();

}  // namespace vx::varlab
