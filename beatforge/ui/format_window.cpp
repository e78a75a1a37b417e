/*
 * Builds and runs the import dialog for one recording format. BuildControls lays out two preview
 * charts on the left and, on the right, only the fields the format uses, then wires every
 * signal-affecting field to Redraw. Options reads the current widget values over the stored
 * options_, and Redraw passes that snapshot to recording_.Preview to refill the ID labels, the
 * note and both charts. options_ itself keeps what has no widget, chiefly the Dataquest BP file
 * set by SetBpFile, which also gates Continue through UpdateContinue. The constructor must clamp
 * the channels and build every widget before the first Redraw, because Redraw reads them all
 * through Options.
 */
#include "beatforge/ui/format_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "beatforge/import/import_messages.h"
#include "beatforge/ui/file_info_window.h"
#include "beatforge/ui/format_captions.h"
#include "beatforge/ui/window_buttons.h"
#include "common/error.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

// Sets the range before the value, so the value is clamped to [min, max] rather than to the spin
// box's default range; wrapping lets a channel spin step from the last channel back to 1.
QSpinBox* NewSpin(QWidget* parent, const char* name, int min, int max, int value, bool wrapping = false) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(min, max);
  spin->setValue(value);
  spin->setWrapping(wrapping);
  return spin;
}

// Gains show four decimals and are held to kMinGain..kMaxGain, so a stored gain outside that range
// is clamped by setValue.
QDoubleSpinBox* NewGain(QWidget* parent, const char* name, double value) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setObjectName(name);
  spin->setDecimals(4);
  spin->setRange(kMinGain, kMaxGain);
  spin->setValue(value);
  spin->setMinimumWidth(110);
  return spin;
}

// The Invert box is offered for every format except Data Translation raw and Grass.
bool HasInvert(InputFormat format) {
  return format != InputFormat::kDataTranslationRaw && format != InputFormat::kGrassGamma;
}

// For Dataquest, the two-file binary format and Grass, the channel spins are still built but
// hidden, and their values still go into Options.
bool HasChannels(InputFormat format) {
  return format != InputFormat::kDataquest && format != InputFormat::kTwoFileBinary &&
         format != InputFormat::kGrassGamma;
}

// Both series are cleared first, so an empty or failed preview leaves a blank chart rather than a
// stale trace; with fewer times than values the two cannot be paired and nothing is drawn.
void PlotPreview(ui::ChartWidget* chart, const std::vector<float>& times, const std::vector<float>& values, double min,
                 double max, double zero_line) {
  chart->ClearSeries();
  chart->clearGraphs();
  if (values.empty() || times.size() < values.size()) {
    chart->replot();
    return;
  }
  auto* graph = chart->addGraph();
  graph->setPen(QPen(QColor(0, 0, 160), 1));
  // Only the first values.size() times are used, so a longer time vector is accepted; setData is
  // passed true to mark the x values as already sorted.
  QVector<double> x(values.size()), y(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    x[i] = times[i];
    y[i] = values[i];
  }
  graph->setData(x, y, true);
  // A NaN zero_line means no zero line, and the BP preview always passes NaN; otherwise a gray
  // line spans from the first time to the last.
  if (!std::isnan(zero_line)) {
    auto* zero = chart->addGraph();
    zero->setPen(QPen(Qt::gray, 1));
    zero->setData(QVector<double>{x.front(), x.back()}, QVector<double>{zero_line, zero_line}, true);
  }
  chart->SetXRange(x.front(), x.back());
  // The preview's axis limits are used only when max exceeds min; equal limits such as 0 and 0
  // fall back to fitting the data.
  if (max > min)
    chart->yAxis->setRange(min, max);
  else
    chart->FitYToData();
  chart->replot();
}

}  // namespace

// Holds the recording by reference, so the Recording must outlive the window.
FormatWindow::FormatWindow(InputFormat format, const Recording& recording, const std::filesystem::path& source,
                           const ImportOptions& options, QWidget* parent)
    : QDialog(parent), format_(format), recording_(recording), source_(source), options_(options) {
  setObjectName("FormatWindow");
  setWindowTitle(FormatWindowCaption(format, source));
  // A summary reporting zero channels is treated as one, so every channel spin has at least the
  // range 1..1.
  channel_count_ = std::max(1, recording.Summary().channel_count);
  // A channel number above the channel count starts at 1.
  if (options_.ecg_channel < 1 || options_.ecg_channel > channel_count_) options_.ecg_channel = 1;
  if (options_.bp_channel < 1 || options_.bp_channel > channel_count_) options_.bp_channel = 1;
  // The widgets must exist before Redraw reads them through Options, and UpdateContinue needs the
  // Continue button, hence this order.
  BuildControls();
  Redraw();
  UpdateContinue();
}

void FormatWindow::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  auto* charts = new QVBoxLayout;
  layout->addLayout(charts, 1);
  preview_note_ = new QLabel(this);
  preview_note_->setObjectName("PreviewNote");
  charts->addWidget(preview_note_);
  ecg_id_ = new QLabel(this);
  ecg_id_->setObjectName("EcgId");
  charts->addWidget(ecg_id_);
  ecg_chart_ = new ui::ChartWidget(this);
  ecg_chart_->setObjectName("EcgPreview");
  ecg_chart_->SetChartTitle("ECG");
  ecg_chart_->setMinimumSize(560, 200);
  charts->addWidget(ecg_chart_, 1);
  bp_id_ = new QLabel(this);
  bp_id_->setObjectName("BpId");
  charts->addWidget(bp_id_);
  bp_chart_ = new ui::ChartWidget(this);
  bp_chart_->setObjectName("BpPreview");
  bp_chart_->SetChartTitle("BP");
  bp_chart_->setMinimumSize(560, 200);
  charts->addWidget(bp_chart_, 1);
  ecg_chart_->SetLeftAxisRoom(70);
  bp_chart_->SetLeftAxisRoom(70);

  auto* side = new QVBoxLayout;
  layout->addLayout(side);
  const RecordingSummary& summary = recording_.Summary();
  auto* recording_box = new QGroupBox("Recording", this);
  auto* recording_form = new QFormLayout(recording_box);
  side->addWidget(recording_box);
  detector_in_force_ = new QLabel(recording_box);
  detector_in_force_->setObjectName("DetectorInForce");
  recording_form->addRow("R-peak detection:", detector_in_force_);
  auto* count_label = new QLabel(QString::number(summary.channel_count), recording_box);
  count_label->setObjectName("ChannelCount");
  recording_form->addRow("Num. of channels:", count_label);
  // A rate known from the file is shown read-only; only when fs_hz is not above zero does the user
  // type one, and Grass gets neither.
  if (summary.fs_hz > 0) {
    auto* rate_label = new QLabel(QString::number(summary.fs_hz, 'g', 8) + " Hz", recording_box);
    rate_label->setObjectName("SamplingRate");
    recording_form->addRow("Sampling Rate :", rate_label);
  } else if (format_ != InputFormat::kGrassGamma) {
    // The stored rate is rounded to a whole number, e.g. 499.6 Hz shows as 500, and Options writes
    // that whole number back.
    rate_ = NewSpin(recording_box, "RateEdit", 1, 10000, static_cast<int>(std::lround(options_.sampling_rate_hz)));
    rate_->setSuffix(" Hz");
    recording_form->addRow("Smpl. rate (Hz):", rate_);
  }
  // Raw files get user fields for the channel count and byte offset; Apply takes the new count,
  // caps both channel spins at it and redraws.
  if (format_ == InputFormat::kDataTranslationRaw) {
    raw_channels_ = NewSpin(recording_box, "RawChannels", 1, 64, options_.channel_count);
    raw_offset_ = NewSpin(recording_box, "RawOffset", 0, 1000000, options_.offset);
    recording_form->addRow("No. of channels:", raw_channels_);
    recording_form->addRow("Offset (bytes):", raw_offset_);
    auto* apply = new QPushButton("Apply", recording_box);
    apply->setObjectName("ApplyButton");
    recording_form->addRow(apply);
    connect(apply, &QPushButton::clicked, this, [this] {
      channel_count_ = raw_channels_->value();
      ecg_channel_->setMaximum(channel_count_);
      bp_channel_->setMaximum(channel_count_);
      Redraw();
    });
    // For raw files the working count comes from the options rather than the summary, replacing
    // the value set in the constructor.
    channel_count_ = options_.channel_count;
  }

  auto* signal_box = new QGroupBox("Signals", this);
  auto* signal_form = new QFormLayout(signal_box);
  side->addWidget(signal_box);
  // Raw files allow up to 64 channels at build time because Apply can raise the count later; other
  // formats cap at the file's count.
  const int max_channel = format_ == InputFormat::kDataTranslationRaw ? 64 : channel_count_;
  ecg_channel_ = NewSpin(signal_box, "EcgChannel", 1, max_channel, options_.ecg_channel, true);
  bp_channel_ = NewSpin(signal_box, "BpChannel", 1, max_channel, options_.bp_channel, true);
  if (HasChannels(format_)) {
    signal_form->addRow("ECG is recorded in channel:", ecg_channel_);
    signal_form->addRow("BP is recorded in channel:", bp_channel_);
  } else {
    ecg_channel_->hide();
    bp_channel_->hide();
  }
  ecg_gain_ = NewGain(signal_box, "EcgGain", options_.ecg_gain);
  bp_gain_ = NewGain(signal_box, "BpGain", options_.bp_gain);
  zero_adj_ = NewSpin(signal_box, "ZeroAdj", -100, 100, static_cast<int>(std::lround(options_.zero_adj_percent)));
  zero_adj_->setSuffix(" %");
  invert_ = new QCheckBox(signal_box);
  invert_->setObjectName("InvertBox");
  invert_->setChecked(options_.invert);
  // Grass shows no ECG rescale or zero-line offset; the widgets still exist, hidden, so Options
  // and the Redraw connections can use them.
  if (format_ != InputFormat::kGrassGamma) {
    signal_form->addRow("ECG Rescale:", ecg_gain_);
    signal_form->addRow("Zero Line Offset:", zero_adj_);
    if (HasInvert(format_)) signal_form->addRow("Invert:", invert_);
  } else {
    ecg_gain_->hide();
    zero_adj_->hide();
  }
  // Also hides the box for Grass, where the branch above never adds it to the form.
  if (!HasInvert(format_)) invert_->hide();
  signal_form->addRow("BP Scale (mmHg / V):", bp_gain_);

  if (format_ == InputFormat::kDataquest) {
    bp_file_button_ = new QPushButton("Open BP File", signal_box);
    bp_file_button_->setObjectName("OpenBpFile");
    signal_form->addRow(bp_file_button_);
    connect(bp_file_button_, &QPushButton::clicked, this, &FormatWindow::ChooseBpFile);
  }
  // correction_ stays null for every other format, and Options uses that to leave the correction
  // fields as stored.
  if (format_ == InputFormat::kGrassGamma) {
    auto* correction_box = new QGroupBox("Correction settings", this);
    auto* form = new QFormLayout(correction_box);
    correction_ = new QCheckBox("correction", correction_box);
    correction_->setObjectName("CorrectionBox");
    correction_->setChecked(options_.correction);
    ref_beats_ = NewSpin(correction_box, "RefBeats", 2, 1000, options_.ref_beats);
    excluding_ = new QDoubleSpinBox(correction_box);
    excluding_->setObjectName("Excluding");
    excluding_->setRange(0, 5000);
    excluding_->setValue(options_.excluding_ms);
    nxstd_ = new QDoubleSpinBox(correction_box);
    nxstd_->setObjectName("Nxstd");
    nxstd_->setRange(0.1, 100);
    nxstd_->setValue(options_.nxstd);
    form->addRow(correction_);
    form->addRow("No. of ref.beats:", ref_beats_);
    form->addRow("Excluding RRI's < (ms)", excluding_);
    form->addRow("Limit (N x STD):", nxstd_);
    side->addWidget(correction_box);
  }

  auto* delete_box = new QGroupBox("Delete Source File", this);
  auto* delete_row = new QHBoxLayout(delete_box);
  auto* delete_group = new QButtonGroup(this);
  // Button ids 0..2 follow the DeleteSource values in order, so the stored choice indexes the
  // array and Options casts the checked index back.
  const char* delete_texts[] = {"Yes", "No", "Ask me!"};
  for (int i = 0; i < 3; ++i) {
    delete_buttons_[i] = new QRadioButton(delete_texts[i], delete_box);
    delete_buttons_[i]->setObjectName(QString("Delete%1").arg(i));
    delete_group->addButton(delete_buttons_[i], i);
    delete_row->addWidget(delete_buttons_[i]);
  }
  // options_.delete_source must be one of the three DeleteSource values that index these buttons.
  delete_buttons_[static_cast<int>(options_.delete_source)]->setChecked(true);
  side->addWidget(delete_box);
  side->addStretch(1);

  auto* info = new QPushButton("File Info", this);
  info->setObjectName("FileInfoButton");
  connect(info, &QPushButton::clicked, this, &FormatWindow::ShowFileInfo);
  // The returned button is kept as continue_ so UpdateContinue can enable or disable it.
  continue_ = AddBackContinue(this, side, info);

  // Connected only after every field holds its starting value, so building the form triggers no
  // Redraw per field; the constructor draws once afterwards.
  for (QSpinBox* spin : {ecg_channel_, bp_channel_, zero_adj_})
    connect(spin, &QSpinBox::valueChanged, this, &FormatWindow::Redraw);
  if (rate_) connect(rate_, &QSpinBox::valueChanged, this, &FormatWindow::Redraw);
  for (QDoubleSpinBox* spin : {ecg_gain_, bp_gain_})
    connect(spin, &QDoubleSpinBox::valueChanged, this, &FormatWindow::Redraw);
  connect(invert_, &QCheckBox::toggled, this, &FormatWindow::Redraw);
}

// Starts from options_ so fields without a widget, such as bp_file, carry through, then overlays
// each field's current value, hidden ones included; the optional groups are read only when their
// widgets were built.
ImportOptions FormatWindow::Options() const {
  ImportOptions o = options_;
  o.ecg_channel = ecg_channel_->value();
  o.bp_channel = bp_channel_->value();
  o.ecg_gain = ecg_gain_->value();
  o.bp_gain = bp_gain_->value();
  o.zero_adj_percent = zero_adj_->value();
  o.invert = invert_->isChecked();
  if (rate_) o.sampling_rate_hz = rate_->value();
  if (raw_channels_) {
    // Uses the count last applied with Apply, not the raw_channels_ spin, so an edited but
    // unapplied count does not reach the import.
    o.channel_count = channel_count_;
    o.offset = raw_offset_->value();
  }
  if (correction_) {
    o.correction = correction_->isChecked();
    o.ref_beats = ref_beats_->value();
    o.excluding_ms = excluding_->value();
    o.nxstd = nxstd_->value();
  }
  for (int i = 0; i < 3; ++i)
    if (delete_buttons_[i]->isChecked()) o.delete_source = static_cast<DeleteSource>(i);
  return o;
}

// Works from Options(), so the previews reflect field values the caller has not yet accepted.
void FormatWindow::Redraw() {
  const ImportOptions options = Options();
  const auto& channels = recording_.Summary().channels;
  // Builds the text for a 1-based channel, e.g. id "CH1", label "ECG" and units "mV" give "CH1
  // ECG  [mV]"; a channel outside the summary's list, possible for raw files after Apply, gives an
  // empty ID.
  const auto id = [&](int channel) {
    if (channel < 1 || channel > static_cast<int>(channels.size())) return QString();
    const auto& c = channels[channel - 1];
    QString text = ui::FromCp1252(c.id);
    if (!c.label.empty() && c.label != c.id) text += "  " + ui::FromCp1252(c.label);
    if (!c.units.empty()) text += "  [" + ui::FromCp1252(c.units) + "]";
    return text;
  };
  ecg_id_->setText("ECG  ID: " + id(options.ecg_channel));
  bp_id_->setText("BP  ID: " + id(options.bp_channel));
  // Dataquest cannot preview BP until the second file is chosen, so the note asks for it.
  if (format_ == InputFormat::kDataquest && options.bp_file.empty()) {
    preview_note_->setText("Choose the BP file with \"Open BP File\".");
  } else {
    preview_note_->clear();
  }
  // A VxError from Preview puts its message in the note and leaves preview as default-constructed,
  // so the charts are drawn from that.
  PreviewBuffer preview;
  try {
    preview = recording_.Preview(options);
  } catch (const VxError& error) {
    preview_note_->setText(ui::FromCp1252(error.what()));
  }
  ecg_chart_->SetAxisTitles(ui::FromCp1252(preview.ecg_axis_title), "Time (s)");
  // An empty BP axis title from the preview falls back to mmHg.
  bp_chart_->SetAxisTitles(ui::FromCp1252(preview.bp_axis_title.empty() ? std::string("mmHg") : preview.bp_axis_title),
                           "Time (s)");
  // Only the ECG chart gets a zero line, drawn at the preview's zero offset.
  PlotPreview(ecg_chart_, preview.time_s, preview.ecg, preview.ecg_axis_min, preview.ecg_axis_max, preview.zero_offset);
  PlotPreview(bp_chart_, preview.time_s, preview.bp, preview.bp_axis_min, preview.bp_axis_max, std::nan(""));
}

// Modal; the file info is read with the current field values, so a changed raw offset, for
// instance, shows in it.
void FormatWindow::ShowFileInfo() {
  FileInfoWindow window(FileInfoCaption(format_, source_), recording_.FileInfo(Options()), this);
  window.exec();
}

// Offers only the source's siblings in its folder: source "REC.10A" has extension ".10A", so the
// pattern is "REC" + ".?" + "0A", i.e. "REC.?0A".
void FormatWindow::ChooseBpFile() {
  const QString name = ui::QStringFromPath(source_.filename());
  const QString extension = ui::QStringFromPath(source_.extension());
  // The sibling files differ in the extension's first digit (".10A", ".20A").
  const QString pattern = name.left(name.size() - extension.size()) + ".?" + extension.mid(2);
  QFileDialog dialog(this, "Open BP File", ui::QStringFromPath(source_.parent_path()));
  dialog.setObjectName("BpFileDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QString::fromUtf8("Dataquest\u00ae A.R.T. Format (*.xxx) (") + pattern + ")");
  // Reopens the dialog until SetBpFile accepts a file or the user cancels, so picking the ECG file
  // itself shows the error and asks again.
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    if (SetBpFile(ui::PathFromQString(dialog.selectedFiles().front()))) break;
}

// With the error_code overload, equivalent returns false instead of throwing when a path cannot be
// checked, and the file is then taken as a different one.
bool FormatWindow::SetBpFile(const std::filesystem::path& bp_file) {
  std::error_code error;
  if (std::filesystem::equivalent(bp_file, source_, error)) {
    ui::ShowError(this, ui::FromCp1252(kDataquestSameFile));
    return false;
  }
  // The BP file lives only in options_, and Options copies it into every snapshot.
  options_.bp_file = bp_file;
  Redraw();
  UpdateContinue();
  return true;
}

// Only Dataquest gates Continue: it stays disabled and Open BP File is red and bold until a BP
// file is chosen; bp_file_button_ exists only for that format.
void FormatWindow::UpdateContinue() {
  if (format_ != InputFormat::kDataquest) return;
  const bool chosen = !options_.bp_file.empty();
  continue_->setEnabled(chosen);
  bp_file_button_->setStyleSheet(chosen ? QString() : QString("QPushButton { color: red; font-weight: bold; }"));
}

void FormatWindow::SetDetectorInForce(const QString& text) { detector_in_force_->setText(text); }

}  // namespace vx::beatforge
