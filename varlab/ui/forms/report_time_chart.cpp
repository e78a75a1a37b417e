/*
 * Builds an off-screen ChartWidget of the RRI series for the reports. The series comes from the
 * store, and its y limits, grid and segment bars follow the common settings. The analysed window,
 * from Tmin to WinEnd, is shaded and a legend names it. The chart stays hidden but is resized to
 * 1000×400 px. The parent owns it, and forms hand it to a ReportPage.
 */
#include "varlab/ui/forms/report_time_chart.h"

#include <qcustomplot.h>
#include <algorithm>
#include <span>

#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "varlab/settings/common_settings.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/store/beat_series_store.h"

namespace vx::varlab {
namespace {

constexpr int kWidth = 1000, kHeight = 400;
// More segment bars than this print as a solid block: they are left out.
constexpr double kMostBars = 60;

}  // namespace

ui::ChartWidget* NewReportTimeChart(QWidget* parent, const QString& name, const BeatSeriesStore& store,
                                    const CommonSettings& common) {
  auto* chart = new ui::ChartWidget(parent);
  chart->setObjectName(name);
  chart->hide();
  // A screen-sized chart makes the report scale its fonts and ticks as it would a visible chart.
  chart->resize(kWidth, kHeight);
  chart->SetAxisTitles(ui::FromUtf8(kRriAxisTitle), ui::FromUtf8(kTimeAxisTitle));
  chart->AddFastLine("RRI", Qt::black);
  // The count is clamped to the store's capacity so the span never reads past SampRRI; a negative
  // count gives an empty series.
  const auto count = static_cast<size_t>(std::clamp(store.SampleCount, 0, kStoreCapacity));
  chart->SetSeriesValues(0, std::span<const float>(store.SampRRI.data(), count), store.SampleStep, store.SampleStep);
  // At least one sample step wide, so a record of zero duration still gets a non-empty x range.
  chart->SetXRange(0, std::max(store.RecordDuration, store.SampleStep));
  const int rri_min = common[kCommonRriAxisMin], rri_max = common[kCommonRriAxisMax];
  // Fixed limits are used only when automatic scaling is off and the limits are ordered; their
  // tick step is a fifth of the range, at least 1. For example, 600 to 1100 ms gives 100 ms ticks.
  if (common[kCommonRriAxisAutomatic] == 1 || rri_min >= rri_max)
    chart->FitYToData();
  else
    chart->SetYFixed(rri_min, rri_max, std::max(1, (rri_max - rri_min) / 5));
  chart->SetGridShown(common[kCommonGridShown] == 1);
  std::vector<double> bars;
  // Tseg must be positive, or the loop would never advance. A 300 s record with Tseg 10 gives 30
  // segments and bars at 0, 10, ..., 300; more than 60 segments give no bars.
  if (common[kCommonSegmentsShown] == 1 && store.Tseg > 0 && store.RecordDuration / store.Tseg <= kMostBars)
    for (double t = 0; t <= store.RecordDuration; t += store.Tseg) bars.push_back(t);
  chart->SegmentLines()->SetPositions(std::move(bars));
  // The analysed window shaded under the series, full height.
  auto* window = new QCPItemRect(chart);
  window->setObjectName("AnalysedWindow");
  // The grid layer lies under QCustomPlot's main layer, so the shading stays behind the RRI line.
  window->setLayer("grid");
  window->setPen(Qt::NoPen);
  window->setBrush(QColor(70, 130, 220, 45));
  // x in plot coordinates spans the window in seconds. y as a fraction of the axis rect (0 to 1)
  // keeps the rectangle full height whatever the y range.
  for (QCPItemPosition* corner : {window->topLeft, window->bottomRight}) {
    corner->setTypeX(QCPItemPosition::ptPlotCoords);
    corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
  }
  window->topLeft->setCoords(store.Tmin, 0);
  window->bottomRight->setCoords(store.WinEnd, 1);
  // The legend names the series and the shaded window.
  auto* shaded = new QCPBars(chart->xAxis, chart->yAxis);
  shaded->setName("Analysed window");
  shaded->setPen(Qt::NoPen);
  shaded->setBrush(window->brush());
  chart->legend->setVisible(true);
  chart->legend->setFont(chart->xAxis->tickLabelFont());
  chart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
  return chart;
}

}  // namespace vx::varlab
