/*
 * Draws the top chart from up to three series kept in lines_: the RR list as one line, or SBP, DBP
 * and optionally MBP. Graphs 0 to 2 carry those series over the whole recording. Graphs 3 to 5, on
 * a buffered layer of their own, repeat the part of each series within a time range as discs. Each
 * Show... call refills lines_, and ShowLines then pushes the data, names, pens and Y range.
 * ApplyLayout stores the colours that ShowLines reads, so a new layout recolours what is already
 * shown.
 */
#include "beatforge/ui/top_graph.h"

#include <algorithm>

#include "beatforge/ui/layout_colors.h"

namespace vx::beatforge {
namespace {

constexpr int kPointSeriesOffset = 3;  // lines 0..2, their points from 3 on
// The points around the cursor have a buffered layer of their own, so that
// moving the cursor never redraws the day-long lines.
constexpr const char* kPointsLayer = "cursor points";

}  // namespace

TopGraph::TopGraph(QWidget* parent) : RecordingChart(parent) {
  setObjectName("Chart1");
  SetAxisTitles("RR Interval (ms)", "Time (s)");
  // The points layer sits directly above the "lines" layer, so the discs draw over the series
  // lines.
  addLayer(kPointsLayer, layer("lines"), QCustomPlot::limAbove);
  layer(kPointsLayer)->setMode(QCPLayer::lmBuffered);
  // The three line graphs are created first so their indices 0 to 2 match the positions in lines_;
  // the point graphs then take 3 to 5.
  for (int k = 0; k < 3; ++k) addGraph()->setLineStyle(QCPGraph::lsLine);
  for (int k = 0; k < 3; ++k) {
    QCPGraph* points = addGraph();
    points->setLayer(kPointsLayer);
    points->setLineStyle(QCPGraph::lsNone);
    // Only the line graphs appear in the legend.
    points->removeFromLegend();
  }
}

void TopGraph::ApplyLayout(const LayoutTable& layout) {
  layout_ = layout;
  ApplyTopChartColors(*this, layout);
  EventLines()->SetPen(QPen(ColorOf(layout[kEventMarkerColor]), 1));
  // The cursor bar is thick; the mouse line thin, in the cursor colour.
  SetOverlayPens(QPen(ColorOf(layout[kMarkerColor]), 3), QPen(ColorOf(layout[kCursorColor]), 1, Qt::DashLine),
                 QPen(Qt::NoPen));
  ShowLines();
}

void TopGraph::SetRecordSeconds(double seconds) {
  record_seconds_ = seconds;
  // A recording of zero seconds, or under one second, still gets an axis from 0 to 1.
  SetXRange(0, std::max(1.0, seconds));
}

void TopGraph::ShowRrList(const RRList& list) {
  pressures_ = false;
  lines_.assign(1, {});
  // One point per RR entry: the R-peak time as x and the RR value as y.
  lines_[0].x.resize(static_cast<int>(list.RRCount()));
  lines_[0].y.resize(lines_[0].x.size());
  for (int i = 0; i < lines_[0].x.size(); ++i) {
    lines_[0].x[i] = list.RPeakTime[i];
    lines_[0].y[i] = list.RRValue[i];
  }
  SetAxisTitles("RR Interval (ms)", "Time (s)");
  ShowLines();
}

void TopGraph::ShowPressures(std::span<const BeatLine> beats, bool with_mbp) {
  pressures_ = true;
  // Two lines without MBP, three with it. The order SBP, DBP, MBP matches the values array below,
  // so with two lines the MBP value is never read.
  lines_.assign(with_mbp ? 3 : 2, {});
  for (Line& line : lines_) line.x.reserve(static_cast<int>(beats.size()));
  for (const BeatLine& beat : beats) {
    // Beat times arrive in milliseconds, so 1500 ms is plotted at 1.5 s.
    const double t = beat.time_ms / 1000.0;
    const float values[] = {beat.sbp, beat.dbp, beat.mbp};
    for (size_t k = 0; k < lines_.size(); ++k) {
      lines_[k].x.push_back(t);
      lines_[k].y.push_back(values[k]);
    }
  }
  SetAxisTitles("Blood Pressure (mmHg)", "Time (s)");
  ShowLines();
}

// Graphs without a series in lines_ are emptied and hidden, so switching from pressures to the RR
// list leaves no stale DBP or MBP line. In the RR view the points take the viewer colour; in the
// pressure view each takes the colour of its own line.
void TopGraph::ShowLines() {
  const QColor colors[] = {ColorOf(layout_[pressures_ ? kSbpPlotColor : kRriPlotColor]),
                           ColorOf(layout_[kDbpPlotColor]), ColorOf(layout_[kMbpPlotColor])};
  const QString names[] = {pressures_ ? "SBP" : "RRI", "DBP", "MBP"};
  const QColor point_color = ColorOf(layout_[kViewerColor]);
  for (int k = 0; k < 3; ++k) {
    QCPGraph* line = graph(k);
    line->setName(names[k]);
    line->setPen(QPen(colors[k], 1));
    if (k < static_cast<int>(lines_.size()))
      line->setData(lines_[k].x, lines_[k].y, true);
    else
      line->data()->clear();
    SetSeriesShown(k, k < static_cast<int>(lines_.size()));
    const QColor point = pressures_ ? colors[k] : point_color;
    graph(kPointSeriesOffset + k)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, point, point, 5));
  }
  // The legend is shown only in the pressure view, where several lines need telling apart.
  SetLegendShown(pressures_);
  FitY();
}

void TopGraph::SetYScale(bool automatic, double minimum, double maximum) {
  // A maximum not above the minimum falls back to automatic scaling, as with 300 to 300.
  y_automatic_ = automatic || maximum <= minimum;
  y_min_ = minimum;
  y_max_ = maximum;
  FitY();
}

// A fixed range is used as stored. Otherwise the range is centred on the middle of all series and
// spans 1.1 times their extent, with a floor of 10 mmHg or 50 ms either side. RR values from 600
// to 1000 give 580 to 1020, a flat 800 gives 750 to 850, and no data gives -50 to 1050.
void TopGraph::FitY() {
  if (!y_automatic_) {
    yAxis->setRange(y_min_, y_max_);
    return;
  }
  double lo = 0, hi = 0;
  bool any = false;
  for (const Line& line : lines_) {
    if (line.y.isEmpty()) continue;
    const auto [min, max] = std::minmax_element(line.y.begin(), line.y.end());
    lo = any ? std::min(lo, *min) : *min;
    hi = any ? std::max(hi, *max) : *max;
    any = true;
  }
  if (!any) {
    lo = 0;
    hi = pressures_ ? 200 : 1000;
  }
  // Room above and below the extreme beats; a flat series still gets a readable axis.
  const double half = std::max(pressures_ ? 10.0 : 50.0, (hi - lo) * 0.55);
  yAxis->setRange((lo + hi) / 2 - half, (lo + hi) / 2 + half);
}

// For each shown series, copies the points that TimesWithin places between range->from and
// range->to into the matching point graph. A nullopt range, or a series that is not shown, empties
// the point graph; the copy is rebuilt on every call.
void TopGraph::ShowLowerPart(std::optional<TimeRange> range) {
  for (size_t k = 0; k < 3; ++k) {
    QCPGraph* points = graph(kPointSeriesOffset + static_cast<int>(k));
    if (!range || k >= lines_.size()) {
      points->data()->clear();
      continue;
    }
    const Line& line = lines_[k];
    const IndexRange within =
        TimesWithin(std::span<const double>(line.x.data(), line.x.size()), range->from, range->to);
    QVector<double> x(line.x.begin() + within.begin, line.x.begin() + within.end);
    QVector<double> y(line.y.begin() + within.begin, line.y.begin() + within.end);
    points->setData(x, y, true);
  }
}

// Only the buffered points layer and the overlay are repainted, so the day-long line layer is left
// as drawn.
void TopGraph::ReplotCursorParts() {
  layer(kPointsLayer)->replot();
  ReplotOverlay();
}

// Counts only the first series' points.
int TopGraph::LowerPartPoints() const { return graph(kPointSeriesOffset)->dataCount(); }

// Sets only the first of the two cursor lines that SetCursorLines takes; the second is passed
// empty.
void TopGraph::ShowCursorBar(std::optional<double> t) { SetCursorLines(t, std::nullopt); }

// When hidden, the times are dropped and an empty list is set, so showing the markers again needs
// the times passed anew.
void TopGraph::SetEventMarkers(std::vector<double> times_s, bool shown) {
  EventLines()->SetPositions(shown ? std::move(times_s) : std::vector<double>{});
}

}  // namespace vx::beatforge
