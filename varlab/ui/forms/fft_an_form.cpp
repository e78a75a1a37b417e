/*
 * Runs the FFT spectrum form for an RRI chart and a blood pressure chart, with band result tables,
 * read-out rows, a cross cursor shared by both charts, and a report time chart. The constructor
 * builds the widgets and commands, reads state_ and view_ from the common settings and the store,
 * loads the samples into engine_ and draws. Every command changes state_ or view_ and then calls
 * NarisiFFT, which syncs the checked commands, writes the state back, reruns engine_.DrawingPass,
 * and redraws charts, tables, titles and read-outs. Cursor moves pass a frequency to ShowReadouts,
 * and the results file is written from the last result_.
 */
#include "varlab/ui/forms/fft_an_form.h"

#include <qcustomplot.h>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include "varlab/spectral/spectral_texts.h"
#include "varlab/spectral/spectrum_tables.h"
#include "varlab/spectral/store_inputs.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/area_dlg_form.h"
#include "varlab/ui/forms/axis_scale_dialog.h"
#include "varlab/ui/forms/cross_cursor.h"
#include "varlab/ui/forms/form_layout.h"
#include "varlab/ui/forms/movable_table.h"
#include "varlab/ui/forms/report_time_chart.h"
#include "varlab/ui/forms/results_file.h"
#include "varlab/ui/forms/sm_dlg_form.h"
#include "varlab/ui/forms/spectrum_panel.h"

namespace vx::varlab {
namespace {

// Common settings of the form.
constexpr int kFreqMinEntry = 10, kFreqMaxEntry = 11, kFreqAutoEntry = 23;  // hundredths of Hz
// These are indices into the common settings; ReadState reads them and WriteState writes them
// back.
constexpr int kKindEntry = 14, kWindowEntry = 15;
constexpr int kBarsEntry = 20, kLineEntry = 21, kAreasEntry = 22, kGridEntry = 38, kCrossEntry = 39;
constexpr int kSmoothedEntry = 42, kSmoothIndexEntry = 43, kAreaSourceEntry = 44, kResultsEntry = 46;
constexpr int kNuLowEntry = 71, kFilterEntry = 87, kNuEntry = 88;

// Scheme entries of the form (Preferences page "FFT").
constexpr int kLinePlotColor = 78, kPanelColor = 79, kPlotBackColor = 80, kGridColor = 81, kAxisColor = 82;
constexpr int kTitleColor = 83, kCursorColor = 84, kBarPlotColor = 87, kFootColor = 92, kSmoothColor = 97;
constexpr int kNoBackFlag = 93, kWiderLineFlag = 95, kWiderSmoothFlag = 98;
// One scheme entry per band, in band order, for the band areas' colours and fill patterns.
constexpr std::array<int, spectral::kBandCount> kBandColors = {15, 88, 89, 90, 16};
constexpr std::array<int, spectral::kBandCount> kBandPatterns = {31, 171, 172, 173, 25};

// Index i in each window table corresponds to WindowIndex i (0 to 11): combo items, menu captions,
// and the action names that SyncControls looks up.
constexpr const char* kWindowItems[] = {"Rectangular", "Hanning",   "Hamming",    "FlatTop",   "Bartlet",   "Blackman",
                                        "Exponent",    "Bl. Exact", "Bl. Harris", "Chebyshev", "Cosine T.", "Kaiser"};
constexpr const char* kWindowMenuItems[] = {"&Rectangular",    "&Hanning",  "Ha&mming",        "&FlatTop",
                                            "&Bartlet",        "Blac&kman", "&Exponent",       "Blackman Exact",
                                            "Blackman Harris", "Chebyshev", "Cosine Tappered", "Keiser"};
constexpr const char* kWindowMenuNames[] = {"W0", "W1", "W2", "W3", "W4", "W5", "W6", "w7", "w8", "w9", "w10", "w11"};

QString Text(std::string_view text) { return ui::FromUtf8(text); }

}  // namespace

TFFTAnForm::TFFTAnForm(AnalysisHost& host, QWidget* parent)
    : AnalysisForm(host, {AnalysisKind::kFft, "FFT", kFftPage, ChannelButtons::kFour, true, true}, parent) {
  setObjectName("FFTAnForm");
  for (int c = 0; c < 2; ++c) {
    charts_[c] = new ui::ChartWidget(Client());
    charts_[c]->setObjectName(c == 0 ? "ChartFFT" : "Chart2");
    series_[c] = AddSpectrumSeries(charts_[c]);
    // The form filters the charts' events so that eventFilter can clear the read-outs when the
    // mouse moves off the plots.
    charts_[c]->installEventFilter(this);
    connect(charts_[c], &ui::ChartWidget::mouseLeft, this, [this] { ShowReadouts(std::nullopt); });
  }
  report_time_chart_ = NewReportTimeChart(Client(), "TimeChart", host.Store(), host.AppSettings().Common());
  footer_ = new QLabel(Client());
  footer_->setObjectName("FooterLabel");
  footer_->setAlignment(Qt::AlignCenter);
  cross_ = new CrossCursor({charts_[0], charts_[1]}, this);
  // Only the cursor's x, a frequency in Hz, drives the read-outs.
  connect(cross_, &CrossCursor::moved, this, [this](int, double x, double) { ShowReadouts(x); });
  for (int c = 0; c < 2; ++c) {
    tables_[c] = NewResultsTable(c == 0 ? "FFTStringGrid" : "BPStringAlignGrid", charts_[c]);
    new MovableTable(tables_[c], cross_);
  }
  smooth_dialog_ = new TSmDlgForm("Smooth Index", "Index", this);
  area_dialog_ = new TAreaDlgForm(this);
  // BuildCommands must run before the first NarisiFFT, because its SyncControls finds actions by
  // name and its drawing fills rows_.
  BuildCommands();

  BeatSeriesStore& store = host.Store();
  FindWindowBeats(store);
  // The window means are computed once, here, from the store's window beat fields after
  // FindWindowBeats; every drawing pass reuses them.
  means_ = spectral::ComputeWindowMeans(spectral::BeatSeriesOf(store), store.WinFirstBeat, store.WinLastBeat,
                                        store.WinBeatCount);
  // Compares edition objects by address: millisecond units apply only when the host's edition is
  // the one EditionFor('h') returns.
  state_.MillisecondEdition = &host.Edition() == &EditionFor('h');
  // ReadState comes before LoadSamples, which passes MillisecondEdition to the engine.
  ReadState();
  LoadSamples();
  Opcija();
  Velikost();
  NarisiFFT();
}

void TFFTAnForm::BuildCommands() {
  tools_ = new QToolBar(Client());
  tools_->setObjectName("FormTools");
  tools_->setIconSize(QSize(16, 16));
  tools_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto button = [this](const char* name, const QString& caption, const QString& hint, bool checkable) {
    QAction* action = tools_->addAction(caption);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setCheckable(checkable);
    return action;
  };
  // The toolbar kind buttons and the Spectrum menu items each sit in an exclusive QActionGroup, so
  // at most one kind is checked in each.
  auto* kinds = new QActionGroup(this);
  const char* kind_names[] = {"sbA", "sbR", "sbP"};
  for (int k = 1; k <= 3; ++k) {
    QAction* a =
        button(kind_names[k - 1], Text(spectral::SpectrumKindName(k)), Text(spectral::SpectrumKindName(k)), true);
    kinds->addAction(a);
    connect(a, &QAction::triggered, this, [this, k] { SetSpectrumKind(k); });
  }
  tools_->addSeparator();
  ComboBox1 = new QComboBox(tools_);
  ComboBox1->setObjectName("ComboBox1");
  for (const char* item : kWindowItems) ComboBox1->addItem(item);
  ComboBox1->setToolTip("Time Window");
  tools_->addWidget(ComboBox1);
  // activated is emitted only for user choices, so SyncControls setting the index does not call
  // SetWindowIndex again.
  connect(ComboBox1, &QComboBox::activated, this, &TFFTAnForm::SetWindowIndex);
  tools_->addSeparator();
  // Toolbar buttons pass their new checked state straight to the setters.
  connect(button("sbBarPlot", "Bar Plot", "Bar Plot", true), &QAction::triggered, this, &TFFTAnForm::SetShowBars);
  connect(button("sbLinePlot", "Line Plot", "Line Plot", true), &QAction::triggered, this, &TFFTAnForm::SetShowLine);
  connect(button("sbAreaPlot", "Area", "Area", true), &QAction::triggered, this, &TFFTAnForm::SetShowAreas);
  connect(button("sbSmootPlot", "Smooth", "Smooth", true), &QAction::triggered, this, &TFFTAnForm::SetShowSmoothed);
  ComboCalc = new QComboBox(tools_);
  ComboCalc->setObjectName("ComboCalc");
  ComboCalc->addItems({"Original", "Smoothed"});
  ComboCalc->setToolTip("Souce for Area Calculation");
  tools_->addWidget(ComboCalc);
  connect(ComboCalc, &QComboBox::activated, this, &TFFTAnForm::SetAreaSource);
  connect(button("sbNU", "NU", "Normalized Units", true), &QAction::triggered, this, &TFFTAnForm::SetNormalizedUnits);
  tools_->addSeparator();
  connect(button("sbRes", "Show Results", "Show Results", true), &QAction::triggered, this,
          &TFFTAnForm::SetShowResults);
  connect(button("SpeedButton9", "Area Limits", "Area Limits", false), &QAction::triggered, this,
          &TFFTAnForm::SetLimits1Click);
  connect(button("sbYscale", "Axis Scale", "Axis Scale", false), &QAction::triggered, this,
          &TFFTAnForm::AxisScale1Click);

  // Menus.
  QMenu* spectrum = AddMenu("&Spectrum", "Spectrum1");
  auto* kind_items = new QActionGroup(this);
  const char* kind_menu[] = {"&Amplitude", "&RMS", "&Power"};
  const char* kind_menu_names[] = {"Amplitude1", "RMS1", "Power1"};
  for (int k = 1; k <= 3; ++k) {
    QAction* a = spectrum->addAction(kind_menu[k - 1]);
    a->setObjectName(kind_menu_names[k - 1]);
    a->setCheckable(true);
    kind_items->addAction(a);
    connect(a, &QAction::triggered, this, [this, k] { SetSpectrumKind(k); });
  }
  QMenu* window = AddMenu("&Window", "Window1");
  auto* window_items = new QActionGroup(this);
  for (int w = 0; w < 12; ++w) {
    QAction* a = window->addAction(kWindowMenuItems[w]);
    a->setObjectName(kWindowMenuNames[w]);
    a->setCheckable(true);
    window_items->addAction(a);
    connect(a, &QAction::triggered, this, [this, w] { SetWindowIndex(w); });
  }
  QMenu* show = AddMenu("&Show", "Show1");
  auto add_item = [this](QMenu* menu, const char* caption, const char* name, bool checkable) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
  };
  // The Show menu's Bar and Line items toggle one series and turn the other off, so from Both, Bar
  // gives neither. SyncControls then resets the menu checks from view_.
  connect(add_item(show, "&Bar", "Bar1", true), &QAction::triggered, this, [this] {
    view_.ShowBars = !view_.ShowBars;
    view_.ShowLine = false;
    NarisiFFT();
  });
  connect(add_item(show, "&Line", "Line1", true), &QAction::triggered, this, [this] {
    view_.ShowLine = !view_.ShowLine;
    view_.ShowBars = false;
    NarisiFFT();
  });
  connect(add_item(show, "B&oth", "Both1", true), &QAction::triggered, this, [this] {
    view_.ShowBars = view_.ShowLine = true;
    NarisiFFT();
  });
  connect(add_item(show, "&None", "None1", true), &QAction::triggered, this, [this] {
    view_.ShowBars = view_.ShowLine = false;
    NarisiFFT();
  });
  show->addSeparator();
  connect(add_item(show, "&Normalized Units", "NormalizedUnits1", true), &QAction::triggered, this,
          [this] { SetNormalizedUnits(!state_.NormalizedUnits); });
  connect(add_item(show, "Results", "Results1", true), &QAction::triggered, this,
          [this] { SetShowResults(!view_.ShowResults); });
  connect(add_item(show, "Grid", "Grid1", true), &QAction::triggered, this, [this] { SetGrid(!view_.Grid); });
  connect(add_item(show, "&Axis Scale", "AxisScale1", false), &QAction::triggered, this, &TFFTAnForm::AxisScale1Click);
  connect(add_item(show, "Reset Table Position", "ResetTablePosition1", false), &QAction::triggered, this,
          &TFFTAnForm::PlaceTables);
  QMenu* area = AddMenu("&Area", "Area1");
  connect(add_item(area, "&Show", "AreaShow1", true), &QAction::triggered, this,
          [this] { SetShowAreas(!view_.ShowAreas); });
  connect(add_item(area, "&Set Limits", "SetLimits1", false), &QAction::triggered, this, &TFFTAnForm::SetLimits1Click);
  QMenu* source = area->addMenu("&Source");
  source->setObjectName("Source1");
  connect(add_item(source, "&Original", "Original1", true), &QAction::triggered, this, [this] { SetAreaSource(0); });
  connect(add_item(source, "S&moothed", "Smoothed1", true), &QAction::triggered, this, [this] { SetAreaSource(1); });
  QMenu* smooth = AddMenu("S&mooth", "Smooth1");
  connect(add_item(smooth, "&Smooth", "SmoothShow1", true), &QAction::triggered, this,
          [this] { SetShowSmoothed(!view_.ShowSmoothed); });
  connect(add_item(smooth, "Set &Index", "SetIndex1", false), &QAction::triggered, this, &TFFTAnForm::SetIndex1Click);

  rows_[0] = new SpectrumReadoutRow({"RRIPanel",
                                     "Label11",
                                     "Label5",
                                     "SpectrumLabel",
                                     "Label7",
                                     "SmoothLabel",
                                     {"LabelLFHF", "Label13", "Label19", "LabelCCVLF2", "LabelCCVHF2"},
                                     true},
                                    Client());
  rows_[0]->SetCaption("RRI", "Sp. Density:", "Smoothed:");
  rows_[1] = new SpectrumReadoutRow({"BPPanel",
                                     "Label12",
                                     "Label6",
                                     "bSpectrumLabel",
                                     "Label8",
                                     "bSmoothLabel",
                                     {"LabelLFHF1", "Label27", "Label26", "LabelCCVLF", "LabelCCVHF"},
                                     false},
                                    Client());
}

void TFFTAnForm::ReadState() {
  const CommonSettings& common = Host().AppSettings().Common();
  const BeatSeriesStore& store = Host().Store();
  // A stored kind outside 1 to 3 falls back to 3, the window and smooth indices are clamped, and
  // any area source other than 1 counts as 0.
  state_.SpectrumKind = common[kKindEntry] >= 1 && common[kKindEntry] <= 3 ? common[kKindEntry] : 3;
  state_.WindowIndex = std::clamp(static_cast<int>(common[kWindowEntry]), 0, 11);
  state_.SmoothIndex = std::clamp(static_cast<int>(common[kSmoothIndexEntry]), kMinIndexEntry, kMaxIndexEntry);
  state_.AreaSource = common[kAreaSourceEntry] == 1 ? 1 : 0;
  state_.NormalizedUnits = common[kNuEntry] == 1;
  state_.NuLowFreq = std::clamp(spectral::NuLowFreqFromSetting(common[kNuLowEntry]), 0.0, 1.0);
  // The band limits come from the store, not the common settings, and WriteState puts them back
  // there.
  state_.Bands.BandMin = store.BandMin;
  state_.Bands.BandMax = store.BandMax;
  state_.Bands.BandEnabled = store.BandEnabled;
  const int fmin = common[kFreqMinEntry], fmax = common[kFreqMaxEntry];
  // A stored 5 and 50 give 0.05 to 0.5 Hz. The axis counts as automatic when its flag is set, when
  // the minimum is negative, or when the minimum is not below the maximum.
  state_.FrequencyAxis = {common[kFreqAutoEntry] == 1 || fmin < 0 || fmin >= fmax, fmin / 100.0, fmax / 100.0};
  // This covers twelve spectral axes: two charts, three kinds and two unit systems.
  for (int chart = 0; chart < 2; ++chart)
    for (int kind = 1; kind <= 3; ++kind)
      for (bool nu : {false, true})
        MutableSpectralAxis(chart, kind, nu) =
            ReadSpectralAxis(common, spectral::FftSpectralAxisEntries(chart, kind, nu));
  view_.ShowBars = common[kBarsEntry] == 1;
  view_.ShowLine = common[kLineEntry] == 1;
  view_.ShowAreas = common[kAreasEntry] == 1;
  view_.ShowSmoothed = common[kSmoothedEntry] == 1;
  view_.ShowResults = common[kResultsEntry] == 1;
  view_.Grid = common[kGridEntry] == 1;
  // A stored filter of 1 to 3 is kept; anything else gives 1.
  last_filter_ = common[kFilterEntry] >= 1 && common[kFilterEntry] <= 3 ? common[kFilterEntry] : 1;
}

void TFFTAnForm::WriteState() {
  CommonSettings& common = Host().AppSettings().Common();
  // Runs from every NarisiFFT, so the settings and the store follow each change at once, even
  // without loaded samples.
  common[kKindEntry] = state_.SpectrumKind;
  common[kWindowEntry] = state_.WindowIndex;
  common[kSmoothIndexEntry] = state_.SmoothIndex;
  common[kAreaSourceEntry] = state_.AreaSource;
  common[kNuEntry] = state_.NormalizedUnits ? 1 : 0;
  common[kNuLowEntry] = spectral::NuLowFreqToSetting(state_.NuLowFreq);
  common[kFreqAutoEntry] = state_.FrequencyAxis.automatic ? 1 : 0;
  // lround undoes the division by 100: 0.4 Hz is stored as 40.
  common[kFreqMinEntry] = static_cast<int>(std::lround(state_.FrequencyAxis.minimum * 100));
  common[kFreqMaxEntry] = static_cast<int>(std::lround(state_.FrequencyAxis.maximum * 100));
  for (int chart = 0; chart < 2; ++chart)
    for (int kind = 1; kind <= 3; ++kind)
      for (bool nu : {false, true})
        WriteSpectralAxis(common, spectral::FftSpectralAxisEntries(chart, kind, nu), SpectralAxis(chart, kind, nu));
  common[kBarsEntry] = view_.ShowBars ? 1 : 0;
  common[kLineEntry] = view_.ShowLine ? 1 : 0;
  common[kAreasEntry] = view_.ShowAreas ? 1 : 0;
  common[kSmoothedEntry] = view_.ShowSmoothed ? 1 : 0;
  common[kResultsEntry] = view_.ShowResults ? 1 : 0;
  common[kGridEntry] = view_.Grid ? 1 : 0;
  common[kFilterEntry] = last_filter_;
  BeatSeriesStore& store = Host().Store();
  store.BandMin = state_.Bands.BandMin;
  store.BandMax = state_.Bands.BandMax;
  store.BandEnabled = state_.Bands.BandEnabled;
}

void TFFTAnForm::LoadSamples() {
  const BeatSeriesStore& store = Host().Store();
  const int channel = Host().AppSettings().BPChannel();
  try {
    // The RRI samples and the chosen channel's BP samples load together, with the window's first
    // sample, sample count and step.
    engine_.LoadSamples(spectral::StoreSamples(store.SampRRI, store), spectral::ChannelSamples(store, channel),
                        store.WinFirstSample, store.WinSampleCount, store.SampleStep, state_.MillisecondEdition);
    samples_loaded_ = true;
  } catch (const VxError& error) {
    // With samples_loaded_ false, NarisiFFT writes the state but draws nothing, and ChannelChanged
    // and saving do nothing.
    samples_loaded_ = false;
    ui::ShowError(this, ui::FromUtf8(error.what()));
  }
}

void TFFTAnForm::ChannelChanged() {
  if (!samples_loaded_) return;
  const BeatSeriesStore& store = Host().Store();
  // Only the BP samples are reloaded for the new channel; the RRI samples stay.
  engine_.LoadBpSamples(spectral::ChannelSamples(store, Host().AppSettings().BPChannel()));
  NarisiFFT();
}

void TFFTAnForm::SetSpectrumKind(int kind) {
  // The kind is clamped because UnitText and the titles index tables by kind - 1.
  state_.SpectrumKind = std::clamp(kind, 1, 3);
  NarisiFFT();
}
void TFFTAnForm::SetWindowIndex(int index) {
  state_.WindowIndex = std::clamp(index, 0, 11);
  NarisiFFT();
}
void TFFTAnForm::SetShowBars(bool on) {
  view_.ShowBars = on;
  NarisiFFT();
}
void TFFTAnForm::SetShowLine(bool on) {
  view_.ShowLine = on;
  NarisiFFT();
}
void TFFTAnForm::SetShowAreas(bool on) {
  view_.ShowAreas = on;
  NarisiFFT();
}
void TFFTAnForm::SetShowSmoothed(bool on) {
  view_.ShowSmoothed = on;
  NarisiFFT();
}
void TFFTAnForm::SetAreaSource(int source) {
  state_.AreaSource = source == 1 ? 1 : 0;
  NarisiFFT();
}
void TFFTAnForm::SetNormalizedUnits(bool on) {
  state_.NormalizedUnits = on;
  NarisiFFT();
}
void TFFTAnForm::SetShowResults(bool on) {
  view_.ShowResults = on;
  NarisiFFT();
}
void TFFTAnForm::SetGrid(bool on) {
  view_.Grid = on;
  NarisiFFT();
}

void TFFTAnForm::SetIndex1Click() {
  smooth_dialog_->Preset(state_.SmoothIndex);
  // Cancel keeps the index; the form redraws either way.
  if (smooth_dialog_->exec() == QDialog::Accepted) state_.SmoothIndex = smooth_dialog_->Value();
  NarisiFFT();
}

void TFFTAnForm::SetLimits1Click() {
  // The bands and the n.u. low limit go in as one entry. The dialog object is reused, so each call
  // presets it afresh.
  area_dialog_->Preset({state_.Bands, state_.NuLowFreq});
  if (area_dialog_->exec() == QDialog::Accepted) {
    state_.Bands = area_dialog_->Entry().bands;
    state_.NuLowFreq = area_dialog_->Entry().nu_low_hz;
  }
  NarisiFFT();
}

void TFFTAnForm::AxisScale1Click() {
  // A new dialog is built for each call and deleted on return by the unique_ptr.
  std::unique_ptr<TAxisScaleDialog> dialog(TAxisScaleDialog::NewFft(this));
  // Axis 0 is the frequency axis, and spectral_axes_[i] becomes dialog axis i + 1, in the order
  // FftAxis gives.
  std::vector<spectral::AxisRange> axes(1 + spectral_axes_.size());
  axes[0] = state_.FrequencyAxis;
  std::copy(spectral_axes_.begin(), spectral_axes_.end(), axes.begin() + 1);
  dialog->Preset(axes);
  if (dialog->exec() == QDialog::Accepted) {
    state_.FrequencyAxis = dialog->Axes()[0];
    // Accepted axes overwrite all of spectral_axes_; automatic axes carry the limits they had.
    std::copy(dialog->Axes().begin() + 1, dialog->Axes().end(), spectral_axes_.begin());
  }
  NarisiFFT();
}

void TFFTAnForm::SyncControls() {
  const char* kind_names[] = {"sbA", "sbR", "sbP"};
  const char* kind_menu_names[] = {"Amplitude1", "RMS1", "Power1"};
  for (int k = 1; k <= 3; ++k) {
    // Each name here must match one set in BuildCommands, because findChild returns null for a
    // missing name.
    findChild<QAction*>(kind_names[k - 1])->setChecked(state_.SpectrumKind == k);
    findChild<QAction*>(kind_menu_names[k - 1])->setChecked(state_.SpectrumKind == k);
  }
  ComboBox1->setCurrentIndex(state_.WindowIndex);
  for (int w = 0; w < 12; ++w) findChild<QAction*>(kWindowMenuNames[w])->setChecked(state_.WindowIndex == w);
  ComboCalc->setCurrentIndex(state_.AreaSource);
  // Menu items follow view_: Bar1 is checked only with bars alone, Both1 with both, and None1 with
  // neither. Grid1 is checked only when the grid is on and the areas are off.
  const std::pair<const char*, bool> checks[] = {{"sbBarPlot", view_.ShowBars},
                                                 {"sbLinePlot", view_.ShowLine},
                                                 {"sbAreaPlot", view_.ShowAreas},
                                                 {"sbSmootPlot", view_.ShowSmoothed},
                                                 {"sbNU", state_.NormalizedUnits},
                                                 {"sbRes", view_.ShowResults},
                                                 {"Bar1", view_.ShowBars && !view_.ShowLine},
                                                 {"Line1", view_.ShowLine && !view_.ShowBars},
                                                 {"Both1", view_.ShowBars && view_.ShowLine},
                                                 {"None1", !view_.ShowBars && !view_.ShowLine},
                                                 {"NormalizedUnits1", state_.NormalizedUnits},
                                                 {"Results1", view_.ShowResults},
                                                 {"Grid1", view_.Grid && !view_.ShowAreas},
                                                 {"AreaShow1", view_.ShowAreas},
                                                 {"Original1", state_.AreaSource == 0},
                                                 {"Smoothed1", state_.AreaSource == 1},
                                                 {"SmoothShow1", view_.ShowSmoothed}};
  for (const auto& [name, on] : checks) findChild<QAction*>(name)->setChecked(on);
  // The band areas hide the grid: the command waits until they are off.
  findChild<QAction*>("Grid1")->setEnabled(!view_.ShowAreas);
}

std::string TFFTAnForm::UnitText(int chart) const {
  const auto kind = static_cast<size_t>(state_.SpectrumKind - 1);
  // The unit tables are indexed by SpectrumKind - 1. Chart 1 uses BP units; chart 0 uses RRI units
  // in milliseconds or seconds, depending on the edition.
  if (chart == 1) return std::string(spectral::kBpUnits[kind]);
  return std::string(state_.MillisecondEdition ? spectral::kRriMillisecondUnits[kind]
                                               : spectral::kRriSecondUnits[kind]);
}

QString TFFTAnForm::LeftTitle(int chart) const {
  const std::string kind(spectral::SpectrumKindName(state_.SpectrumKind));
  const std::string channel(spectral::ChannelName(Host().AppSettings().BPChannel()));
  const bool nu = state_.NormalizedUnits;
  // For kind name K on chart 0 this gives "K SD (unit)", or "Normalized K SD (n.u.)" in n.u.;
  // chart 1 puts the channel name in front.
  std::string title = nu ? "Normalized " + kind + " SD (n.u.)" : kind + " SD (" + UnitText(chart) + ")";
  if (chart == 1) title = channel + " " + title;
  return Text(title);
}

QString TFFTAnForm::UpperTitle() const {
  const BeatSeriesStore& store = Host().Store();
  const std::string kind(spectral::SpectrumKindName(state_.SpectrumKind));
  // The end time is Tmin plus the transformed length: Tmin 0 with 512 points at 0.5 s gives 256 s.
  return Text("RR " + kind + " Spectrum of " + store.DataFileTitle + " from " + FloatToStr(store.Tmin) + " to " +
              FloatToStr(store.Tmin + result_.FftLength * result_.SampleStep) + " s");
}

QString TFFTAnForm::Footer() const {
  // The resolution df is shown with 4 decimals, and the window title follows WindowIndex.
  return Text("(" + std::to_string(result_.FftLength) + " data points, " +
              std::string(spectral::WindowTitle(spectral::WindowFromIndex(state_.WindowIndex))) +
              " Window, res.=" + FormatFixed(result_.df, 4) + " Hz/line)");
}

void TFFTAnForm::NarisiFFT() {
  // Controls and settings are updated before the early return, so they follow the command even
  // without samples.
  SyncControls();
  WriteState();
  if (!samples_loaded_) return;
  {
    // The busy cursor object lives only for this block, which ends before the drawing.
    ui::BusyCursor busy;
    try {
      result_ = engine_.DrawingPass(state_, means_.rri, means_.Channel(Host().AppSettings().BPChannel()));
    } catch (const VxError& error) {
      // A failed pass leaves result_ as it was, and nothing is redrawn.
      ui::ShowError(this, ui::FromUtf8(error.what()));
      return;
    }
  }
  DrawChart(0, result_.rri);
  DrawChart(1, result_.bp);
  const std::string channel(spectral::ChannelName(Host().AppSettings().BPChannel()));
  charts_[0]->SetChartTitle(UpperTitle());
  charts_[1]->SetChartTitle(
      Text(channel + " " + std::string(spectral::SpectrumKindName(state_.SpectrumKind)) + " Spectrum"));
  footer_->setText(Footer());
  // The BP row captions carry the channel name, which may have changed since the last draw.
  rows_[1]->SetCaption(Text(channel), Text(channel + " Sp. Density:"), Text(channel + " Smoothed:"));
  for (int c = 0; c < 2; ++c) {
    const auto& values = c == 0 ? result_.rri : result_.bp;
    FillResultsTable(tables_[c], spectral::BandTableRows(values.bands, values.powers, state_.Bands, c == 1));
    rows_[c]->ShowRatios(values.ratios);
    tables_[c]->setVisible(view_.ShowResults);
    // While the areas are shown the read-outs rest.
    rows_[c]->SetReadoutsEnabled(!view_.ShowAreas);
  }
  // The read-outs are cleared after each redraw, and the next cursor move fills them.
  ShowReadouts(std::nullopt);
}

void TFFTAnForm::DrawChart(int chart, const spectral::FftChartResult& values) {
  ui::ChartWidget* plot = charts_[chart];
  SpectrumSeries& s = series_[chart];
  const double df = result_.df;
  s.line->setVisible(view_.ShowLine);
  s.bars->setVisible(view_.ShowBars);
  // The line and the bars share the plotted values, with point k placed at k * df Hz from 0.
  SetSpectrumValues(s.line, values.plotted, 0.0, df);
  SetSpectrumValues(s.bars, values.plotted, 0.0, df);
  for (int b = 0; b < spectral::kBandCount; ++b) {
    // Each band's area gets its data whether or not it is shown; it is visible only with areas on
    // and that band enabled.
    const bool shown = view_.ShowAreas && state_.Bands.BandEnabled[b];
    s.areas[b]->setVisible(shown);
    SetBandArea(s.areas[b], values.bands[b]);
  }
  s.smooth->setVisible(view_.ShowSmoothed);
  const int first = values.smoothed_first, last = values.smoothed_last;
  // Only smoothed[first..last] is drawn, starting at first * df: first 3, last 100 and df 0.01
  // give 98 points from 0.03 Hz. A last below first clears the series.
  if (last >= first)
    SetSpectrumValues(s.smooth, std::span<const double>(values.smoothed).subspan(first, last - first + 1), first * df,
                      df);
  else
    s.smooth->data()->clear();

  plot->SetAxisTitles(LeftTitle(chart), "Frequency (Hz)");
  const spectral::AxisRange& x = state_.FrequencyAxis;
  // The automatic frequency axis runs from 0 to result_.span.
  if (x.automatic)
    plot->xAxis->setRange(0.0, result_.span);
  else
    plot->xAxis->setRange(x.minimum, x.maximum);
  // The automatic left axis goes from zero to a little above the largest value shown.
  double top = 0.0;
  for (double v : values.plotted) top = std::max(top, v);
  if (view_.ShowSmoothed)
    for (double v : values.smoothed) top = std::max(top, v);
  // The lower end is zero, or the least plotted value if that is negative. The top is 5% above the
  // largest value, so 2.0 gives 2.1, or 1.0 when nothing is above zero. Smoothed values count
  // toward the top only while the smoothed series is shown.
  ApplySpectralAxis(plot, SpectralAxis(chart, state_.SpectrumKind, state_.NormalizedUnits),
                    std::min(0.0, *std::min_element(values.plotted.begin(), values.plotted.end())),
                    top > 0.0 ? top * 1.05 : 1.0);
  // The grid shows only while the band areas are off.
  plot->SetGridShown(view_.Grid && !view_.ShowAreas);
  ShowSpectrumLegend(plot, s);
  plot->replot();
}

void TFFTAnForm::ShowReadouts(std::optional<double> hz) {
  // With no frequency, or with an empty result, both rows are cleared.
  if (!hz || result_.lines == 0) {
    for (SpectrumReadoutRow* row : rows_) row->ShowCursor({}, {}, {});
    return;
  }
  // Converts the frequency to a line index: 0.15 Hz with 256 lines over a 0.5 Hz span gives 76.8.
  const double index = *hz * result_.lines / result_.span;
  const int k = state_.SmoothIndex;
  for (int c = 0; c < 2; ++c) {
    const auto& values = c == 0 ? result_.rri : result_.bp;
    // The line series reads the line at or below the cursor, the bars the nearest.
    const long line = view_.ShowLine || !view_.ShowBars ? static_cast<long>(std::floor(index)) : std::lround(index);
    const double value = line >= 0 && line < result_.lines ? values.plotted[static_cast<size_t>(line)] : 0.0;
    // The smoothed series is offset by k lines. With k = 2, the point is lround(74.8) = 75, which
    // is valid while below lines - 2k, and it reads smoothed[77]. The read-out shows 0 while
    // smoothing is off.
    const long point = std::lround(index - k);
    const double smoothed = view_.ShowSmoothed && point >= 0 && point < result_.lines - 2 * k
                                ? values.smoothed[static_cast<size_t>(point + k)]
                                : 0.0;
    rows_[c]->ShowCursor(Text(FormatFixed(*hz, 3)), Text(FormatFixed(value, 6)), Text(FormatFixed(smoothed, 6)));
  }
}

void TFFTAnForm::ApplyAppearance(const SettingsRow& scheme) {
  static constexpr SpectrumSchemeEntries kEntries{
      kLinePlotColor, kBarPlotColor, kSmoothColor,   kPanelColor,      kPlotBackColor, kGridColor,   kAxisColor,
      kTitleColor,    kNoBackFlag,   kWiderLineFlag, kWiderSmoothFlag, kBandColors,    kBandPatterns};
  ui::ChartColors colors;
  // Both charts take the scheme; colors keeps the second chart's result, whose panel colour paints
  // the client area.
  for (int c = 0; c < 2; ++c) colors = ApplySpectrumScheme(scheme, kEntries, charts_[c], series_[c]);
  const Rgb foot = ResolveWinColor(scheme[kFootColor], {0, 0, 0});
  Client()->setStyleSheet(QString("QWidget#Client { background-color: %1; }").arg(colors.panel.name()));
  footer_->setStyleSheet(QString("color: %1;").arg(QColor(foot.r, foot.g, foot.b).name()));
  // The cross colour is the exclusive or of the cursor colour and the plot background colour.
  cross_->SetPen(CrossPen(scheme, kCursorColor, kPlotBackColor));
  // Each appearance change turns the horizontal cross line off and clears its setting.
  Host().AppSettings().Common()[kCrossEntry] = 0;
  cross_->SetHorizontal(false);
  for (ui::ChartWidget* chart : charts_) chart->replot();
}

void TFFTAnForm::Velikost() {
  // Does nothing while the first chart is unset.
  if (!charts_[0]) return;
  LayOutSpectrumForm(Client(), tools_, charts_, rows_, footer_);
  // The tables are placed after the layout, against the charts' new positions.
  PlaceTables();
}

void TFFTAnForm::PlaceTables() { PlaceResultsTables(charts_, tables_); }

bool TFFTAnForm::eventFilter(QObject* watched, QEvent* event) {
  // Moving off the plots clears the read-outs, and the event still reaches the base filter.
  if (MovedOffThePlots(charts_, watched, event)) ShowReadouts(std::nullopt);
  return AnalysisForm::eventFilter(watched, event);
}

std::vector<std::string> TFFTAnForm::ResultLines(spectral::SpectrumFileKind kind) const {
  const BeatSeriesStore& store = Host().Store();
  // The file is Windows-1252 text; the store keeps names as UTF-8.
  const spectral::SpectrumFileInfo info{Utf8ToCp1252(store.DataFileTitle), store.Tmin,
                                        Host().AppSettings().BPChannel()};
  // The lines describe the last result_ together with the current state_.
  return spectral::FftResultFileLines(result_, state_, info, kind);
}

bool TFFTAnForm::SaveResultsFile(const QString& path, spectral::SpectrumFileKind kind) {
  return WriteResultsFile(this, path, ResultLines(kind));
}

void TFFTAnForm::FileSaveAsItemClick() {
  // There is nothing to save before the samples load.
  if (!samples_loaded_) return;
  const auto chosen =
      AskResultsFile(this, ui::FromUtf8(Host().Store().ResultsDir), SpectrumFileFilters(), last_filter_);
  if (!chosen) return;
  // The chosen filter is kept and stored at once, and its number is used as the file kind, so
  // filter n writes SpectrumFileKind n.
  last_filter_ = chosen->filter;
  Host().AppSettings().Common()[kFilterEntry] = last_filter_;
  SaveResultsFile(chosen->path, static_cast<spectral::SpectrumFileKind>(last_filter_));
}

}  // namespace vx::varlab
