/*
 * Builds and drives the Histogram form. The constructor creates two charts (RRI on the upper, the
 * BP series on the lower), class tables inside the charts, a results table and the Show menu with
 * its toolbar buttons, then computes and draws. IzracunajHist computes classes and measures for
 * all five series from the store, the main window's y scales and the stored class widths, and
 * fills the bars, Gauss curves, markers and tables. NarisiHist computes nothing: it applies the
 * flags, channel choice and bar width, sets the axis ranges and replots. Class widths, the bar
 * width and the AllBP flag are kept in the common settings.
 */
#include "varlab/ui/forms/hist_form.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTableWidget>
#include <cmath>

#include "common/error.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/segmented_file.h"
#include "varlab/settings/common_settings.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/settings/preference_pages.h"
#include "varlab/spectral/spectral_texts.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/bar_dlg_form.h"
#include "varlab/ui/forms/cross_cursor.h"
#include "varlab/ui/forms/form_layout.h"
#include "varlab/ui/forms/movable_table.h"

namespace vx::varlab {
namespace {

// Common settings of the form.
constexpr int kAllBP = 31, kShowGauss = 55, kShowStatMarkers = 56, kShowGrid = 57, kRriWidthEntry = 59,
              kBarWidthEntry = 60, kBpWidthEntry = 134, kShowResults = 139;
// Scheme entries of the form.
constexpr int kPlotBack = 147, kPanel = 148, kBarColor = 150, kGaussColor = 152, kStatColor = 153, kCursorColor = 154,
              kGridColor = 155, kAxisColor = 156, kTitleColor = 157;
// These are the fallbacks for stored widths outside their allowed range, taken from a
// default-constructed HistogramLimits.
const double kDefaultRriWidth = HistogramLimits{}.rri_width, kDefaultBpWidth = HistogramLimits{}.bp_width;
// Class widths are stored as integers in units of 1/10000: a width of 2.5 is stored as 25000 and
// read back as 25000 / 10000 = 2.5.
constexpr int kWidthScale = 10000;
// There is one colour per series, in the order RRI, SBP, MBP, DBP, PP used by the per-series
// arrays here.
const QColor kChannelColors[] = {QColor(0, 0, 200), QColor(200, 0, 0), QColor(0, 140, 0), QColor(150, 0, 150),
                                 QColor(200, 120, 0)};
// The order matches the marker x values and heights in FillMarkers, and NarisiHist uses index 0 as
// the mean label in the all-channels view.
const char* kMarkerNames[] = {"Mean", "-STd. Dev.", "+STd. Dev.", "Mode", "Median"};

// The range check is inclusive. Anything outside it, such as a zero entry read as 0.0 against a
// low of 1, returns the fallback.
double StoredWidth(const CommonSettings& common, int entry, double low, double high, double fallback) {
  const double width = common[entry] / static_cast<double>(kWidthScale);
  return width >= low && width <= high ? width : fallback;
}

QTableWidget* NewTable(const QString& name, int rows, int columns, QWidget* parent) {
  auto* table = new QTableWidget(rows, columns, parent);
  table->setObjectName(name);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  // Rows are 18 px high, and the size sums in BuildTables and FillTables assume this height.
  table->verticalHeader()->setDefaultSectionSize(18);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setFocusPolicy(Qt::NoFocus);
  table->setTextElideMode(Qt::ElideNone);
  QFont font = table->font();
  // This caps the font at 8 pt; a smaller table font is kept.
  font.setPointSizeF(std::min(font.pointSizeF(), 8.0));
  table->setFont(font);
  return table;
}

void SetCell(QTableWidget* table, int row, int column, const QString& text, bool right = false) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  table->setItem(row, column, item);
}

}  // namespace

THistForm::THistForm(AnalysisHost& host, QWidget* parent)
    : AnalysisForm(host,
                   {AnalysisKind::kHistogram, "Histogram", kHistogramPage, ChannelButtons::kFourAndAll, true, true},
                   parent) {
  setObjectName("HistForm");
  class_dialog_ = new TBarDlgForm(this);
  // Charts come before the tables because the class tables are children of the charts. The
  // commands come before the first draw because NarisiHist reads the bar-width box and the show
  // flags.
  BuildCharts();
  BuildTables();
  BuildCommands();
  // The All button starts pressed when the stored AllBP flag is set.
  if (AllBP()) SpeedBar()->ShowChannel(0);
  cross_ = new CrossCursor({charts_[0], charts_[1]}, this);
  cross_->SetHorizontal(false);
  new MovableTable(results_table_, cross_);
  ui::BusyCursor busy;
  Opcija();  // computes and draws
  // Velikost runs last because it places each class table by its current width, which the fill
  // sets.
  Velikost();
}

int THistForm::DecExtended() const { return FormDecExtended(Host().AppSettings().Common()); }

// An entry value of 1 means all four BP series share the lower chart. ChannelChanged writes 1 for
// All and 0 for any single channel or none.
bool THistForm::AllBP() const { return Host().AppSettings().Common()[kAllBP] == 1; }

// RRI widths from 1 to 10000 are accepted and BP widths from 0.1 to 100; any other stored value
// falls back to the default.
double THistForm::RriClassWidth() const {
  return StoredWidth(Host().AppSettings().Common(), kRriWidthEntry, 1, 10000, kDefaultRriWidth);
}
double THistForm::BpClassWidth() const {
  return StoredWidth(Host().AppSettings().Common(), kBpWidthEntry, 0.1, 100, kDefaultBpWidth);
}

int THistForm::ChannelSeries() const { return FormChannelSeries(Host().AppSettings()); }

void THistForm::BuildCharts() {
  const char* names[] = {"ChartHist", "Chart2"};
  for (int c = 0; c < 2; ++c) {
    auto* chart = NewFormChart(Client(), names[c]);
    // The upper chart holds the RRI histogram and the lower one the BP histograms. Only the lower
    // chart shows a legend, since it can hold four series.
    chart->SetAxisTitles("Quantity of Samples", c == 0 ? ui::FromUtf8(kRriAxisTitle) : "Blood Pressure (mmHg)");
    chart->legend->setVisible(c == 1);
    chart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    charts_[c] = chart;
  }
  const char* series_names[] = {"RRI", "SBP", "MBP", "DBP", "PP"};
  for (int s = 0; s < kSeriesCount; ++s) {
    // Series 0 (RRI) goes to the upper chart and series 1 to 4 to the lower one.
    ui::ChartWidget* chart = charts_[s == 0 ? 0 : 1];
    bars_[s] = new QCPBars(chart->xAxis, chart->yAxis);
    bars_[s]->setName(series_names[s]);
    // The Gauss and marker graphs are kept out of the legend so that it lists only bars.
    gauss_[s] = chart->graph(chart->AddFastLine(QString("Gauss ") + series_names[s], kChannelColors[s], 2));
    gauss_[s]->removeFromLegend();
    markers_[s].lines = chart->graph(chart->AddFastLine(QString("Markers ") + series_names[s], Qt::black));
    // Impulse style draws each marker point as a vertical line from zero up to its height.
    markers_[s].lines->setLineStyle(QCPGraph::lsImpulse);
    markers_[s].lines->removeFromLegend();
    // Each series gets five labels, one per marker, which FillMarkers positions.
    for (const char* name : kMarkerNames) {
      auto* label = new QCPItemText(chart);
      label->setText(name);
      label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
      label->setFont(QFont(chart->font().family(), 7));
      markers_[s].labels.push_back(label);
    }
  }
  // The report's time diagram of the whole record's RRI; never shown.
  report_chart_ = new ui::ChartWidget(Client());
  report_chart_->setObjectName("HistTimeChart");
  report_chart_->hide();
  report_chart_->resize(1000, 300);
  report_chart_->SetAxisTitles(ui::FromUtf8(kRriAxisTitle), ui::FromUtf8(kTimeAxisTitle));
  report_chart_->AddFastLine("RRI", Qt::black);
  SetSourceLine(report_chart_, 0, Host().Store(), 0);
  // The diagram is filled once, at construction. Its x range covers the whole record and is at
  // least one sample step wide, so a zero-length record still gives a non-empty range.
  report_chart_->SetXRange(0, std::max(Host().Store().RecordDuration, Host().Store().SampleStep));
  report_chart_->FitYToData();
}

void THistForm::BuildTables() {
  // Class tables start at three rows and FillTables resizes them. They sit inside their charts and
  // stay hidden until the Tab flag is set.
  class_tables_[0] = NewTable("SGrid1", 3, 2, charts_[0]);
  class_tables_[1] = NewTable("SGrid2", 3, 5, charts_[1]);
  for (auto* table : class_tables_) table->hide();
  results_table_ = NewTable("RGrid2", 12, 6, Client());
  for (int c = 0; c < 6; ++c) results_table_->setColumnWidth(c, 80);
  // Column 0 holds the row labels and is widened to 88 px; the five value columns are 80 px each.
  results_table_->setColumnWidth(0, 88);
  results_table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  results_table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The table is sized to fit exactly, so scroll bars are off. It is 88 + 5 × 80 = 488 px plus
  // frames wide and 12 rows × 18 px = 216 px plus frames high, which leaves room for a header row
  // and 11 measure rows.
  results_table_->resize(88 + 5 * 80 + 2 * results_table_->frameWidth(), 18 * 12 + 2 * results_table_->frameWidth());
  const char* headers[] = {"RRI", "SBP", "MBP", "DBP", "PP"};
  for (int s = 0; s < kSeriesCount; ++s) SetCell(results_table_, 0, s + 1, headers[s], true);
  const auto& rows = HistogramTableRows();
  // Row labels go below the header row, so measure r lands in table row r + 1.
  for (size_t r = 0; r < rows.size(); ++r) SetCell(results_table_, static_cast<int>(r) + 1, 0, rows[r].table_label);
}

void THistForm::BuildCommands() {
  CommonSettings& common = Host().AppSettings().Common();
  QMenu* show = AddMenu("&Show", "Show1");
  JumpSpeedBar* bar = SpeedBar();
  bar->addSeparator();
  QAction* interval = show->addAction("Set Class Interval");
  interval->setObjectName("SetClassInterval1");
  connect(interval, &QAction::triggered, this, &THistForm::SetClassIntervalClick);
  QAction* interval_button = bar->addAction("W");
  interval_button->setObjectName("sbTseg");
  interval_button->setToolTip("Set Class Interval");
  // The toolbar W button triggers the menu action, so both paths run SetClassIntervalClick through
  // one connection.
  connect(interval_button, &QAction::triggered, interval, &QAction::trigger);
  show->addSeparator();

  auto redraw = [this] { NarisiHist(); };
  // This makes a paired menu item and toolbar button for a flag held only in the form, not in the
  // settings. The button forwards to the item, and the item's handler writes the flag, syncs the
  // button's check state and redraws. The [&] capture is used only while BuildCommands runs. The
  // connected lambdas copy the pointers they need, and flag points to a member that lives as long
  // as the form.
  auto local_flag = [&](const QString& caption, const QString& item_name, const QString& button_name,
                        const QString& text, const QString& hint, bool* flag) {
    QAction* item = show->addAction(caption);
    item->setObjectName(item_name);
    item->setCheckable(true);
    item->setChecked(*flag);
    QAction* button = bar->addAction(text);
    button->setObjectName(button_name);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setChecked(*flag);
    connect(button, &QAction::triggered, item, [item] { item->trigger(); });
    connect(item, &QAction::triggered, this, [this, flag, button](bool on) {
      *flag = on;
      button->setChecked(on);
      NarisiHist();
    });
    return item;
  };
  bars_item_ = local_flag("&Show Bar", "ShowBar1", "sbBarPlot", "Bar", "Bar Plot", &show_bars_);
  show_gauss_ = new FlagCommand(common, kShowGauss, show, "Show Gauss Fit", "ShowGaussFit1", bar, "sbGaussPlot",
                                "Gauss Fit", redraw, this);
  show_gauss_->Button()->setText("Gauss");
  show_markers_ = new FlagCommand(common, kShowStatMarkers, show, "Show Statistics", "ShowStatistics1", bar,
                                  "sbStatPlot", "Show Statistics", redraw, this);
  show_markers_->Button()->setText("Stat");
  class_table_item_ = local_flag("Show Table", "ShowTable1", "sbTable", "Tab", "Show Table", &show_class_table_);
  show_results_ = new FlagCommand(common, kShowResults, show, "Show Results", "ShowResults1", bar, "sbRes",
                                  "Show Results", redraw, this);
  show_results_->Button()->setText("Res");
  QAction* reset = show->addAction("Reset Results Position");
  reset->setObjectName("ResetResultsPosition1");
  connect(reset, &QAction::triggered, this, [this] { ResetResultsPosition(results_table_); });
  // Grid gets a menu item only; no toolbar button is made for it.
  show_grid_ = new FlagCommand(common, kShowGrid, show, "Grid", "Grid1", nullptr, {}, {}, redraw, this);

  bar->addSeparator();
  bar->addWidget(new QLabel("% Bar Width:", bar));
  bar_width_ = new QSpinBox(bar);
  bar_width_->setObjectName("SmoothIndex");
  bar_width_->setRange(25, 100);
  bar_width_->setSingleStep(25);
  const int stored = common[kBarWidthEntry];
  // A stored value outside 25 to 100, such as 0, starts the box at 100. The value is set before
  // the connection below, so loading it neither writes back nor redraws before any results exist.
  bar_width_->setValue(stored >= 25 && stored <= 100 ? stored : 100);
  bar->addWidget(bar_width_);
  // A change only redraws, because the percentage scales the bar width in NarisiHist. With class
  // width 10 and 50 %, the bars are drawn 5 wide and the classes stay unchanged.
  connect(bar_width_, &QSpinBox::valueChanged, this, [this](int percent) {
    Host().AppSettings().Common()[kBarWidthEntry] = percent;
    NarisiHist();
  });
}

void THistForm::ChannelChanged() {
  // A channel button clears AllBP, "All" (channel 0) sets it.
  Host().AppSettings().Common()[kAllBP] = SpeedBar()->ShownChannel() == 0 ? 1 : 0;
  NarisiHist();
}

void THistForm::sbAllClick() { SetBPChannel(0); }

// This computes and fills but does not replot; callers follow it with NarisiHist.
void THistForm::IzracunajHist() {
  HistogramLimits limits;
  // Class ranges follow the main window's y scales: false selects the RRI scale and true the BP
  // scale.
  std::tie(limits.rri_low, limits.rri_high) = Host().MainYScale(false);
  std::tie(limits.bp_low, limits.bp_high) = Host().MainYScale(true);
  limits.rri_width = RriClassWidth();
  limits.bp_width = BpClassWidth();
  FindWindowBeats(Host().Store());
  results_ = ComputeHistogram(Host().Store(), limits);
  for (int s = 0; s < kSeriesCount; ++s) FillSeries(s);
  FillTables();
  const BeatSeriesStore& store = Host().Store();
  // The title covers the analysis window from Tmin to WinEnd.
  charts_[0]->SetChartTitle(ui::FromUtf8(HistogramTitle(store.DataFileTitle, store.Tmin, store.WinEnd)));
}

void THistForm::FillSeries(int s) {
  const HistogramSeries& h = results_[s];
  QVector<double> centres, heights;
  for (int k = 0; k < h.range.ClassCount; ++k) {
    centres.push_back(h.ClassCentre[k]);
    heights.push_back(h.BarHeight(k));
  }
  // The last argument tells QCustomPlot the keys are already ascending, so class centres and Gauss
  // points must come in ascending x.
  bars_[s]->setData(centres, heights, true);
  QVector<double> gx, gy;
  for (const auto& [x, y] : h.gauss) {
    gx.push_back(x);
    gy.push_back(y);
  }
  gauss_[s]->setData(gx, gy, true);
  FillMarkers(markers_[s], h, charts_[s == 0 ? 0 : 1]);
}

void THistForm::FillMarkers(Markers& markers, const HistogramSeries& h, ui::ChartWidget*) {
  markers.lines->data()->clear();
  const double top = h.PlotTop;
  // The SD markers need both the mean and the SD. Any missing value leaves its marker out.
  const std::optional<double> xs[] = {
      h.HistMean, h.HistMean && h.HistSD ? std::optional(*h.HistMean - *h.HistSD) : std::nullopt,
      h.HistMean && h.HistSD ? std::optional(*h.HistMean + *h.HistSD) : std::nullopt, h.HistMode, h.Median};
  // Staggered heights keep the labels apart. With PlotTop 100, the SD lines reach 100, mode 106,
  // median 112 and mean 118, and NarisiHist's y range of 1.32 × top leaves room above them for the
  // labels.
  const double heights[] = {1.18 * top, top, top, 1.06 * top, 1.12 * top};
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 5; ++i) {
    // NarisiHist reads present to decide which labels to show. A missing marker's label keeps its
    // old position but is hidden.
    markers.present[i] = xs[i].has_value();
    if (!xs[i]) continue;
    points.emplace_back(*xs[i], heights[i]);
    markers.labels[i]->position->setCoords(*xs[i], heights[i]);
  }
  // Points are sorted by x before being added to the impulse graph.
  std::sort(points.begin(), points.end());
  for (const auto& [x, y] : points) markers.lines->addData(x, y);
}

void THistForm::FillTables() {
  // Rows flagged four_decimals use 4 decimals; the rest use the DecExtended setting.
  const int dec = DecExtended();
  const auto& rows = HistogramTableRows();
  for (size_t r = 0; r < rows.size(); ++r)
    for (int s = 0; s < kSeriesCount; ++s)
      SetCell(results_table_, static_cast<int>(r) + 1, s + 1,
              ui::FromUtf8(AlignedNumber(rows[r].value(results_[s]), rows[r].four_decimals ? 4 : dec, 0)), true);

  // Each class table has a header row, one row per class and a final row with the bar count, hence
  // class count + 2 rows.
  const int nb_rri = results_[0].range.ClassCount, nb_bp = results_[1].range.ClassCount;
  QTableWidget* rri = class_tables_[0];
  rri->setRowCount(nb_rri + 2);
  SetCell(rri, 0, 0, "   RR");
  SetCell(rri, 0, 1, "Quantity");
  for (int k = 0; k < nb_rri; ++k) {
    const HistogramSeries& h = results_[0];
    // Classes are labelled by their lower limit, the centre minus half the width: centre 800 with
    // width 50 gives 775.
    SetCell(rri, k + 1, 0, ui::FromUtf8(ClassLimitText(h.ClassCentre[k] - h.ClassWidth / 2, true)));
    SetCell(rri, k + 1, 1, QString::number(h.ClassCount[k]), true);
  }
  SetCell(rri, nb_rri + 1, 0, "No. of Bars=");
  SetCell(rri, nb_rri + 1, 1, QString::number(nb_rri), true);
  QTableWidget* bp = class_tables_[1];
  bp->setRowCount(nb_bp + 2);
  const char* headers[] = {" BP", "SBP Quant.", "MBP Quant.", "DBP Quant.", ""};
  for (int c = 0; c < 5; ++c) SetCell(bp, 0, c, headers[c]);
  // The BP table uses the SBP series' class limits for every row. A BP series with fewer classes
  // leaves its later cells unwritten.
  for (int k = 0; k < nb_bp; ++k) {
    const HistogramSeries& h = results_[1];
    SetCell(bp, k + 1, 0, ui::FromUtf8(ClassLimitText(h.ClassCentre[k] - h.ClassWidth / 2, true)));
    for (int s = 1; s < kSeriesCount; ++s)
      if (k < results_[s].range.ClassCount) SetCell(bp, k + 1, s, QString::number(results_[s].ClassCount[k]), true);
  }
  SetCell(bp, nb_bp + 1, 0, "No. of Bars=");
  SetCell(bp, nb_bp + 1, 1, QString::number(nb_bp), true);
  for (auto* table : class_tables_) {
    table->resizeColumnsToContents();
    int width = 4;
    for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
    // The width is the column sum plus margins. The height is 18 px per row plus 4, capped at the
    // chart's height less 60 but never below 60: 20 rows give 364, and in a 300 px chart that is
    // cut to 240.
    table->resize(width + 16, std::min(18 * table->rowCount() + 4, std::max(60, table->parentWidget()->height() - 60)));
  }
}

void THistForm::NarisiHist() {
  const bool all = AllBP();
  const int channel = ChannelSeries();
  const double width_factor = bar_width_->value() / 100.0;
  for (int s = 0; s < kSeriesCount; ++s) {
    // RRI is always shown. A BP series is shown only in the all-channels view or when it is the
    // chosen channel.
    const bool channel_shown = s == 0 || all || s == channel;
    bars_[s]->setWidth(results_[s].ClassWidth * width_factor);
    bars_[s]->setVisible(show_bars_ && channel_shown);
    // Only shown BP bars enter the legend.
    ShowInLegend(bars_[s], s > 0 && show_bars_ && channel_shown);
    gauss_[s]->setVisible(show_gauss_->On() && channel_shown);
    // Markers of one series at a time: in the all-channels view only the
    // means, labelled with the channel names.
    const bool markers = show_markers_->On() && channel_shown;
    markers_[s].lines->setVisible(markers && (s == 0 || !all));
    for (int i = 0; i < 5; ++i) {
      QCPItemText* label = markers_[s].labels[i];
      const bool has_value = markers_[s].present[i];
      if (s > 0 && all) {
        label->setText(i == 0 ? QString(kMarkerNames[0]) + " " + bars_[s]->name() : kMarkerNames[i]);
        label->setVisible(markers && i == 0 && has_value);
      } else {
        label->setText(kMarkerNames[i]);
        label->setVisible(markers && has_value);
      }
    }
  }
  for (int c = 0; c < 2; ++c) {
    ui::ChartWidget* chart = charts_[c];
    // The lower chart's x range comes from the chosen channel's series, in the all-channels view
    // too.
    const HistogramSeries& h = results_[c == 0 ? 0 : channel];
    chart->SetXRange(h.AxisMin(), h.AxisMax());
    double top = 0;
    // The y top is the highest PlotTop among the series shown in that chart.
    for (int s = (c == 0 ? 0 : 1); s < (c == 0 ? 1 : kSeriesCount); ++s)
      if (s == 0 || all || s == channel) top = std::max(top, results_[s].PlotTop);
    // Room above the markers and their labels.
    chart->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    // With top 50 the range is 0 to 66; with no data (top 0) it is 0 to 1.
    chart->yAxis->setRange(0, top > 0 ? 1.32 * top : 1);
    chart->SetGridShown(show_grid_->On());
    class_tables_[c]->setVisible(show_class_table_);
    chart->replot();
  }
  results_table_->setVisible(show_results_->On());
  Host().AppSettings().Common()[54] = 0;
}

// The dialog is preset with the current widths. On OK the widths are stored scaled by kWidthScale
// (2.5 becomes 25000) and the histogram is recomputed. The redraw runs on Cancel as well.
void THistForm::SetClassIntervalClick() {
  class_dialog_->Preset(RriClassWidth(), BpClassWidth());
  if (class_dialog_->exec() == QDialog::Accepted) {
    CommonSettings& common = Host().AppSettings().Common();
    common[kRriWidthEntry] = static_cast<int32_t>(std::llround(class_dialog_->RriWidth() * kWidthScale));
    common[kBpWidthEntry] = static_cast<int32_t>(std::llround(class_dialog_->BpWidth() * kWidthScale));
    ui::BusyCursor busy;
    IzracunajHist();
  }
  NarisiHist();
}

std::vector<std::string> THistForm::ResultLines() const {
  const BeatSeriesStore& store = Host().Store();
  // The file title is converted to CP1252 for the result lines.
  return HistogramResultLines(results_, {Utf8ToCp1252(store.DataFileTitle), store.Tmin, store.WinEnd}, DecExtended());
}

bool THistForm::SaveResultsFile(const QString& path) { return WriteResultsFile(this, path, ResultLines()); }

void THistForm::FileSaveAsItemClick() {
  SaveResultsAs(this, Host().Store().ResultsDir, "Histogram Analysis files (*.txt)",
                [this](const QString& path) { return SaveResultsFile(path); });
}

void THistForm::Velikost() {
  // This guards calls made before the charts exist.
  if (!charts_[0]) return;
  const TwoChartLayout layout = HistogramChartsLayout(Client()->width(), Client()->height() + 84, 0);
  const PixelRect rects[] = {layout.upper, layout.lower};
  for (int c = 0; c < 2; ++c) {
    charts_[c]->setGeometry(rects[c].left, rects[c].top, rects[c].width, rects[c].height);
    // Each class table is placed 30 px below its chart's top and 30 px in from its right edge,
    // using the table's current width.
    class_tables_[c]->move(rects[c].width - class_tables_[c]->width() - 30, 30);
  }
  PlaceResultsHome(results_table_);
}

void THistForm::ApplyAppearance(const SettingsRow& scheme) {
  const ui::ChartColors colors = SchemeChartColors(scheme, kPlotBack, kPanel, kGridColor, kAxisColor, kTitleColor);
  const QColor back = colors.plot_back;
  const QColor bar = FormSchemeColor(scheme, kBarColor, {100, 140, 220});
  const QColor gauss = FormSchemeColor(scheme, kGaussColor, {200, 0, 0});
  const QColor stat = FormSchemeColor(scheme, kStatColor, {0, 0, 0});
  for (auto* chart : charts_) {
    chart->SetColors(colors);
    chart->legend->setBrush(back);
  }
  for (int s = 0; s < kSeriesCount; ++s) {
    // RRI bars use the scheme's bar colour and BP bars a lighter channel colour. Each outline is a
    // darker shade of its fill.
    const QColor fill = s == 0 ? bar : kChannelColors[s].lighter(150);
    bars_[s]->setBrush(fill);
    bars_[s]->setPen(QPen(fill.darker(150)));
    // Series 0's Gauss curve takes the scheme colour, and the BP curves take their channel
    // colours.
    gauss_[s]->setPen(QPen(s == 0 ? gauss : kChannelColors[s], 2));
    markers_[s].lines->setPen(QPen(stat, 1, Qt::DashLine));
    for (auto* label : markers_[s].labels) label->setColor(stat);
  }
  cross_->SetPen(CrossPen(scheme, kCursorColor, kPlotBack));
  // The classes follow the main window's y scale, which the set may change.
  IzracunajHist();
  // IzracunajHist does not draw, so the redraw follows it.
  NarisiHist();
}

}  // namespace vx::varlab
