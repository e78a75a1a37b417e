// "Det. ": the pressures of every beat over the R peaks as edited, drawn on
// the top graph; the overview chart that a detector run shows.
#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/detection_run.h"
#include "beatforge/edit/edit_messages.h"
#include "beatforge/store/raw_sample_store.h"
#include "beatforge/store/source_identity.h"
#include "beatforge/ui/layout_colors.h"
#include "beatforge/ui/main_form.h"
#include "beatforge/ui/processing_panel.h"
#include "common/error.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

// Pairs a pressure trace's legend name with the layout entry that holds its plot color.
struct PressureSeries {
  const char* name;
  LayoutEntry color;
};
// The order is systolic, mean, diastolic, and ShowOverviewChart relies on it: index i here is also
// graph(i) when the pens are set.
constexpr PressureSeries kPressureSeries[] = {
    {"Systolic BP", kSbpPlotColor}, {"Mean BP", kMbpPlotColor}, {"Diastolic BP", kDbpPlotColor}};

}  // namespace

// Rebuilds the overview chart from nothing on each call. It shows either three pressure traces as
// lines with a legend, or one RR trace as bare points without one.
void TMainForm::ShowOverviewChart(bool pressures) {
  overview_chart_->clearGraphs();
  overview_chart_->SetAxisTitles(pressures ? "Blood Pressure (mmHg)" : "RR Interval (ms)", "Time (s)");
  overview_chart_->SetLegendShown(pressures);
  // kPressureSeries is indexed only when pressures is true, so the single RR series never reads
  // it.
  const int series = pressures ? 3 : 1;
  for (int i = 0; i < series; ++i) {
    auto* graph = overview_chart_->addGraph();
    graph->setName(pressures ? kPressureSeries[i].name : "RR Interval");
    graph->setLineStyle(pressures ? QCPGraph::lsLine : QCPGraph::lsNone);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 3));
  }
  std::error_code error;
  // The error_code overload does not throw. If the ECG store is missing, seconds is 0 and max()
  // still gives a 0 to 1 s axis.
  const auto bytes = std::filesystem::file_size(work_files_.EcgStore(), error);
  const double seconds = error ? 0.0 : static_cast<double>(RecordSecondsOf(bytes, fs_hz_));
  overview_chart_->SetXRange(0, std::max(1.0, seconds));
  ApplyTopChartColors(*overview_chart_, settings_->ActiveLayout());
  // The pressure pens are set after the layout's top-chart colors have been applied.
  if (pressures)
    for (int i = 0; i < series; ++i)
      overview_chart_->graph(i)->setPen(QPen(ColorOf(settings_->ActiveLayout()[kPressureSeries[i].color]), 1));
  client_->setCurrentWidget(overview_chart_);
  overview_chart_->replot();
}

// The button is unchecked at once, so it acts as a push button. The run needs the RR Interval
// Editor mode and at least one R peak.
void TMainForm::sbBPDClick() {
  detect_button_->setChecked(false);
  if (mode_ != MainMode::kRrEditing || rr_list_.Empty()) return;
  // The message names the BP source the user must supply. It is the source's folder and base name
  // plus the source's own extension without its dot, or the configured BP extension for the
  // two-file binary format.
  if (!std::filesystem::exists(work_files_.BpStore())) {
    std::string extension = PathToUtf8(source_.extension());
    if (!extension.empty()) extension.erase(0, 1);
    if (input_format_ == InputFormat::kTwoFileBinary) extension = import_options_.bp_extension;
    const auto name = PathToUtf8(source_.parent_path() / PathFromUtf8(SourceBaseName(source_) + extension));
    ui::ShowError(this, ui::FromUtf8(BpSourceMissingMessage(name)));
    return;
  }
  // The mode switches before the run, and a failure switches it back, so bp_stage_reached_ stays
  // false and the analysis buttons stay refused.
  SetMode(MainMode::kBpDetection);
  ShowOverviewChart(true);
  // The SON importer's rate is kept as it was read; the store's trailer
  // holds it rounded.
  const double fs_hz = input_format_ == InputFormat::kSon ? detection_input_.fs_hz : fs_hz_;
  PressureStageOutput output;
  try {
    ui::BusyCursor busy;
    RunProcessing(this, [&] { output = DATA2BPD(work_files_, rr_list_, fs_hz, detection_input_.pressure); });
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
    SetMode(MainMode::kRrEditing);
    return;
  }
  // Set only after DATA2BPD returned; LaunchAnalysis and the beat-file save depend on it.
  bp_stage_reached_ = true;
  DrawPressures();
  rr_summary_->setText(QString("%1 beats with pressures; pressure artefacts: %2 corrected, %3 left, %4 removed")
                           .arg(output.brh.size())
                           .arg(output.corrected)
                           .arg(output.uncorrected)
                           .arg(output.dropped));
  SetMode(MainMode::kBpDetection);
  QApplication::beep();
}

// A missing beat work file gives an empty line list. A parse error is shown, and the pressure
// stage still opens, with no beats.
void TMainForm::DrawPressures() {
  std::vector<BeatLine> beats;
  try {
    beats = ParseBeatLines(ReadTextLines(work_files_.BrhWork()).value_or(std::vector<std::string>{}));
  } catch (const VxError& error) {
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
  ShowPressureStage(std::move(beats));
}

}  // namespace vx::beatforge
