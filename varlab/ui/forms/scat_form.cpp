/*
 * Shows a Poincare plot form with two charts that plot each beat's value against the next, one for
 * RRI and one for the pressure channel chosen by BPChannel. Each chart carries an identity line,
 * SD1/SD2 segments and an ellipse from the window's Poincare measures, with a panel of 11 readouts
 * below it. The view choices live in view_ and mirror the common settings. Every toolbar button,
 * Show menu item, spin box and check box builds a changed copy and calls SetView, which stores it
 * and runs NarisiGraf. NarisiGraf saves it, resyncs the controls, recomputes the measures and
 * redraws. Results go to a text file, or to a report page with both charts, their tables and the
 * time chart.
 */
#include "varlab/ui/forms/scat_form.h"

#include <qcustomplot.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolBar>
#include <algorithm>

#include "common/error.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/settings/common_settings.h"
#include "varlab/settings/preference_pages.h"
#include "varlab/settings/win_color.h"
#include "varlab/spectral/poincare_result_file.h"
#include "varlab/spectral/result_format.h"
#include "varlab/spectral/spectral_texts.h"
#include "varlab/spectral/store_inputs.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/cross_cursor.h"
#include "varlab/ui/forms/report_header.h"
#include "varlab/ui/forms/report_time_chart.h"
#include "varlab/ui/forms/results_file.h"

namespace vx::varlab {
namespace {

// Common settings of the form.
constexpr int kPointSizeEntry = 91, kPointsEntry = 92, kSlopeEntry = 93, kGridEntry = 94, kAutoEntry = 96;
// kDecExtendedEntry holds the readouts' decimals, with kDefaultDecExtended used when it is out of
// range.
constexpr int kSdEntry = 97, kEllipseEntry = 98, kDecExtendedEntry = 7, kDefaultDecExtended = 2;
// Scheme entries (Preferences page "Scatterogram").
constexpr int kPlotBackColor = 51, kPanelColor = 52, kPointsColor = 54, kTrendColor = 55, kCursorColor = 56;
constexpr int kGridColor = 57, kAxisColor = 58, kBorderColor = 64, kSd1Color = 65, kSd2Color = 66;
constexpr int kEllipseColor = 68;

// The 11 readout captions in panel order; Values returns the measures in this same order.
constexpr const char* kCaptions[11] = {"SD1 (ms)", "SD2 (ms)", "SD1 (n.u.)", "SD2 (n.u.)", "SD1/SD2", "CSI",
                                       "CVI",      "Centroid", "Ell. Area",  "R^2",        "SEE"};
// A disc of `size` pixels drawn once and stamped at every point: tens of
// thousands of pictures draw several times faster than as many paths.
QCPScatterStyle DiscPicture(const QColor& border, const QColor& fill, int size) {
  // Without a QApplication the picture is drawn at ratio 1.
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // Two spare pixels leave room for the 1 px border around the disc: size 3 at ratio 2 gives a
  // 10×10 device-pixel picture.
  QPixmap picture(QSize(size + 2, size + 2) * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  // Grown by half a pixel on each side, so the pen's outer edge still falls inside the picture.
  painter.drawEllipse(QRectF(1, 1, size, size).adjusted(-0.5, -0.5, 0.5, 0.5));
  return QCPScatterStyle(picture);
}

// The report's captions name the unit of each value.
std::array<QString, 11> ReportCaptions(const QString& unit) {
  // Same order as kCaptions, with units added to the values that carry them; the ellipse area is
  // in the unit squared.
  return {"SD1 (" + unit + ")",
          "SD2 (" + unit + ")",
          "SD1 (n.u.)",
          "SD2 (n.u.)",
          "SD1/SD2",
          "CSI",
          "CVI",
          "Centroid (" + unit + ")",
          "Ell. Area (" + unit + "*" + unit + ")",
          "R^2",
          "SEE (" + unit + ")"};
}
// Heights in pixels used by Velikost.
constexpr int kToolsHeight = 30;
// Six rows of 20 px plus 12 px of margins, because the 11 readouts fill two column pairs of at
// most six rows.
constexpr int kPanelHeight = 6 * 20 + 12;
// Passed to ComputePoincareGeometry as the end of the identity line for the RRI and the pressure
// chart.
constexpr double kRriIdentityEnd = 3000, kPressureIdentityEnd = 500;

// The scheme entry is resolved through ResolveWinColor, with `fallback` as the colour it falls
// back on.
QColor SchemeColor(const SettingsRow& scheme, int entry, Rgb fallback) {
  const Rgb c = ResolveWinColor(scheme[entry], fallback);
  return QColor(c.r, c.g, c.b);
}

// The order must match kCaptions and ReportCaptions, since rows are paired by index.
std::array<std::optional<double>, 11> Values(const spectral::PoincareMeasures& m) {
  return {m.SD1, m.SD2, m.SD1nu, m.SD2nu, m.SD1SD2, m.CSI, m.CVI, m.Centroid, m.EllArea, m.R2, m.SEE};
}

// The curve parameter t is the point's index, so QCPCurve keeps the given order; this lets the
// ellipse close on itself, and the data is already sorted by t.
void SetCurve(QCPCurve* curve, std::span<const spectral::XYPoint> points) {
  QVector<QCPCurveData> data;
  data.reserve(static_cast<qsizetype>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) data.push_back({static_cast<double>(i), points[i].x, points[i].y});
  curve->data()->set(data, true);
}

}  // namespace

// The construction order matters. NarisiGraf looks up the actions BuildCommands creates. ReadState
// must fill view_ before the first NarisiGraf writes it back to the settings. Velikost lays out
// charts and panels that already exist.
TScatForm::TScatForm(AnalysisHost& host, QWidget* parent)
    : AnalysisForm(host,
                   {AnalysisKind::kPoincare, "Poincare Plot", kScatterogramPage, ChannelButtons::kFour, true, true},
                   parent) {
  setObjectName("ScatForm");
  // Chart 0 draws RRI and chart 1 the pressure channel; items_, panels_ and values_ use the same
  // index.
  for (int c = 0; c < 2; ++c) {
    charts_[c] = new ui::ChartWidget(Client());
    charts_[c]->setObjectName(c == 0 ? "Chart3" : "Chart2");
    ChartItems& it = items_[c];
    it.points = charts_[c]->addGraph();
    it.points->setName("Points");
    // Scatter only: successive pairs are not joined.
    it.points->setLineStyle(QCPGraph::lsNone);
    // Tens of thousands of small discs: plain pixels draw them several times faster.
    it.points->setAntialiasedScatters(false);
    // Each curve is created on this chart's axes, which registers it with the chart.
    auto curve = [&](const char* name) {
      auto* item = new QCPCurve(charts_[c]->xAxis, charts_[c]->yAxis);
      item->setName(name);
      return item;
    };
    it.identity = curve("Identity");
    it.sd1_axis = curve("SD1 axis");
    it.sd1 = curve("SD1");
    it.sd2 = curve("SD2");
    it.ellipse = curve("Ellipse");
    charts_[c]->legend->setVisible(true);
    charts_[c]->legend->setFillOrder(QCPLayoutGrid::foRowsFirst);
    // The cloud lies along the identity line: the top left corner stays free.
    charts_[c]->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    panels_[c] = new QWidget(Client());
    panels_[c]->setObjectName(c == 0 ? "PanelL" : "PanelR");
    auto* grid = new QGridLayout(panels_[c]);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    // Readouts 0..5 go in rows 0..5 of grid columns 0-1 and readouts 6..10 in columns 2-3: readout
    // 7 sits in row 1, columns 2 and 3.
    for (int r = 0; r < 11; ++r) {
      auto* caption = new QLabel(kCaptions[r], panels_[c]);
      values_[c][r] = new QLabel(panels_[c]);
      values_[c][r]->setObjectName(QString("Value%1%2").arg(c).arg(r));
      values_[c][r]->setMinimumWidth(90);
      grid->addWidget(caption, r % 6, (r / 6) * 2);
      grid->addWidget(values_[c][r], r % 6, (r / 6) * 2 + 1);
    }
  }
  // Hidden chart used only by BuildReport.
  report_time_chart_ = NewReportTimeChart(Client(), "TimeChart", host.Store(), host.AppSettings().Common());
  // One cross cursor shared by both charts.
  cross_ = new CrossCursor({charts_[0], charts_[1]}, this);
  BuildCommands();
  FindWindowBeats(host.Store());
  ReadState();
  Opcija();
  Velikost();
  NarisiGraf();
}

// Each toggle pairs a tool button with a Show menu item that flip the same PoincareView flag
// through a pointer to member. NarisiGraf later rechecks both from view_, so they never disagree.
void TScatForm::BuildCommands() {
  tools_ = new QToolBar(Client());
  tools_->setObjectName("FormTools");
  tools_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QMenu* show = AddMenu("&Show", "Show1");
  struct Toggle {
    const char* button;
    const char* caption;
    const char* item;
    const char* item_caption;
    bool PoincareView::*flag;
  };
  const Toggle toggles[] = {{"sbPikaPlot", "Show Points", "Points1", "Points", &PoincareView::ShowPoints},
                            {"sbLinePlot", "Show Slope", "Slope1", "Slope", &PoincareView::ShowSlope},
                            {"sbSDA", "Show SD", "SD1", "SD", &PoincareView::ShowSD},
                            {"sbEll", "Show Ellipse", "Ellipse1", "Ellipse", &PoincareView::ShowEllipse}};
  for (const Toggle& t : toggles) {
    QAction* button = tools_->addAction(t.caption);
    button->setObjectName(t.button);
    button->setCheckable(true);
    QAction* item = show->addAction(t.item_caption);
    item->setObjectName(t.item);
    item->setCheckable(true);
    // Copied out of the loop's temporary table so the lambda holds the member pointer itself.
    const auto flag = t.flag;
    for (QAction* a : {button, item})
      connect(a, &QAction::triggered, this, [this, flag] {
        PoincareView view = view_;
        view.*flag = !(view.*flag);
        SetView(view);
      });
  }
  QAction* grid = show->addAction("Grid");
  grid->setObjectName("Grid1");
  grid->setCheckable(true);
  connect(grid, &QAction::triggered, this, [this] {
    PoincareView view = view_;
    view.Grid = !view.Grid;
    SetView(view);
  });
  tools_->addSeparator();
  tools_->addWidget(new QLabel(" Points Size ", tools_));
  SpinEdit1 = new QSpinBox(tools_);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setRange(1, 100);
  tools_->addWidget(SpinEdit1);
  // NarisiGraf's setValue also fires valueChanged; the equality check stops that from re-entering
  // SetView.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int size) {
    if (size == view_.PointSize) return;
    PoincareView view = view_;
    view.PointSize = size;
    SetView(view);
  });
  CheckSGAuto = new QCheckBox("Auto Scale", tools_);
  CheckSGAuto->setObjectName("CheckSGAuto");
  tools_->addWidget(CheckSGAuto);
  // clicked, unlike toggled, does not fire on NarisiGraf's setChecked.
  connect(CheckSGAuto, &QCheckBox::clicked, this, [this](bool on) {
    PoincareView view = view_;
    view.AutoScale = on;
    SetView(view);
  });
}

int TScatForm::DecExtended() const {
  const int value = Host().AppSettings().Common()[kDecExtendedEntry];
  // Decimals outside 0..10 fall back to 2.
  return value >= 0 && value <= 10 ? value : kDefaultDecExtended;
}

void TScatForm::ReadState() {
  const CommonSettings& c = Host().AppSettings().Common();
  // A point size outside the spin box's 1..100 range becomes 3.
  view_.PointSize = c[kPointSizeEntry] >= 1 && c[kPointSizeEntry] <= 100 ? c[kPointSizeEntry] : 3;
  view_.ShowPoints = c[kPointsEntry] == 1;
  view_.ShowSlope = c[kSlopeEntry] == 1;
  view_.Grid = c[kGridEntry] == 1;
  view_.AutoScale = c[kAutoEntry] == 1;
  view_.ShowSD = c[kSdEntry] == 1;
  view_.ShowEllipse = c[kEllipseEntry] == 1;
}

// Runs at every redraw, so the common settings always hold the current view.
void TScatForm::WriteState() {
  CommonSettings& c = Host().AppSettings().Common();
  c[kPointSizeEntry] = view_.PointSize;
  c[kPointsEntry] = view_.ShowPoints ? 1 : 0;
  c[kSlopeEntry] = view_.ShowSlope ? 1 : 0;
  c[kGridEntry] = view_.Grid ? 1 : 0;
  c[kAutoEntry] = view_.AutoScale ? 1 : 0;
  c[kSdEntry] = view_.ShowSD ? 1 : 0;
  c[kEllipseEntry] = view_.ShowEllipse ? 1 : 0;
}

void TScatForm::SetView(const PoincareView& view) {
  view_ = view;
  NarisiGraf();
}

// Each redraw recomputes the measures for the current window and channel, which is why no separate
// refresh step is needed when they change.
void TScatForm::NarisiGraf() {
  WriteState();
  const std::pair<const char*, bool> checks[] = {
      {"sbPikaPlot", view_.ShowPoints}, {"Points1", view_.ShowPoints},   {"sbLinePlot", view_.ShowSlope},
      {"Slope1", view_.ShowSlope},      {"sbSDA", view_.ShowSD},         {"SD1", view_.ShowSD},
      {"sbEll", view_.ShowEllipse},     {"Ellipse1", view_.ShowEllipse}, {"Grid1", view_.Grid}};
  // findChild is dereferenced directly, so every name listed must exist as a QAction child created
  // by BuildCommands.
  for (const auto& [name, on] : checks) findChild<QAction*>(name)->setChecked(on);
  // Equal to view_.PointSize, so the spin box handler returns at once.
  SpinEdit1->setValue(view_.PointSize);
  CheckSGAuto->setChecked(view_.AutoScale);

  const BeatSeriesStore& store = Host().Store();
  const int channel = Host().AppSettings().BPChannel();
  const spectral::BeatSeries beats = spectral::BeatSeriesOf(store);
  {
    ui::BusyCursor busy;
    // measures_[0] is RRI and measures_[1..4] the pressure channels, computed over the beats
    // WinFirstBeat to WinLastBeat.
    measures_ = spectral::ComputePoincareAll(beats, store.WinFirstBeat, store.WinLastBeat);
  }
  const CommonSettings& common = Host().AppSettings().Common();
  DrawChart(0, beats.rri, measures_[0], kRriIdentityEnd, common[kCommonRriAxisMin], common[kCommonRriAxisMax]);
  // The plotted series takes the channel as it is, while the measures index is clamped to 1..4:
  // channel 0 reads measures_[1].
  DrawChart(1, beats.Channel(channel), measures_[static_cast<size_t>(std::clamp(channel, 1, 4))], kPressureIdentityEnd,
            common[kCommonPressureAxisMin], common[kCommonPressureAxisMax]);
  const std::string name(spectral::ChannelName(channel));
  charts_[0]->SetAxisTitles("RRn+1 (ms)", "RRn (ms)");
  charts_[1]->SetAxisTitles(ui::FromUtf8(name + "n+1 (mmHg)"), ui::FromUtf8(name + "n (mmHg)"));
  charts_[0]->SetChartTitle("RRI");
  charts_[1]->SetChartTitle(ui::FromUtf8(name));
  const int decimals = DecExtended();
  for (int c = 0; c < 2; ++c) {
    // Same index mapping as the charts: panel 0 shows RRI, panel 1 the clamped channel.
    const auto values = Values(measures_[c == 0 ? 0 : static_cast<size_t>(std::clamp(channel, 1, 4))]);
    for (int r = 0; r < 11; ++r)
      values_[c][r]->setText("= " + ui::FromUtf8(spectral::FormatFixedOrUnavailable(values[r], decimals)));
  }
  // One replot per chart after all items, axes and titles are set.
  for (ui::ChartWidget* chart : charts_) chart->replot();
}

void TScatForm::DrawChart(int chart, std::span<const float> series, const spectral::PoincareMeasures& m,
                          double identity_end, int fixed_min, int fixed_max) {
  const BeatSeriesStore& store = Host().Store();
  ChartItems& it = items_[chart];
  // The pairs are set again only when the series or the window changed.
  if (it.series != series.data() || it.first != store.WinFirstBeat || it.last != store.WinLastBeat) {
    QVector<QCPGraphData> points;
    double lo = 0, hi = 0;
    bool any = false;
    // Pairs (x[n], x[n+1]) for n from WinFirstBeat below WinLastBeat, stopping where n+1 would
    // leave the series; first 10 and last 13 give (10,11), (11,12) and (12,13). A negative first
    // beat gives no pairs.
    for (int n = store.WinFirstBeat; n >= 0 && n < store.WinLastBeat && static_cast<size_t>(n + 1) < series.size();
         ++n) {
      const double x = series[static_cast<size_t>(n)], y = series[static_cast<size_t>(n + 1)];
      points.push_back({x, y});
      // lo and hi cover both coordinates so both axes can share one square range.
      lo = any ? std::min({lo, x, y}) : std::min(x, y);
      hi = any ? std::max({hi, x, y}) : std::max(x, y);
      any = true;
    }
    // Sorted by key because the data is handed over as already sorted.
    std::sort(points.begin(), points.end(), [](const QCPGraphData& a, const QCPGraphData& b) { return a.key < b.key; });
    it.points->data()->set(points, true);
    it.series = series.data();
    it.first = store.WinFirstBeat;
    it.last = store.WinLastBeat;
    it.lo = lo;
    it.hi = hi;
    it.any = any;
  }
  double lo = it.lo, hi = it.hi;
  const bool any = it.any;
  it.points->setVisible(view_.ShowPoints);
  // The disc picture is redrawn only when the point size changed since it was last made.
  if (it.style_size != view_.PointSize) {
    it.points->setScatterStyle(DiscPicture(point_border_, point_fill_, view_.PointSize));
    it.style_size = view_.PointSize;
  }

  const spectral::PoincareGeometry g = spectral::ComputePoincareGeometry(m, identity_end);
  SetCurve(it.identity, g.identity_line);
  SetCurve(it.sd1_axis, g.sd1_axis);
  SetCurve(it.sd1, g.sd1_segment);
  SetCurve(it.sd2, g.sd2_segment);
  // The closed ellipse is built from the lower half, then the upper half reversed, and then the
  // first point again.
  std::vector<spectral::XYPoint> ellipse = g.ellipse_lower;
  ellipse.insert(ellipse.end(), g.ellipse_upper.rbegin(), g.ellipse_upper.rend());
  if (!ellipse.empty()) ellipse.push_back(ellipse.front());
  SetCurve(it.ellipse, ellipse);
  it.identity->setVisible(view_.ShowSlope);
  // Items built from the geometry are hidden when g.available is false; the identity line depends
  // only on ShowSlope.
  it.sd1_axis->setVisible(view_.ShowSlope && g.available);
  it.sd1->setVisible(view_.ShowSD && g.available);
  it.sd2->setVisible(view_.ShowSD && g.available);
  it.ellipse->setVisible(view_.ShowEllipse && g.available);
  charts_[chart]->legend->setFont(charts_[chart]->xAxis->tickLabelFont());
  // The legend is rebuilt each time so that it lists only the visible items.
  for (QCPAbstractPlottable* item :
       std::initializer_list<QCPAbstractPlottable*>{it.points, it.identity, it.sd1_axis, it.sd1, it.sd2, it.ellipse}) {
    item->removeFromLegend();
    if (item->visible()) item->addToLegend();
  }

  // Fixed limits apply only when AutoScale is off and they are ordered; otherwise the data range
  // gets a 5% pad. For example, 600..1000 becomes 580 and then 1021, because hi is padded from the
  // new lo.
  if (!view_.AutoScale && fixed_min < fixed_max) {
    lo = fixed_min;
    hi = fixed_max;
  } else if (any) {
    // All values equal would give a zero-width range, so it is widened by 1 first.
    if (hi <= lo) hi = lo + 1;
    lo -= (hi - lo) / 20;
    hi += (hi - lo) / 20;
  } else {
    lo = 0;
    hi = 1;
  }
  // Both axes get the same range, keeping the identity line at 45 degrees.
  charts_[chart]->xAxis->setRange(lo, hi);
  charts_[chart]->yAxis->setRange(lo, hi);
  charts_[chart]->SetGridShown(view_.Grid);
}

QString TScatForm::Readout(int chart, int row) const { return values_[chart][row]->text(); }

// Both colours are kept for DrawChart, which remakes the disc picture when the size changes.
// Setting style_size here stops DrawChart from redrawing the picture just made.
void TScatForm::ApplyAppearance(const SettingsRow& scheme) {
  ui::ChartColors colors;
  colors.panel = SchemeColor(scheme, kPanelColor, {236, 233, 216});
  colors.plot_back = SchemeColor(scheme, kPlotBackColor, {255, 255, 255});
  colors.grid = SchemeColor(scheme, kGridColor, {200, 200, 200});
  colors.axis = SchemeColor(scheme, kAxisColor, {0, 0, 0});
  colors.title = colors.axis;
  const QColor points = SchemeColor(scheme, kPointsColor, {0, 0, 160});
  const QColor border = SchemeColor(scheme, kBorderColor, {0, 0, 0});
  point_border_ = border;
  point_fill_ = points;
  for (int c = 0; c < 2; ++c) {
    charts_[c]->SetColors(colors);
    ChartItems& it = items_[c];
    it.points->setScatterStyle(DiscPicture(border, points, view_.PointSize));
    it.style_size = view_.PointSize;
    it.identity->setPen(QPen(SchemeColor(scheme, kTrendColor, {0, 128, 0})));
    it.sd1_axis->setPen(QPen(SchemeColor(scheme, kTrendColor, {0, 128, 0}), 1, Qt::DashLine));
    it.sd1->setPen(QPen(SchemeColor(scheme, kSd1Color, {200, 0, 0}), 2));
    it.sd2->setPen(QPen(SchemeColor(scheme, kSd2Color, {0, 0, 200}), 2));
    it.ellipse->setPen(QPen(SchemeColor(scheme, kEllipseColor, {200, 100, 0}), 2));
  }
  // The stylesheet colours only a widget whose object name is Client.
  Client()->setStyleSheet(QString("QWidget#Client { background-color: %1; }").arg(colors.panel.name()));
  cross_->SetPen(CrossPen(scheme, kCursorColor, kPlotBackColor));
  for (ui::ChartWidget* chart : charts_) chart->replot();
}

void TScatForm::Velikost() {
  // Returns while the charts do not exist yet, so a resize during construction lays out nothing.
  if (!charts_[0]) return;
  const int width = Client()->width(), height = Client()->height();
  // For a 1000×600 client, the toolbar takes the top 30 px, each chart is 500×438 from y 30, and
  // the panels sit at y 468.
  tools_->setGeometry(0, 0, width, kToolsHeight);
  const int half = width / 2;
  const int chart_height = std::max(0, height - kToolsHeight - kPanelHeight);
  for (int c = 0; c < 2; ++c) {
    charts_[c]->setGeometry(c * half, kToolsHeight, half, chart_height);
    panels_[c]->setGeometry(c * half, kToolsHeight + chart_height, half, kPanelHeight);
  }
}

std::string TScatForm::WindowText() const {
  const BeatSeriesStore& store = Host().Store();
  return " from " + FloatToStr(store.Tmin) + " to " + FloatToStr(store.WinEnd) + " s";
}

std::vector<std::string> TScatForm::ResultLines() const {
  const BeatSeriesStore& store = Host().Store();
  // The file title is converted to cp1252 before it goes into the results file lines.
  const spectral::PoincareFileInfo info{Utf8ToCp1252(store.DataFileTitle), store.Tmin, store.WinEnd, DecExtended()};
  return spectral::PoincareResultFileLines(measures_, info);
}

bool TScatForm::SaveResultsFile(const QString& path) { return WriteResultsFile(this, path, ResultLines()); }

// Only one filter is offered; WriteResultsFile shows its own message if the write fails.
void TScatForm::FileSaveAsItemClick() {
  const auto chosen =
      AskResultsFile(this, ui::FromUtf8(Host().Store().ResultsDir), {"Poincare Analysis files (*.txt)"});
  if (chosen) SaveResultsFile(chosen->path);
}

// The layout in millimetres runs from top to bottom on the page. On a 210×297 paper, each square
// chart is (210-30-6)/2 = 87 mm, from y 40 to 127. The tables start at 131 and take 11 rows of 5
// mm, and the time chart fills 190 to 285.
ui::ReportPage TScatForm::BuildReport() {
  constexpr double kMargin = 15;
  constexpr double kRowHeight = 5;
  ui::ReportPage page;
  page.paper = ReportPaper();
  page.title = "Poincare Plot";
  const BeatSeriesStore& store = Host().Store();
  AddReportHeader(page, Host(), ui::FromUtf8("Poincare Plot of " + store.DataFileTitle + WindowText()),
                  ui::FromUtf8(store.DataFileTitle), kMargin);
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  const double width = (paper.width() - 2 * kMargin - 6) / 2;
  const int channel = Host().AppSettings().BPChannel();
  const int decimals = DecExtended();
  const double table_top = kReportHeaderBottom + width + 4;
  for (int c = 0; c < 2; ++c) {
    const double left = kMargin + c * (width + 6);
    page.charts.push_back(
        {c == 0 ? "RRIChart" : "BPChart", QRectF(left, kReportHeaderBottom, width, width), charts_[c]});
    ui::ReportTable table;
    table.name = c == 0 ? "RRITable" : "BPTable";
    // 44 mm for the captions, the rest for the values.
    table.column_widths_mm = {44, width - 44};
    const auto values = Values(measures_[c == 0 ? 0 : static_cast<size_t>(std::clamp(channel, 1, 4))]);
    const std::array<QString, 11> captions = ReportCaptions(c == 0 ? "ms" : "mmHg");
    for (int r = 0; r < 11; ++r)
      table.rows.push_back({captions[r], ui::FromUtf8(spectral::FormatFixedOrUnavailable(values[r], decimals, 14))});
    table.rect_mm = QRectF(left, table_top, width, kRowHeight * 11);
    table.font = {9};
    table.fixed_pitch = true;
    page.tables.push_back(table);
  }
  const double time_top = table_top + kRowHeight * 11 + 4;
  const double time_height = paper.height() - kReportFooterRoom - time_top;
  // The time chart is left out when 20 mm or less remain above the footer.
  if (time_height > 20)
    page.charts.push_back(
        {"TimeChart", QRectF(kMargin, time_top, paper.width() - 2 * kMargin, time_height), report_time_chart_});
  AddReportFooter(page, Host(), kMargin);
  return page;
}

}  // namespace vx::varlab
