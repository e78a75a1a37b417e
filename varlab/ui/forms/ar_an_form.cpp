/*
 * Builds the autoregressive spectrum form: one chart for the RRI series and one for the selected
 * BP channel, each with band areas, a results table and a readout row, plus the toolbar, menus and
 * the order and area dialogs. The constructor reads the window means and the saved settings into
 * state_, then runs NarisiFFT, the single pass every command ends in. That pass syncs the
 * checkable actions, writes the state back to the common settings and the store, recomputes both
 * spectra, and redraws charts, tables, ratios and footer. Cursor moves only read result_, so they
 * show values only after a pass has succeeded.
 */
#include "varlab/ui/forms/ar_an_form.h"

#include <qcustomplot.h>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/error.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/settings/preference_pages.h"
#include "varlab/settings/win_color.h"
#include "varlab/spectral/area_limits.h"
#include "varlab/spectral/spectral_texts.h"
#include "varlab/spectral/store_inputs.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/area_dlg_form.h"
#include "varlab/ui/forms/axis_scale_dialog.h"
#include "varlab/ui/forms/cross_cursor.h"
#include "varlab/ui/forms/movable_table.h"
#include "varlab/ui/forms/report_header.h"
#include "varlab/ui/forms/report_time_chart.h"
#include "varlab/ui/forms/results_file.h"
#include "varlab/ui/forms/sm_dlg_form.h"
#include "varlab/ui/forms/spectrum_panel.h"
#include "varlab/ui/forms/spectrum_report.h"

namespace vx::varlab {
namespace {

// Common settings of the form (the areas, grid, cross and n.u. limit are shared with FFT).
constexpr int kAreasEntry = 22, kGridEntry = 38, kCrossEntry = 39, kNuLowEntry = 71;
// Indices into the common settings row; ReadState reads each of these entries and WriteState
// writes them back, so a new option needs both.
constexpr int kNuEntry = 61, kOrderEntry = 81, kResultsEntry = 82, kFilterEntry = 86;
// Stored as integers in hundredths, e.g. 4 and 40 mean an axis from 0.04 to 0.40 Hz.
constexpr int kFreqMinEntry = 72, kFreqMaxEntry = 73, kFreqAutoEntry = 74;  // hundredths of Hz

// Scheme entries of the form (Preferences page "AR Spectrum").
constexpr int kCursorColor = 203, kPlotBackColor = 207, kFootColor = 199;
// Scheme row indices that ApplySpectrumScheme reads for the colours of both charts.
constexpr SpectrumSchemeEntries kScheme{
    198, 0, 0, 208, kPlotBackColor, 204, 205, 205, 210, 212, 0, {17, 200, 201, 202, 19}, {42, 213, 214, 215, 30}};

// Used as the upper end of the x-axis whenever the frequency axis is automatic, so it also bounds
// the bins searched for the y-axis top.
constexpr double kDisplayedMaxHz = 1.0;  // the automatic frequency axis: the band range of interest

QString Text(std::string_view text) { return ui::FromUtf8(text); }

}  // namespace

TARAnForm::TARAnForm(AnalysisHost& host, QWidget* parent)
    : AnalysisForm(host,
                   {AnalysisKind::kAutoregressive, "Autoregressive Spectrum", kArSpectrumPage, ChannelButtons::kFour,
                    true, true},
                   parent) {
  setObjectName("ARAnForm");
  // Both charts get the same setup: only the line series stays visible, the bar and smooth series
  // are hidden, and the form filters the charts' events so that leaving the plots clears the
  // readouts.
  for (int c = 0; c < 2; ++c) {
    charts_[c] = new ui::ChartWidget(Client());
    charts_[c]->setObjectName(c == 0 ? "ChartAR" : "Chart2");
    series_[c] = AddSpectrumSeries(charts_[c]);
    series_[c].bars->setVisible(false);
    series_[c].smooth->setVisible(false);
    charts_[c]->installEventFilter(this);
    connect(charts_[c], &ui::ChartWidget::mouseLeft, this, [this] { ShowReadouts(std::nullopt); });
  }
  // Draws from the store and the common settings; BuildReport hands it to AddSpectrumReportBody.
  report_time_chart_ = NewReportTimeChart(Client(), "TimeChart", host.Store(), host.AppSettings().Common());
  footer_ = new QLabel(Client());
  footer_->setObjectName("FooterLabel");
  footer_->setAlignment(Qt::AlignCenter);
  // One cross cursor spans both charts; its moved signal passes the x position in Hz, which
  // ShowReadouts turns into one bin index used for both charts at once.
  cross_ = new CrossCursor({charts_[0], charts_[1]}, this);
  connect(cross_, &CrossCursor::moved, this, [this](int, double x, double) { ShowReadouts(x); });
  for (int c = 0; c < 2; ++c) {
    // Each table is a child of its chart and is positioned later by PlaceResultsTables;
    // MovableTable ties it to the cross cursor.
    tables_[c] = NewResultsTable(c == 0 ? "ARStringGrid" : "BPStringGrid", charts_[c]);
    new MovableTable(tables_[c], cross_);
  }
  // The last flag is true for the RRI row and false for the BP row. The BP row's captions are set
  // again on every pass in NarisiFFT because they carry the channel name.
  rows_[0] = new SpectrumReadoutRow({"RRIPanel",
                                     "Label11",
                                     "Label5",
                                     "SpectrumLabel",
                                     "",
                                     "",
                                     {"LabelLFHF", "Label13", "Label19", "LabelCCVLF2", "LabelCCVHF2"},
                                     true},
                                    Client());
  rows_[0]->SetCaption("RRI", "Sp. Density:", "");
  rows_[1] = new SpectrumReadoutRow({"BPPanel",
                                     "Label12",
                                     "Label6",
                                     "bSpectrumLabel",
                                     "",
                                     "",
                                     {"LabelLFHF1", "Label27", "Label26", "LabelCCVLF", "LabelCCVHF"},
                                     false},
                                    Client());
  order_dialog_ = new TSmDlgForm("Model Order", "Order", this);
  area_dialog_ = new TAreaDlgForm(this);
  BuildCommands();

  // FindWindowBeats fills the window fields of the store that ComputeWindowMeans reads, so the two
  // calls keep this order. Both precede the first NarisiFFT, which passes means_ to ComputeArPass.
  BeatSeriesStore& store = host.Store();
  FindWindowBeats(store);
  means_ = spectral::ComputeWindowMeans(spectral::BeatSeriesOf(store), store.WinFirstBeat, store.WinLastBeat,
                                        store.WinBeatCount);
  // Compares object identity with the edition row returned for 'h'; in this file the flag selects
  // the ms*ms/Hz or s*s/Hz label of the RRI axis.
  state_.MillisecondEdition = &host.Edition() == &EditionFor('h');
  ReadState();
  // ReadState must run before the first pass, because NarisiFFT starts by writing state_ back to
  // the settings.
  Opcija();
  Velikost();
  NarisiFFT();
}

void TARAnForm::BuildCommands() {
  tools_ = new QToolBar(Client());
  tools_->setObjectName("FormTools");
  tools_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto button = [this](const char* name, const QString& caption, bool checkable) {
    QAction* action = tools_->addAction(caption);
    action->setObjectName(name);
    action->setToolTip(caption);
    action->setCheckable(checkable);
    return action;
  };
  connect(button("sbOrder", "Model Order", false), &QAction::triggered, this, &TARAnForm::Order1Click);
  connect(button("sbAreaPlot", "Area", true), &QAction::triggered, this, &TARAnForm::SetShowAreas);
  connect(button("SpeedButton9", "Area Limits", false), &QAction::triggered, this, &TARAnForm::SetLimits1Click);
  connect(button("sbNU", "NU", true), &QAction::triggered, this, &TARAnForm::SetNormalizedUnits);
  connect(button("sbResults", "Show Results", true), &QAction::triggered, this, &TARAnForm::SetShowResults);
  connect(button("sbYscale", "Axis Scale", false), &QAction::triggered, this, &TARAnForm::AxisScale1Click);

  auto add_item = [](QMenu* menu, const char* caption, const char* name, bool checkable) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
  };
  QMenu* show = AddMenu("&Show", "Show1");
  connect(add_item(show, "Order", "Order1", false), &QAction::triggered, this, &TARAnForm::Order1Click);
  connect(add_item(show, "&Normalized Units", "NormalizedUnits1", true), &QAction::triggered, this,
          [this] { SetNormalizedUnits(!state_.NormalizedUnits); });
  connect(add_item(show, "&Results", "Results1", true), &QAction::triggered, this,
          [this] { SetShowResults(!show_results_); });
  connect(add_item(show, "Grid", "Grid1", true), &QAction::triggered, this, [this] { SetGrid(!grid_); });
  connect(add_item(show, "&Axis Scale", "AxisScale1", false), &QAction::triggered, this, &TARAnForm::AxisScale1Click);
  QMenu* area = AddMenu("&Area", "Area1");
  connect(add_item(area, "&Show", "AreaShow1", true), &QAction::triggered, this,
          [this] { SetShowAreas(!show_areas_); });
  connect(add_item(area, "&Set Limits", "SetLimits1", false), &QAction::triggered, this, &TARAnForm::SetLimits1Click);
}

void TARAnForm::ReadState() {
  const CommonSettings& common = Host().AppSettings().Common();
  const BeatSeriesStore& store = Host().Store();
  // An out-of-range stored order is pulled into kMinIndexEntry..kMaxIndexEntry rather than
  // refused.
  state_.ModelOrder = std::clamp(static_cast<int>(common[kOrderEntry]), kMinIndexEntry, kMaxIndexEntry);
  state_.NormalizedUnits = common[kNuEntry] == 1;
  // The lower n.u. limit is kept within 0 to 1 Hz whatever the stored setting holds.
  state_.NuLowFreq = std::clamp(spectral::NuLowFreqFromSetting(common[kNuLowEntry]), 0.0, 1.0);
  state_.Bands.BandMin = store.BandMin;
  state_.Bands.BandMax = store.BandMax;
  state_.Bands.BandEnabled = store.BandEnabled;
  const int fmin = common[kFreqMinEntry], fmax = common[kFreqMaxEntry];
  // The axis falls back to automatic when the setting asks for it or the stored range is unusable:
  // a negative minimum, or a minimum not below the maximum, e.g. 40 and 40.
  frequency_axis_ = {common[kFreqAutoEntry] == 1 || fmin < 0 || fmin >= fmax, fmin / 100.0, fmax / 100.0};
  for (int chart = 0; chart < 2; ++chart)
    for (bool nu : {false, true})
      spectral_axes_[AxisIndex(chart, nu)] = ReadSpectralAxis(common, spectral::ArSpectralAxisEntries(chart, nu));
  show_areas_ = common[kAreasEntry] == 1;
  show_results_ = common[kResultsEntry] == 1;
  grid_ = common[kGridEntry] == 1;
  // Only filter indices 1 to 3 are accepted; anything else becomes 1, which FileSaveAsItemClick
  // later casts to a SpectrumFileKind.
  last_filter_ = common[kFilterEntry] >= 1 && common[kFilterEntry] <= 3 ? common[kFilterEntry] : 1;
}

// Called at the start of every pass, so the settings and the store's band limits follow each
// change at once, even when the computation then fails.
void TARAnForm::WriteState() {
  CommonSettings& common = Host().AppSettings().Common();
  common[kOrderEntry] = state_.ModelOrder;
  common[kNuEntry] = state_.NormalizedUnits ? 1 : 0;
  common[kNuLowEntry] = spectral::NuLowFreqToSetting(state_.NuLowFreq);
  common[kFreqAutoEntry] = frequency_axis_.automatic ? 1 : 0;
  // Rounded to the nearest hundredth, e.g. 0.404 Hz is saved as 40 and read back as 0.40 Hz.
  common[kFreqMinEntry] = static_cast<int>(std::lround(frequency_axis_.minimum * 100));
  common[kFreqMaxEntry] = static_cast<int>(std::lround(frequency_axis_.maximum * 100));
  for (int chart = 0; chart < 2; ++chart)
    for (bool nu : {false, true})
      WriteSpectralAxis(common, spectral::ArSpectralAxisEntries(chart, nu), spectral_axes_[AxisIndex(chart, nu)]);
  common[kAreasEntry] = show_areas_ ? 1 : 0;
  common[kResultsEntry] = show_results_ ? 1 : 0;
  common[kGridEntry] = grid_ ? 1 : 0;
  common[kFilterEntry] = last_filter_;
  BeatSeriesStore& store = Host().Store();
  // The band limits go to the store, and ReadState reads them back from there.
  store.BandMin = state_.Bands.BandMin;
  store.BandMax = state_.Bands.BandMax;
  store.BandEnabled = state_.Bands.BandEnabled;
}

// The toolbar actions pass their checked state here, while the menu items pass the negation of the
// current value. Both routes leave the same state, which SyncControls then mirrors on every
// action.
void TARAnForm::SetNormalizedUnits(bool on) {
  state_.NormalizedUnits = on;
  NarisiFFT();
}
void TARAnForm::SetShowAreas(bool on) {
  show_areas_ = on;
  NarisiFFT();
}
void TARAnForm::SetShowResults(bool on) {
  show_results_ = on;
  NarisiFFT();
}
void TARAnForm::SetGrid(bool on) {
  grid_ = on;
  NarisiFFT();
}

// The pass runs even when the dialog is cancelled, redrawing with the unchanged order.
void TARAnForm::Order1Click() {
  order_dialog_->Preset(state_.ModelOrder);
  if (order_dialog_->exec() == QDialog::Accepted) state_.ModelOrder = order_dialog_->Value();
  NarisiFFT();
}

// On Ok the dialog's Entry has already passed its own checks; the band limits and the n.u. limit
// are taken from it together, and Cancel still redraws.
void TARAnForm::SetLimits1Click() {
  area_dialog_->Preset({state_.Bands, state_.NuLowFreq});
  if (area_dialog_->exec() == QDialog::Accepted) {
    state_.Bands = area_dialog_->Entry().bands;
    state_.NuLowFreq = area_dialog_->Entry().nu_low_hz;
  }
  NarisiFFT();
}

void TARAnForm::AxisScale1Click() {
  std::unique_ptr<TAxisScaleDialog> dialog(TAxisScaleDialog::NewAr(this));
  // The dialog's list puts the frequency axis first, then the four spectral axes in AxisIndex
  // order (chart*2 + nu), so entry 4 is the lower chart in n.u. Copying back relies on the dialog
  // returning the same layout.
  std::vector<spectral::AxisRange> axes(1 + spectral_axes_.size());
  axes[0] = frequency_axis_;
  std::copy(spectral_axes_.begin(), spectral_axes_.end(), axes.begin() + 1);
  dialog->Preset(axes);
  if (dialog->exec() == QDialog::Accepted) {
    frequency_axis_ = dialog->Axes()[0];
    std::copy(dialog->Axes().begin() + 1, dialog->Axes().end(), spectral_axes_.begin());
  }
  NarisiFFT();
}

void TARAnForm::SyncControls() {
  // Every name here must match an action created in BuildCommands, because the result of findChild
  // is used without a check.
  const std::pair<const char*, bool> checks[] = {
      {"sbAreaPlot", show_areas_},  {"sbNU", state_.NormalizedUnits},
      {"sbResults", show_results_}, {"NormalizedUnits1", state_.NormalizedUnits},
      {"Results1", show_results_},  {"Grid1", grid_ && !show_areas_},
      {"AreaShow1", show_areas_}};
  for (const auto& [name, on] : checks) findChild<QAction*>(name)->setChecked(on);
  // While areas are shown, Grid is disabled and unchecked, matching DrawChart, which hides the
  // grid in that case.
  findChild<QAction*>("Grid1")->setEnabled(!show_areas_);
}

QString TARAnForm::UpperTitle() const {
  const BeatSeriesStore& store = Host().Store();
  // The end time is Tmin plus the AR length in samples times the sample step, e.g. 300 + 256 * 0.5
  // = 428 s.
  return Text("Autoregressive Spectrum of " + store.DataFileTitle + " from " + FloatToStr(store.Tmin) + " to " +
              FloatToStr(store.Tmin + result_.ArLength * result_.SampleStep) + " s");
}

QString TARAnForm::Footer() const {
  return Text("(" + std::to_string(result_.ArLength) + " data points,   order = " + std::to_string(result_.ModelOrder) +
              "   res.=" + FormatFixed(spectral::kArResolutionHz, 4) + " Hz)");
}

// SyncControls and WriteState run before the computation, so the controls and the saved settings
// are updated even if it throws.
void TARAnForm::NarisiFFT() {
  SyncControls();
  WriteState();
  const BeatSeriesStore& store = Host().Store();
  const int channel = Host().AppSettings().BPChannel();
  {
    // The busy cursor lasts only for the computation; drawing happens after this scope closes.
    ui::BusyCursor busy;
    try {
      result_ = spectral::ComputeArPass(
          spectral::StoreSamples(store.SampRRI, store), spectral::ChannelSamples(store, channel), store.WinFirstSample,
          store.WinSampleCount, store.SampleStep, state_, means_.rri, means_.Channel(channel));
      computed_ = true;
    } catch (const VxError& error) {
      computed_ = false;
      ui::ShowError(this, ui::FromUtf8(error.what()));
      return;
    }
  }
  DrawChart(0, result_.rri);
  DrawChart(1, result_.bp);
  const std::string channel_name(spectral::ChannelName(channel));
  charts_[0]->SetChartTitle(UpperTitle());
  charts_[1]->SetChartTitle(Text(channel_name + " Autoregressive Spectrum"));
  const bool nu = state_.NormalizedUnits;
  charts_[0]->SetAxisTitles(
      nu ? "RRI Normalized PSD"
         : Text("RRI PSD (" + std::string(state_.MillisecondEdition ? "ms*ms/Hz" : "s*s/Hz") + ")"),
      "Frequency (Hz)");
  charts_[1]->SetAxisTitles(Text(channel_name + (nu ? " Normalized PSD" : " PSD (mmHg*mmHg/Hz)")), "Frequency (Hz)");
  for (ui::ChartWidget* chart : charts_) chart->replot();
  footer_->setText(Footer());
  rows_[1]->SetCaption(Text(channel_name), Text(channel_name + " Sp. Density:"), "");
  for (int c = 0; c < 2; ++c) {
    const auto& values = c == 0 ? result_.rri : result_.bp;
    spectral::TextRows rows = spectral::BandTableRows(values.bands, values.powers, state_.Bands, c == 1);
    // Overrides the header text of the fourth column in the first row for this form.
    rows.front()[3] = " Power ";
    FillResultsTable(tables_[c], rows);
    rows_[c]->ShowRatios(values.ratios);
    tables_[c]->setVisible(show_results_);
    // Readouts are disabled while the band areas are shown.
    rows_[c]->SetReadoutsEnabled(!show_areas_);
  }
  // Clears the readouts, since the cursor's previous reading refers to the old spectra.
  ShowReadouts(std::nullopt);
}

void TARAnForm::DrawChart(int chart, const spectral::ArChartResult& values) {
  ui::ChartWidget* plot = charts_[chart];
  SpectrumSeries& s = series_[chart];
  std::vector<double> plotted;
  // Bin 0 is skipped, so plotted[k] holds bin k + 1, at (k + 1) times the resolution in Hz; the
  // y-axis search below uses the same mapping.
  if (values.Available()) {
    plotted.reserve(values.spectrum.size());
    for (size_t k = 1; k < values.spectrum.size(); ++k) plotted.push_back(*values.Plotted(static_cast<int>(k)));
  }
  SetSpectrumValues(s.line, plotted, spectral::kArResolutionHz, spectral::kArResolutionHz);
  for (int b = 0; b < spectral::kBandCount; ++b) {
    // An area is visible only when areas are shown and its band is enabled, but its shape is set
    // for every band.
    s.areas[b]->setVisible(show_areas_ && state_.Bands.BandEnabled[b]);
    SetBandArea(s.areas[b], values.bands[b]);
  }
  if (frequency_axis_.automatic)
    plot->xAxis->setRange(0.0, kDisplayedMaxHz);
  else
    plot->xAxis->setRange(frequency_axis_.minimum, frequency_axis_.maximum);
  // The y-axis top is the largest value inside the visible x range plus 5%, e.g. a peak of 200
  // gives 210. With nothing positive, or nothing computed, 0 to 1 is passed to ApplySpectralAxis.
  double top = 0.0;
  for (size_t k = 0; k < plotted.size() && (k + 1) * spectral::kArResolutionHz <= plot->xAxis->range().upper; ++k)
    top = std::max(top, plotted[k]);
  ApplySpectralAxis(plot, SpectralAxis(chart, state_.NormalizedUnits), 0.0, top > 0.0 ? top * 1.05 : 1.0);
  plot->SetGridShown(grid_ && !show_areas_);
  ShowSpectrumLegend(plot, s);
}

void TARAnForm::ShowReadouts(std::optional<double> hz) {
  if (!hz || !computed_) {
    for (SpectrumReadoutRow* row : rows_) row->ShowCursor({}, {}, {});
    return;
  }
  // Truncation maps a cursor to the bin below it: with resolution r, a cursor at 2.7r reads bin 2.
  const int k = static_cast<int>(std::trunc(*hz / spectral::kArResolutionHz));
  for (int c = 0; c < 2; ++c) {
    const auto& values = c == 0 ? result_.rri : result_.bp;
    // Bin 0 and bins past the spectrum read as 0 rather than as unavailable; only an empty
    // optional from Plotted shows the unavailable text.
    const std::optional<double> value =
        k >= 1 && k < static_cast<int>(values.spectrum.size()) ? values.Plotted(k) : std::optional<double>(0.0);
    rows_[c]->ShowCursor(Text(FormatFixed(*hz, 3)),
                         value ? Text(FormatFixed(*value, 6)) : Text(spectral::kUnavailableText), {});
  }
}

void TARAnForm::ApplyAppearance(const SettingsRow& scheme) {
  ui::ChartColors colors;
  // Both charts get the scheme, and the colours returned for the second chart give the client
  // panel background.
  for (int c = 0; c < 2; ++c) colors = ApplySpectrumScheme(scheme, kScheme, charts_[c], series_[c]);
  const Rgb foot = ResolveWinColor(scheme[kFootColor], {0, 0, 0});
  Client()->setStyleSheet(QString("QWidget#Client { background-color: %1; }").arg(colors.panel.name()));
  footer_->setStyleSheet(QString("color: %1;").arg(QColor(foot.r, foot.g, foot.b).name()));
  cross_->SetPen(CrossPen(scheme, kCursorColor, kPlotBackColor));
  // The cross setting is overwritten with 0 and the cursor set to vertical only, whatever the
  // scheme or the saved setting held.
  Host().AppSettings().Common()[kCrossEntry] = 0;
  cross_->SetHorizontal(false);
  for (ui::ChartWidget* chart : charts_) chart->replot();
}

void TARAnForm::Velikost() {
  // Returns while the charts are not yet created, so a layout request that arrives before the
  // constructor has built them does nothing.
  if (!charts_[0]) return;
  LayOutSpectrumForm(Client(), tools_, charts_, rows_, footer_);
  PlaceResultsTables(charts_, tables_);
}

bool TARAnForm::eventFilter(QObject* watched, QEvent* event) {
  // Leaving both plots clears the readouts; the base filter still sees every event.
  if (MovedOffThePlots(charts_, watched, event)) ShowReadouts(std::nullopt);
  return AnalysisForm::eventFilter(watched, event);
}

std::vector<std::string> TARAnForm::ResultLines(spectral::SpectrumFileKind kind) const {
  const BeatSeriesStore& store = Host().Store();
  // The data file title is converted to CP-1252 for the results file text.
  const spectral::SpectrumFileInfo info{Utf8ToCp1252(store.DataFileTitle), store.Tmin,
                                        Host().AppSettings().BPChannel()};
  return spectral::ArResultFileLines(result_, state_, info, kind);
}

bool TARAnForm::SaveResultsFile(const QString& path, spectral::SpectrumFileKind kind) {
  return WriteResultsFile(this, path, ResultLines(kind));
}

void TARAnForm::FileSaveAsItemClick() {
  // Nothing is saved until a pass has succeeded.
  if (!computed_) return;
  const auto chosen =
      AskResultsFile(this, ui::FromUtf8(Host().Store().ResultsDir), SpectrumFileFilters(), last_filter_);
  if (!chosen) return;
  // The chosen filter is stored in the settings at once and also selects the file kind, so filters
  // 1 to 3 must line up with SpectrumFileKind values.
  last_filter_ = chosen->filter;
  Host().AppSettings().Common()[kFilterEntry] = last_filter_;
  SaveResultsFile(chosen->path, static_cast<spectral::SpectrumFileKind>(last_filter_));
}

ui::ReportPage TARAnForm::BuildReport() {
  ui::ReportPage page;
  page.paper = ReportPaper();
  page.title = "Autoregressive Spectrum";
  AddReportHeader(page, Host(), "Autoregressive Spectrum", ui::FromUtf8(Host().Store().DataFileTitle),
                  kSpectrumReportMargin);
  const std::string channel(spectral::ChannelName(Host().AppSettings().BPChannel()));
  // Both rows take their charts from the live widgets, so the report prints what the form
  // currently shows, with the last pass's bands, powers and ratios.
  const SpectrumReportChart charts[] = {
      {"RRI", "RRI", "ms*ms", charts_[0], result_.rri.bands, result_.rri.powers, result_.rri.ratios},
      {"BP", channel, "mmHg*mmHg", charts_[1], result_.bp.bands, result_.bp.powers, result_.bp.ratios}};
  AddSpectrumReportBody(page, Footer(), report_time_chart_, charts, state_.Bands, "");
  AddReportFooter(page, Host(), kSpectrumReportMargin);
  return page;
}

}  // namespace vx::varlab
