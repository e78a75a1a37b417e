/*
 * Builds a QCustomPlot with a title row and a "lines" layer above "main" that holds the two
 * VerticalLines and the notice text. Four straight-line items on the buffered overlay layer form
 * the cursor cross and the two markers. Series are QCPGraphs indexed in the order AddFastLine
 * creates them, and most other methods pass through to the axes, the legend and the graphs. None
 * of the setters replot; the caller calls replot(), or ReplotOverlay() when only the overlay
 * changed.
 */
#include "common/ui/chart_widget.h"

#include <QVector>

namespace vx::ui {

ChartWidget::ChartWidget(QWidget* parent) : QCustomPlot(parent) {
  // Row 0 is inserted above the axis rectangle, which moves to row 1, so the title sits above the
  // plot.
  plotLayout()->insertRow(0);
  title_ = new QCPTextElement(this, QString(), QFont(font().family(), 10, QFont::Bold));
  plotLayout()->addElement(0, 0, title_);
  // No drag mode: it would replot the whole chart on every mouse release.
  setNoAntialiasingOnDrag(false);
  // Faster line drawing for graphs, at some cost to the quality of line joins.
  setPlottingHint(QCP::phFastPolylines, true);
  // Fixed lines go over the series; the overlay gets a buffer of its own so
  // that moving it never redraws the series.
  addLayer("lines", layer("main"), QCustomPlot::limAbove);
  // Both line sets are owned by the plot and sit on "lines"; segment lines are added first, so
  // they are drawn before the event lines.
  segment_lines_ = new VerticalLines(this, "lines");
  event_lines_ = new VerticalLines(this, "lines");
  // The plot's own top layer, already buffered on its own: one buffer less
  // to blend on every paint than a layer of our own.
  layer(kOverlayLayer)->setMode(QCPLayer::lmBuffered);
  // The four overlay items start hidden; SetOverlayPens can later replace the pens set here.
  cursor_vertical_ = NewOverlayLine();
  cursor_horizontal_ = NewOverlayLine();
  marker_lines_[0] = NewOverlayLine();
  marker_lines_[1] = NewOverlayLine();
  SetOverlayPens(QPen(Qt::black), QPen(Qt::red, 2), QPen(Qt::blue, 2));

  legend->setVisible(false);
  // Filling columns first with a wrap of 0 keeps every legend entry in a single row.
  legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
  legend->setWrap(0);
  legend->setRowSpacing(0);
  legend->setColumnSpacing(8);
  legend->setIconSize(18, 8);
  legend->setFont(QFont(font().family(), 8));
  legend->setBrush(QColor(255, 255, 255, 210));
  legend->setBorderPen(QPen(QColor(160, 160, 160)));
  legend->setMargins(QMargins(4, 1, 4, 1));
  // Inset element 0 is the plot's legend; it goes to the top right of the axis rectangle.
  axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);

  notice_ = new QCPItemText(this);
  notice_->setLayer("lines");
  notice_->setClipToAxisRect(true);
  notice_->setSelectable(false);
  // Axis-rect ratio coordinates run from 0 to 1 across the plot area whatever the axis ranges,
  // which is what SetNotice uses.
  notice_->position->setType(QCPItemPosition::ptAxisRectRatio);
  notice_->setFont(QFont(font().family(), 9, QFont::Bold));
  notice_->setColor(QColor(170, 0, 0));
  notice_->setBrush(QColor(255, 255, 255, 220));
  notice_->setPadding(QMargins(6, 2, 6, 2));
  notice_->setVisible(false);
}

void ChartWidget::SetLegendShown(bool shown) { legend->setVisible(shown); }

bool ChartWidget::LegendShown() const { return legend->visible(); }

void ChartWidget::SetSeriesShown(int series, bool shown) {
  // `series` must be an index returned by AddFastLine.
  QCPGraph* line = graph(series);
  line->setVisible(shown);
  // A hidden series is taken out of the legend and put back when it is shown again.
  if (shown)
    line->addToLegend();
  else
    line->removeFromLegend();
}

bool ChartWidget::SeriesShown(int series) const { return graph(series)->visible(); }

void ChartWidget::SetNotice(const QString& text, Qt::Alignment where) {
  notice_->setText(text);
  notice_->setVisible(!text.isEmpty());
  const bool top = where.testFlag(Qt::AlignTop);
  // Any alignment without AlignTop centres the notice; with AlignTop, its top-left corner is the
  // anchor.
  notice_->setPositionAlignment(top ? (Qt::AlignTop | Qt::AlignLeft) : Qt::AlignCenter);
  // Along the top edge it starts at the left, clear of the legend at the right.
  notice_->position->setCoords(top ? 0.01 : 0.5, top ? 0.02 : 0.5);
}

// A hidden notice reports empty text, matching SetNotice, where empty text hides it.
QString ChartWidget::Notice() const { return notice_->visible() ? notice_->text() : QString(); }

QCPItemStraightLine* ChartWidget::NewOverlayLine() {
  auto* line = new QCPItemStraightLine(this);
  line->setLayer(kOverlayLayer);
  line->setClipToAxisRect(true);
  line->setSelectable(false);
  line->setVisible(false);
  return line;
}

// A straight line runs through both of its points, so (x, 0) and (x, 1) in plot coordinates give a
// vertical line at x for any y range.
void ChartWidget::PlaceVertical(QCPItemStraightLine* line, std::optional<double> x) {
  // Visibility is set first; a hidden line keeps its old coordinates.
  line->setVisible(x.has_value());
  if (!x) return;
  line->point1->setCoords(*x, 0);
  line->point2->setCoords(*x, 1);
}

void ChartWidget::SetCursorLines(std::optional<double> x, std::optional<double> y) {
  PlaceVertical(cursor_vertical_, x);
  cursor_horizontal_->setVisible(y.has_value());
  if (y) {
    // (0, y) and (1, y) give the horizontal line at value y for any x range.
    cursor_horizontal_->point1->setCoords(0, *y);
    cursor_horizontal_->point2->setCoords(1, *y);
  }
}

void ChartWidget::SetMarkerLine(int marker, std::optional<double> x) {
  // Other marker numbers are ignored; markers 1 and 2 map to array indices 0 and 1.
  if (marker == 1 || marker == 2) PlaceVertical(marker_lines_[marker - 1], x);
}

std::optional<double> ChartWidget::MarkerLine(int marker) const {
  if (marker != 1 && marker != 2) return std::nullopt;
  const QCPItemStraightLine* line = marker_lines_[marker - 1];
  if (!line->visible()) return std::nullopt;
  // Both points share the same x, so point1 gives the marker position.
  return line->point1->coords().x();
}

std::optional<double> ChartWidget::CursorLine() const {
  if (!cursor_vertical_->visible()) return std::nullopt;
  return cursor_vertical_->point1->coords().x();
}

void ChartWidget::SetOverlayPens(const QPen& cursor, const QPen& marker1, const QPen& marker2) {
  cursor_vertical_->setPen(cursor);
  cursor_horizontal_->setPen(cursor);
  marker_lines_[0]->setPen(marker1);
  marker_lines_[1]->setPen(marker2);
}

// Only the overlay layer's own buffer is redrawn, which works because the constructor put that
// layer in buffered mode.
void ChartWidget::ReplotOverlay() { layer(kOverlayLayer)->replot(); }

void ChartWidget::leaveEvent(QEvent* event) {
  QCustomPlot::leaveEvent(event);
  // Qt's leave event becomes the mouseLeft signal after the base class has handled it.
  emit mouseLeft();
}

void ChartWidget::SetYFixed(double min, double max, double label_step) {
  QSharedPointer<QCPAxisTickerFixed> ticker(new QCPAxisTickerFixed);
  // A step of zero or less falls back to 1; for example, a label_step of -5 labels every 1 unit.
  ticker->setTickStep(label_step > 0 ? label_step : 1);
  // ssNone keeps the step exactly as given; otherwise the ticker may widen it when labels would
  // crowd.
  ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
  yAxis->setTicker(ticker);
  yAxis->setRange(min, max);
}

void ChartWidget::SetYAutomatic() {
  // A fresh default ticker replaces any fixed one set by SetYFixed, and then the range is
  // refitted.
  yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
  FitYToData();
}

void ChartWidget::SetColors(const ChartColors& colors) {
  setBackground(colors.panel);
  // Transparent means no brush, so the widget's panel background shows through the plot area.
  axisRect()->setBackground(colors.plot_back_transparent ? QBrush(Qt::NoBrush) : QBrush(colors.plot_back));
  for (QCPAxis* axis : {xAxis, yAxis}) {
    // Width 0 makes a cosmetic one-pixel pen.
    axis->grid()->setPen(QPen(colors.grid, 0, Qt::DotLine));
    axis->setBasePen(QPen(colors.axis));
    axis->setTickPen(QPen(colors.axis));
    axis->setSubTickPen(QPen(colors.axis));
    axis->setTickLabelColor(colors.axis);
    axis->setLabelColor(colors.axis);
  }
  title_->setTextColor(colors.title);
}

void ChartWidget::SetGridShown(bool shown) {
  xAxis->grid()->setVisible(shown);
  yAxis->grid()->setVisible(shown);
}

// Reads the x grid only; SetGridShown keeps both axes alike.
bool ChartWidget::GridShown() const { return xAxis->grid()->visible(); }

QRect ChartWidget::PlotArea() const { return axisRect()->rect(); }

double ChartWidget::XAt(double pixel_x) const { return xAxis->pixelToCoord(pixel_x); }

double ChartWidget::YAt(double pixel_y) const { return yAxis->pixelToCoord(pixel_y); }

void ChartWidget::SetChartTitle(const QString& title) { title_->setText(title); }

QString ChartWidget::ChartTitle() const { return title_->text(); }

void ChartWidget::SetAxisTitles(const QString& left, const QString& bottom) {
  yAxis->setLabel(left);
  xAxis->setLabel(bottom);
}

QString ChartWidget::LeftAxisTitle() const { return yAxis->label(); }

QString ChartWidget::BottomAxisTitle() const { return xAxis->label(); }

void ChartWidget::SetLeftAxisRoom(int pixels) {
  QCPAxisRect* rect = axisRect();
  // The left side is taken out of the automatic margins so that it keeps the value set below; the
  // other three sides are still computed.
  rect->setAutoMargins(QCP::msTop | QCP::msRight | QCP::msBottom);
  QMargins margins = rect->margins();
  margins.setLeft(pixels);
  rect->setMargins(margins);
}

int ChartWidget::AddFastLine(const QString& name, const QColor& color, int width) {
  QCPGraph* series = addGraph();
  series->setName(name);
  series->setPen(QPen(color, width));
  series->setLineStyle(QCPGraph::lsLine);
  // Adaptive sampling thins many points per pixel column when drawing, which keeps a full record
  // fast.
  series->setAdaptiveSampling(true);
  // The new graph is the last one, so its index is the count minus one.
  return graphCount() - 1;
}

int ChartWidget::SeriesCount() const { return graphCount(); }

QString ChartWidget::SeriesName(int series) const { return graph(series)->name(); }

void ChartWidget::SetSeriesPen(int series, const QColor& color, int width) {
  graph(series)->setPen(QPen(color, width));
}

void ChartWidget::SetSeriesValues(int series, std::span<const float> values, double first_x, double step_x) {
  // The whole point set is rebuilt and replaces the old data. x grows with i for a positive
  // step_x, which the alreadySorted flag below relies on. For example, with first_x 0.1 and step_x
  // 0.1, point 175000 lies at 17500.1.
  QVector<QCPGraphData> points(static_cast<qsizetype>(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    points[static_cast<qsizetype>(i)] = QCPGraphData(first_x + static_cast<double>(i) * step_x, values[i]);
  graph(series)->data()->set(points, /*alreadySorted=*/true);
}

int ChartWidget::PointCount(int series) const { return graph(series)->data()->size(); }

void ChartWidget::ClearSeries() {
  // The series stay, with their names and pens; only their points are removed.
  for (int i = 0; i < graphCount(); ++i) graph(i)->data()->clear();
}

void ChartWidget::SetXRange(double min, double max) { xAxis->setRange(min, max); }

void ChartWidget::FitYToData() {
  bool found = false;
  QCPRange range;
  // Series without values are skipped; the others widen one shared range.
  for (int i = 0; i < graphCount(); ++i) {
    bool series_found = false;
    const QCPRange series_range = graph(i)->getValueRange(series_found);
    if (!series_found) continue;
    range =
        found ? QCPRange(qMin(range.lower, series_range.lower), qMax(range.upper, series_range.upper)) : series_range;
    found = true;
  }
  // With no values at all, the left axis keeps its current range.
  if (!found) return;
  // 5% padding on each side: values from 800 to 899 give 795.05 to 903.95; a flat range of size 0
  // gets ±1 instead.
  const double pad = range.size() > 0 ? range.size() * 0.05 : 1.0;
  yAxis->setRange(range.lower - pad, range.upper + pad);
}

}  // namespace vx::ui
