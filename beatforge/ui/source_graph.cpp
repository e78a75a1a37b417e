/*
 * Shows one recording trace (ECG or BP) with R-peak arrows and a vertical centre bar. In editing
 * mode it turns left and right presses into add-peak and delete-peak requests. Arrows are kept in
 * step with the peak times and placed from the current Y range, so changing the range re-places
 * them; the centre bar has a fixed height instead.
 */
#include "beatforge/ui/source_graph.h"

#include "beatforge/ui/layout_colors.h"

namespace vx::beatforge {
namespace {

// The centre bar reaches past every sample value the store can hold.
constexpr double kCenterBarHalfHeight = 3000;
// Arrows rise over this part of the Y axis.
constexpr double kArrowHeightRatio = 0.2;

}  // namespace

// Series 0 is the only line, used for both ECG and BP.
SourceGraph::SourceGraph(QWidget* parent) : RecordingChart(parent) {
  setObjectName("Chart2");
  SetAxisTitles(QString(), "Time (s)");
  AddFastLine("ECG", Qt::darkBlue);
  center_bar_ = new QCPItemLine(this);
  center_bar_->setLayer("lines");
  center_bar_->setSelectable(false);
  center_bar_->setVisible(false);
  // Presses do nothing outside editing mode. The left button asks to add a peak and the right
  // button asks to delete one, both at the pressed time.
  connect(this, &RecordingChart::PlotPressed, this, [this](double t, Qt::MouseButton button) {
    if (!editing_) return;
    if (button == Qt::LeftButton) emit AddPeakRequested(t);
    if (button == Qt::RightButton) emit DeletePeakRequested(t);
  });
}

// Recolours series 0, the centre bar and the existing arrows. It keeps the arrow colour for arrows
// made later and switches the series name and Y label between BP and ECG.
void SourceGraph::ApplyLayout(const LayoutTable& layout, bool bp) {
  ApplySourceChartColors(*this, layout);
  SetSeriesPen(0, ColorOf(layout[bp ? kSourceBpColor : kSourceEcgColor]), 1);
  graph(0)->setName(bp ? "BP" : "ECG");
  yAxis->setLabel(bp ? "BP (mmHg)" : "ECG");
  center_bar_->setPen(QPen(ColorOf(layout[kSourceCenterColor]), 2));
  arrow_color_ = ColorOf(layout[kSourceRMarkerColor]);
  for (QCPItemLine* arrow : arrows_) arrow->setPen(QPen(arrow_color_, 2));
  SetOverlayPens(QPen(Qt::NoPen), QPen(ColorOf(layout[kSourceCursorColor]), 1, Qt::DashLine), QPen(Qt::NoPen));
}

void SourceGraph::ShowSamples(std::span<const float> values, double first_time_s, double step_s) {
  SetSeriesValues(0, values, first_time_s, step_s);
}

// Arrows are anchored to the bottom of the Y range, so they are placed again whenever it changes.
void SourceGraph::SetYRange(const AxisRange& range) {
  yAxis->setRange(range.min, range.max);
  PlaceArrows();
}

void SourceGraph::SetTimeAxis(const AxisRange& range) { xAxis->setRange(range.min, range.max); }

AxisRange SourceGraph::TimeAxis() const { return {xAxis->range().lower, xAxis->range().upper}; }

// Reuses the existing arrow items, removing extras from the end or adding new ones, so that there
// is exactly one arrow per time before they are placed.
void SourceGraph::ShowPeakMarks(std::span<const double> times_s) {
  arrow_times_.assign(times_s.begin(), times_s.end());
  while (arrows_.size() > arrow_times_.size()) {
    removeItem(arrows_.back());
    arrows_.pop_back();
  }
  while (arrows_.size() < arrow_times_.size()) {
    auto* arrow = new QCPItemLine(this);
    arrow->setLayer("lines");
    arrow->setSelectable(false);
    arrow->setPen(QPen(arrow_color_, 2));
    arrow->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 10, 12));
    arrows_.push_back(arrow);
  }
  PlaceArrows();
}

// Each arrow rises from the bottom of the Y range over a fifth of its height, e.g. a range of
// -1..4 gives an arrow from -1 to 0.
void SourceGraph::PlaceArrows() {
  const QCPRange y = yAxis->range();
  for (size_t i = 0; i < arrows_.size(); ++i) {
    arrows_[i]->start->setCoords(arrow_times_[i], y.lower);
    arrows_[i]->end->setCoords(arrow_times_[i], y.lower + y.size() * kArrowHeightRatio);
  }
}

// An empty time hides the bar; its coordinates keep their last values.
void SourceGraph::ShowCenterBar(std::optional<double> t) {
  center_bar_->setVisible(t.has_value());
  if (!t) return;
  center_bar_->start->setCoords(*t, -kCenterBarHalfHeight);
  center_bar_->end->setCoords(*t, kCenterBarHalfHeight);
}

// Gives the bar's time only while it is shown.
std::optional<double> SourceGraph::CenterBar() const {
  if (!center_bar_->visible()) return std::nullopt;
  return center_bar_->start->coords().x();
}

}  // namespace vx::beatforge
