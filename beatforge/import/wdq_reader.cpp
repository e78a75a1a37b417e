/*
 * Reads WinDAQ recordings. ParseWdqHeader checks the header and channel table and collects the
 * channel annotations; WdqRecording keeps that header and reads interleaved int16 frames straight
 * from the file. Scaling follows each channel's range codes: counts times volts per count give
 * volts. Preview shows the whole recording in volts, while Convert maps the ECG so that the
 * channel's full range spans 4096 store counts, and stores BP as five times its rounded value with
 * a declared calibration of 0.2. Event markers are read on demand from the area after the data.
 */
#include "beatforge/import/wdq_reader.h"

#include <cmath>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"

namespace vx::beatforge {
namespace {

// Indexed by the channel's 4-bit full-scale code; codes 7 to 15 have no entry, and WdqHalfRange
// throws for them.
constexpr double kFullScale[] = {5000, 10000, 2500, 2048, 1280, 500000, 1000000};
// Indexed by the 4-bit gain code; codes 8 to 15 make WdqHalfRange throw.
constexpr double kGain[] = {1, 2, 5, 10, 50, 100, 500, 1000};
// Channel entries start at this byte offset, each entry_size bytes long.
constexpr int kChannelTable = 110;
// Must be the last word of the header; both the probe and the parser check it.
constexpr uint16_t kSignatureWord = 0x8001;
// Declared BP calibration, the inverse of the factor 5 applied to BP samples in Convert.
constexpr double kBpCalibration = 0.2;

class WdqRecording : public FileRecording {
 public:
  explicit WdqRecording(const std::filesystem::path& path) : FileRecording(path), header_(ParseWdqHeader(file_)) {
    summary_.channel_count = header_.channel_count;
    summary_.fs_hz = header_.fs_hz;
    for (int i = 0; i < header_.channel_count; ++i)
      summary_.channels.push_back({std::to_string(i + 1), header_.channels[i].annotation, header_.channels[i].units,
                                   header_.samples_per_channel});
  }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    (void)options;
    return {
        {"Created (date)", {FileDateText(path_)}},
        {"Created (time)", {FileTimeText(path_)}},
        {"Number of Channels", {std::to_string(header_.channel_count)}},
        {"Sampling Frequency", {FloatToStr(header_.fs_hz) + " Hz"}},
        {"Samples per Channel", {std::to_string(header_.samples_per_channel)}},
        {"Duration (h:m:s)", {FormatDuration(header_.samples_per_channel * header_.sample_interval_s)}},
        {"Event Markers", {std::to_string(ReadMarkers().size())}},
    };
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const auto& ecg = header_.channels[EffectiveChannel(options.ecg_channel, header_.channel_count) - 1];
    const auto& bp = header_.channels[EffectiveChannel(options.bp_channel, header_.channel_count) - 1];
    const int ecg_index = EffectiveChannel(options.ecg_channel, header_.channel_count) - 1;
    const int bp_index = EffectiveChannel(options.bp_channel, header_.channel_count) - 1;
    const double ecg_volts = WdqVoltsPerCount(ecg), bp_volts = WdqVoltsPerCount(bp);
    const double half = WdqHalfRange(ecg);
    // The zero shift is a percentage of the full range, which is twice the half range.
    const double zero = ZeroOffset(options.zero_adj_percent, 2 * half);
    PreviewBuffer preview =
        BuildPreview(header_.samples_per_channel, header_.fs_hz, 1, [&](int64_t f, float& e, float& b) {
          double x = Sample(f, ecg_index);
          if (options.invert) x = -x;
          e = static_cast<float>(x * ecg_volts * options.ecg_gain + zero);
          b = static_cast<float>(Sample(f, bp_index) * bp_volts * options.bp_gain);
        });
    // The ECG axis is fixed at the channel's ±F and does not follow ecg_gain.
    preview.ecg_axis_min = -half;
    preview.ecg_axis_max = half;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const int ecg_index = EffectiveChannel(options.ecg_channel, header_.channel_count) - 1;
    const int bp_index = EffectiveChannel(options.bp_channel, header_.channel_count) - 1;
    const double ecg_volts = WdqVoltsPerCount(header_.channels[ecg_index]);
    const double bp_volts = WdqVoltsPerCount(header_.channels[bp_index]);
    const double range = 2 * WdqHalfRange(header_.channels[ecg_index]);
    const double zero = ZeroOffset(options.zero_adj_percent, range);
    const int fs = StoreRateOf(header_.fs_hz);
    RawSampleStoreWriter writer(files, {});
    for (int64_t f = 0; f < header_.samples_per_channel; ++f) {
      // Progress is reported as the byte offset of the frame about to be read.
      Passed(header_.header_size + f * header_.channel_count * 2);
      double x = Sample(f, ecg_index);
      if (options.invert) x = -x;
      // Volts become store counts so that the full range 2F maps to 4096, e.g. with F = 5 (codes 0
      // and 0) a 2.5 V sample becomes 2.5 × 4096 / 10 = 1024.
      writer.AppendEcg(RoundToSample((x * ecg_volts * options.ecg_gain + zero) * 4096.0 / range));
      // BP is rounded to a whole value first and then multiplied by 5, e.g. 101.4 becomes 101 and
      // then 505.
      writer.AppendBp(RoundToSample(5.0 * std::nearbyint(Sample(f, bp_index) * bp_volts * options.bp_gain)));
    }
    // ECG is declared with calibration 1.0, BP with the 0.2 that undoes the factor 5.
    return FinishConversion(writer, files, fs, ReadMarkers(), {1.0, kBpCalibration});
  }

 private:
  double Sample(int64_t frame, int channel) const {
    // Frames are interleaved, so channel c of frame f sits at header_size + (f·n + c)·2, e.g. with
    // 3 channels, frame 2 channel 1 is at header_size + 14.
    return file_.I16At(header_.header_size + (frame * header_.channel_count + channel) * 2);
  }
  std::vector<EventMarker> ReadMarkers() const;

  WdqHeader header_;
};

// Reads a zero-terminated text at `pos` (to the end of the file when the zero
// is missing) and moves `pos` past it.
std::string ZeroTerminated(const ByteView& file, int64_t& pos) {
  std::string text;
  while (pos < static_cast<int64_t>(file.size())) {
    const char ch = static_cast<char>(file.U8(pos++));
    if (ch == '\0') break;
    text.push_back(ch);
  }
  return text;
}

std::vector<EventMarker> WdqRecording::ReadMarkers() const {
  std::vector<EventMarker> markers;
  // The marker area follows the data block directly.
  const int64_t start = int64_t{header_.header_size} + header_.data_bytes;
  // An empty marker area, or one running past the file end, gives no markers.
  if (header_.marker_bytes <= 0 || !file_.Has(start, header_.marker_bytes)) return markers;
  std::vector<double> times_s;
  // Each 4-byte entry is one marker, and reading stops at kMaxEventMarkers.
  for (int64_t pos = start; pos + 4 <= start + header_.marker_bytes && times_s.size() < kMaxEventMarkers; pos += 4) {
    const int32_t entry = file_.I32(pos);
    // Zero entries, and entries at or below minus the sample count, are skipped; the absolute
    // value times the sample interval gives the time, e.g. -500 at 0.001 s gives 0.5 s.
    if (entry != 0 && entry > -header_.samples_per_channel)
      times_s.push_back(std::fabs(static_cast<double>(entry)) * header_.sample_interval_s);
  }
  // Labels follow the channel annotations and run to the file end; they pair with times by
  // position, and times without a label get an empty one.
  int64_t pos = start + header_.marker_bytes + header_.annotation_bytes;
  std::vector<std::string> labels;
  while (pos < static_cast<int64_t>(file_.size()) && labels.size() < kMaxEventMarkers)
    labels.push_back(ZeroTerminated(file_, pos));
  for (size_t i = 0; i < times_s.size(); ++i)
    markers.push_back({std::llround(times_s[i] * 1000.0), i < labels.size() ? labels[i] : std::string()});
  return markers;
}

}  // namespace

// E.g. codes 0 and 0 give 5 / 32768 V per count.
double WdqVoltsPerCount(const WdqChannel& channel) { return WdqHalfRange(channel) / 32768.0; }

double WdqHalfRange(const WdqChannel& channel) {
  if (channel.full_scale_code < 0 || channel.full_scale_code >= static_cast<int>(std::size(kFullScale)) ||
      channel.gain_code < 0 || channel.gain_code >= static_cast<int>(std::size(kGain)))
    throw VxError("The channel's range code is unknown.");
  // E.g. full-scale code 1 with gain code 2 gives 10000 / (5 × 1000) = 2.
  return kFullScale[channel.full_scale_code] / (kGain[channel.gain_code] * 1000.0);
}

ProbeOutcome ProbeWdq(const std::filesystem::path& path) {
  // Only 8 bytes are read first, to learn the header size; then that many bytes are loaded to
  // check the signature word at its end.
  const auto head = LoadFileHead(path, 8);
  const ByteView view(head);
  if (!view.Has(0, 8)) return {};
  const int header_size = view.I16(6);
  // A size below 2 leaves no room for the signature word, so the file is refused.
  if (header_size < 2) return {};
  const auto at = LoadFileHead(path, static_cast<size_t>(header_size));
  const ByteView whole(at);
  return {whole.Has(header_size - 2, 2) && whole.U16(header_size - 2) == kSignatureWord, {}};
}

WdqHeader ParseWdqHeader(const ByteView& file) {
  WdqHeader header;
  // Only the low 5 bits count, so at most 31 channels.
  header.channel_count = file.U16(0) & 0x1F;
  header.entry_size = file.U8(5);
  header.header_size = file.I16(6);
  header.data_bytes = file.I32(8);
  header.marker_bytes = file.I32(12);
  header.annotation_bytes = file.I16(16);
  header.sample_interval_s = file.F64(28);
  if (header.header_size < 2 || file.U16(header.header_size - 2) != kSignatureWord) throw VxError("Not a WinDAQ file.");
  if (header.channel_count < 1) throw VxError("The file holds no channel.");
  // Entries shorter than 34 bytes would not reach the code byte at offset 33.
  if (header.entry_size < 34) throw VxError("Damaged channel table.");
  if (header.data_bytes < 0 || header.marker_bytes < 0 || header.annotation_bytes < 0) throw VxError("Damaged header.");
  // The negated comparison also refuses NaN.
  if (!(header.sample_interval_s > 0) || !std::isfinite(header.sample_interval_s))
    throw VxError("The file gives no valid sample interval.");
  // The rate is rounded to whole Hz, e.g. an interval of 0.0025 s gives 400.
  header.fs_hz = std::nearbyint(1.0 / header.sample_interval_s);
  // Integer division drops a trailing partial frame, e.g. 1,000 data bytes over 3 channels give
  // 166 samples.
  header.samples_per_channel = header.data_bytes / header.channel_count / 2;
  // Requires all the whole frames to lie in the file past the header.
  file.Require(header.header_size, header.samples_per_channel * header.channel_count * 2);
  for (int i = 0; i < header.channel_count; ++i) {
    const int64_t entry = kChannelTable + int64_t{i} * header.entry_size;
    WdqChannel channel;
    channel.units = WithoutNuls(file.Text(entry + 24, 6));
    const uint8_t codes = file.U8(entry + 33);
    // The high nibble selects the full scale and the low nibble the gain.
    channel.full_scale_code = codes >> 4;
    channel.gain_code = codes & 0x0F;
    header.channels.push_back(channel);
  }
  // The channel annotations: one zero-terminated text per channel after the
  // event markers.
  int64_t pos = int64_t{header.header_size} + header.data_bytes + header.marker_bytes;
  const int64_t end = pos + header.annotation_bytes;
  for (auto& channel : header.channels) {
    // Reading stops at the end of the annotation area; the channels after that point keep an empty
    // annotation.
    if (pos >= end || !file.Has(pos, 1)) break;
    channel.annotation = ZeroTerminated(file, pos);
  }
  return header;
}

std::unique_ptr<Recording> OpenWdq(const std::filesystem::path& path) { return std::make_unique<WdqRecording>(path); }

}  // namespace vx::beatforge
