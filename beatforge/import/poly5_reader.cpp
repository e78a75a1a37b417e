/*
 * Opens Poly5 and TMS32 recordings: the constructor parses the header once and fills the summary,
 * and the remaining methods locate samples through Value, which maps a period and channel to a
 * byte position inside the data blocks. Preview and Convert turn raw values into units with the
 * signal's linear map; Convert then scales ECG so the signal's full range spans 4096 store units,
 * adding the zero offset and gain, while BP is stored in units times its gain. Periods limits
 * every read to blocks lying wholly inside the file.
 */
#include "beatforge/import/poly5_reader.h"

#include <cmath>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"

namespace vx::beatforge {
namespace {

constexpr int kSignalTable = 217;
constexpr int kSignalBytes = 136;
constexpr int kBlockHeaderBytes = 86;

class Poly5Recording : public FileRecording {
 public:
  // The header is parsed in the initializer, so a damaged header throws before any summary is
  // built.
  explicit Poly5Recording(const std::filesystem::path& path) : FileRecording(path), header_(ParsePoly5Header(file_)) {
    summary_.channel_count = header_.values_per_period;
    summary_.fs_hz = header_.fs_hz;
    for (const auto& signal : header_.channels)
      summary_.channels.push_back({signal.name, signal.name, signal.unit, Periods()});
  }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    const auto& ecg = Channel(options.ecg_channel);
    const auto& bp = Channel(options.bp_channel);
    return {
        {"Created (date)", {FileDateText(path_)}},
        {"Created (time)", {FileTimeText(path_)}},
        {"File Type", {header_.is_32_bit ? "TMS32 (32 bit)" : "Poly5 (16 bit)"}},
        {"Version", {std::to_string(header_.version)}},
        {"Measurement", {header_.measurement}},
        {"Sampling Frequency", {std::to_string(header_.fs_hz) + " Hz"}},
        {"Number of Channels", {std::to_string(header_.values_per_period)}},
        {"Number of Samples", {std::to_string(Periods())}},
        {"Duration (h:m:s)", {FormatDuration(static_cast<double>(Periods()) / header_.fs_hz)}},
        {"Signal Name", {ecg.name, bp.name}},
        {"Unit", {ecg.unit, bp.unit}},
        {"Unit Range",
         {FloatText(ecg.unit_low) + " .. " + FloatText(ecg.unit_high),
          FloatText(bp.unit_low) + " .. " + FloatText(bp.unit_high)}},
        {"ADC Range",
         {FloatText(ecg.adc_low) + " .. " + FloatText(ecg.adc_high),
          FloatText(bp.adc_low) + " .. " + FloatText(bp.adc_high)}},
    };
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const int ecg_index = Index(options.ecg_channel), bp_index = Index(options.bp_channel);
    const auto& ecg = header_.channels[ecg_index];
    const auto& bp = header_.channels[bp_index];
    const double half = ecg.HalfRange();
    // The zero offset is worked out over the full range 2 × half, the same way Convert does it.
    const double zero = ZeroOffset(options.zero_adj_percent, 2 * half);
    PreviewBuffer preview = BuildPreview(Periods(), header_.fs_hz, 1, [&](int64_t f, float& e, float& b) {
      double v = ecg.ToUnits(Value(f, ecg_index));
      if (options.invert) v = -v;
      e = static_cast<float>(v * options.ecg_gain + zero);
      b = static_cast<float>(bp.ToUnits(Value(f, bp_index)) * options.bp_gain);
    });
    preview.ecg_axis_min = -half;
    preview.ecg_axis_max = half;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const int ecg_index = Index(options.ecg_channel), bp_index = Index(options.bp_channel);
    const auto& ecg = header_.channels[ecg_index];
    const auto& bp = header_.channels[bp_index];
    const double range = 2 * ecg.HalfRange();
    // The double test rejects a zero range as well as NaN or infinity, such as when ADC high
    // equals ADC low.
    if (!(range != 0) || !std::isfinite(range)) throw VxError("The signal's limits give an empty range.");
    const int fs = StoreRateOf(header_.fs_hz);
    const double zero = ZeroOffset(options.zero_adj_percent, range);
    const int64_t periods = Periods();
    RawSampleStoreWriter writer(files, {});
    const int64_t block_stride = int64_t{header_.block_bytes} + kBlockHeaderBytes;
    for (int64_t f = 0; f < periods; ++f) {
      // Progress is reported as the start of the block holding period f, so it advances a block at
      // a time.
      Passed(header_.data_start + f / header_.periods_per_block * block_stride);
      double v = ecg.ToUnits(Value(f, ecg_index));
      if (options.invert) v = -v;
      // With a half range of 5 units, a value of 2.5, gain 1 and zero offset 0, the sample is 2.5
      // × 4096 / 10 = 1024.
      writer.AppendEcg(RoundToSample((v * options.ecg_gain + zero) * 4096.0 / range));
      writer.AppendBp(RoundToSample(bp.ToUnits(Value(f, bp_index)) * options.bp_gain));
    }
    return FinishConversion(writer, files, fs);
  }

 private:
  // Channel choices are turned into 0-based indexes among the values per period.
  int Index(int number) const { return EffectiveChannel(number, header_.values_per_period) - 1; }
  const Poly5Signal& Channel(int number) const { return header_.channels[Index(number)]; }
  // TMS32 stores one float32 per Lo/Hi pair, Poly5 one int16 per signal.
  int ValueBytes() const { return header_.is_32_bit ? 4 : 2; }

  // Periods held by the blocks that lie wholly inside the file, at most the
  // header's period count: a truncated file ends at its last whole block.
  int64_t Periods() const {
    const int64_t block_stride = int64_t{header_.block_bytes} + kBlockHeaderBytes;
    const int64_t room = static_cast<int64_t>(file_.size()) - header_.data_start;
    // With 1000-byte blocks (stride 1086), two signals (data at 489) and a 3000-byte file, room is
    // 2511 and two whole blocks fit; a file ending before the data gives 0.
    const int64_t whole_blocks = room < block_stride ? 0 : std::min<int64_t>(header_.block_count, room / block_stride);
    // At 50 periods per block this gives 100 periods, unless the header declares fewer.
    return std::min<int64_t>(header_.sample_periods, whole_blocks * header_.periods_per_block);
  }

  double Value(int64_t period, int channel) const {
    const int64_t block = period / header_.periods_per_block;
    const int64_t within = period % header_.periods_per_block;
    // Period 55 at 50 periods per block lies in block 1 at position 5 inside it; its value follows
    // that block's 86-byte header after 5 periods' worth of values.
    const int64_t pos = header_.data_start + block * (int64_t{header_.block_bytes} + kBlockHeaderBytes) +
                        kBlockHeaderBytes + (within * header_.values_per_period + channel) * ValueBytes();
    return header_.is_32_bit ? static_cast<double>(file_.F32(pos)) : static_cast<double>(file_.I16At(pos));
  }

  Poly5Header header_;
};

}  // namespace

double Poly5Signal::ToUnits(double x) const {
  // Maps the ADC limits linearly onto the unit limits: with ADC 0..1000 and units 0..10, x = 500
  // gives 5.
  return (x - adc_low) / (double{adc_high} - adc_low) * (double{unit_high} - unit_low) + unit_low;
}

double Poly5Signal::HalfRange() const {
  // Equals ToUnits(32768), the unit value at the top of the 16-bit range, used as the ECG half
  // range.
  return unit_low + (32768.0 - adc_low) * (double{unit_high} - unit_low) / (double{adc_high} - adc_low);
}

ProbeOutcome ProbePoly5(const std::filesystem::path& path) {
  // Only the 31-byte identification is read; the file is accepted when the text before its first
  // blank is "POLY".
  const auto head = LoadFileHead(path, 31);
  const std::string text(head.begin(), head.end());
  return {BeforeFirst(text, ' ') == "POLY", {}};
}

Poly5Header ParsePoly5Header(const ByteView& file) {
  Poly5Header header;
  header.identification = WithoutNuls(file.Text(0, 31));
  if (BeforeFirst(header.identification, ' ') != "POLY") throw VxError("Not a Poly5 file.");
  header.version = file.I16(31);
  header.measurement = WithoutNuls(file.LengthText(33, 80));
  header.fs_hz = file.I16(114);
  header.signal_count = file.I16(119);
  header.sample_periods = file.I32(121);
  header.block_count = file.I32(143);
  header.periods_per_block = file.I16(147);
  header.block_bytes = file.I16(149);
  // A signal count, rate or periods per block below 1, or any negative count or size, is refused
  // as damaged.
  if (header.signal_count < 1 || header.fs_hz < 1 || header.sample_periods < 0 || header.block_count < 0 ||
      header.periods_per_block < 1 || header.block_bytes < 0)
    throw VxError("Damaged header.");
  // The whole signal table must lie inside the file before any description is read.
  file.Require(kSignalTable, int64_t{kSignalBytes} * header.signal_count);
  std::vector<Poly5Signal> signals;
  for (int k = 1; k <= header.signal_count; ++k) {
    Poly5Signal signal;
    // Descriptions are counted from 1, so the first name lands at 81 + 136 = 217, the start of the
    // table.
    signal.name = WithoutNuls(file.LengthText(81 + int64_t{kSignalBytes} * k, 40));
    signal.unit = WithoutNuls(file.LengthText(126 + int64_t{kSignalBytes} * k, 10));
    const int64_t limits = 137 + int64_t{kSignalBytes} * k;
    signal.unit_low = file.F32(limits);
    signal.unit_high = file.F32(limits + 4);
    signal.adc_low = file.F32(limits + 8);
    signal.adc_high = file.F32(limits + 12);
    signals.push_back(signal);
  }
  // The first description's name alone decides between the two variants.
  header.is_32_bit = signals.front().name.find("(Lo") != std::string::npos;
  if (header.is_32_bit) {
    // Only the even-indexed (Lo) descriptions are kept; 5 signals give 2 values, the last one
    // unpaired and dropped.
    header.values_per_period = header.signal_count / 2;
    for (int i = 0; i < header.values_per_period; ++i) header.channels.push_back(signals[2 * static_cast<size_t>(i)]);
  } else {
    header.values_per_period = header.signal_count;
    header.channels = signals;
  }
  // A TMS32 file with a single signal gives 0 values and is refused here.
  if (header.values_per_period < 1) throw VxError("The file holds no channel.");
  // Each block must hold all its periods: 50 periods of 4 int16 values need 400 bytes.
  const int64_t needed = int64_t{header.periods_per_block} * header.values_per_period * (header.is_32_bit ? 4 : 2);
  if (header.block_bytes < needed) throw VxError("The block size does not hold its periods.");
  // Data begins right after the table: two signals give 217 + 272 = 489.
  header.data_start = kSignalTable + int64_t{kSignalBytes} * header.signal_count;
  return header;
}

std::unique_ptr<Recording> OpenPoly5(const std::filesystem::path& path) {
  return std::make_unique<Poly5Recording>(path);
}

}  // namespace vx::beatforge
