#include "beatforge/import/acq_reader.h"

#include <cmath>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"

namespace vx::beatforge {
namespace {

constexpr int kMinVersion = 30;
constexpr int kMaxVersion = 50;
constexpr int kMaxChannels = 128;
constexpr int kChannelHeaderMinBytes = 108;

// Comment and units keep blanks, "+,-.", digits and letters, up to the first NUL.
std::string FilterLabel(std::string text) {
  text = std::string(BeforeFirst(text, '\0'));
  std::string out;
  for (unsigned char ch : text)
    if (ch == ' ' || ch == '+' || ch == ',' || ch == '-' || ch == '.' || std::isalnum(ch)) out.push_back(static_cast<char>(ch));
  return out;
}

class AcqRecording : public FileRecording {
 public:
  explicit AcqRecording(const std::filesystem::path& path) : FileRecording(path), header_(ParseAcqHeader(file_)) {
    summary_.channel_count = header_.channel_count;
    summary_.fs_hz = header_.fs_hz;
    for (const auto& channel : header_.channels)
      summary_.channels.push_back({std::to_string(channel.id), channel.comment, channel.units, channel.sample_count});
  }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override;
  PreviewBuffer Preview(const ImportOptions& options) const override;
  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override;

 private:
  // The raw value of `channel` in `frame`, range already checked.
  double Raw(int64_t frame, const AcqChannel& channel) const {
    const int64_t pos = header_.data_start + frame * header_.frame_bytes + channel.frame_offset;
    return channel.sample_bytes == 2 ? static_cast<double>(file_.I16At(pos)) : file_.F64(pos);
  }
  static double Scaled(double x, const AcqChannel& channel) {
    return channel.IsInteger() ? x * channel.amplitude_scale + channel.amplitude_offset : x;
  }
  int64_t FramesInFile() const {
    return (static_cast<int64_t>(file_.size()) - header_.data_start) / header_.frame_bytes;
  }
  std::vector<EventMarker> ReadMarkers(int64_t frames) const;

  AcqHeader header_;
};

std::vector<FileInfoRow> AcqRecording::FileInfo(const ImportOptions& options) const {
  const auto& ecg = header_.channels[EffectiveChannel(options.ecg_channel, header_.channel_count) - 1];
  const auto& bp = header_.channels[EffectiveChannel(options.bp_channel, header_.channel_count) - 1];
  auto type = [](const AcqChannel& c) { return std::string(c.sample_type == 1 ? "floating point" : "binary"); };
  const std::string duration = FormatDuration(ecg.sample_count / header_.fs_hz);
  return {
      {"Created (date)", {FileDateText(path_)}},
      {"Created (time)", {FileTimeText(path_)}},
      {"File version (ACQ)", {AcqVersionName(header_.version)}},
      {"Number of channels", {std::to_string(header_.channel_count)}},
      {"Sampling frequency", {FloatToStr(header_.fs_hz) + " Hz"}},
      {"ECG channel = ", {std::to_string(EffectiveChannel(options.ecg_channel, header_.channel_count))}},
      {"BP channel  = ", {std::to_string(EffectiveChannel(options.bp_channel, header_.channel_count))}},
      {"Channel ID", {std::to_string(ecg.id), std::to_string(bp.id)}},
      {"Comment text", {ecg.comment, bp.comment}},
      {"Units text", {ecg.units, bp.units}},
      {"Number of samples", {std::to_string(ecg.sample_count), std::to_string(bp.sample_count)}},
      {"Data type", {type(ecg), type(bp)}},
      {"Duration (h:m:s)", {duration, duration}},
  };
}

PreviewBuffer AcqRecording::Preview(const ImportOptions& options) const {
  const auto& ecg = header_.channels[EffectiveChannel(options.ecg_channel, header_.channel_count) - 1];
  const auto& bp = header_.channels[EffectiveChannel(options.bp_channel, header_.channel_count) - 1];
  const double range = ecg.Range();
  const double zero = ZeroOffset(options.zero_adj_percent, range);
  const int64_t frames = std::min<int64_t>(FramesInFile(), ecg.sample_count);
  PreviewBuffer preview = BuildPreview(frames, header_.fs_hz, 2, [&](int64_t frame, float& e, float& b) {
    double x = Raw(frame, ecg);
    if (options.invert) x = -x;
    e = static_cast<float>(zero + options.ecg_gain * Scaled(x, ecg));
    b = static_cast<float>(Scaled(Raw(frame, bp), bp) * options.bp_gain);
  });
  preview.ecg_axis_min = -range;
  preview.ecg_axis_max = range;
  preview.zero_offset = 0.0;
  FitBpAxis(preview);
  return preview;
}

std::vector<EventMarker> AcqRecording::ReadMarkers(int64_t frames) const {
  std::vector<EventMarker> markers;
  int64_t pos = header_.data_start + frames * header_.frame_bytes + 4;
  if (!file_.Has(pos, 4)) return markers;
  const int count = static_cast<int>(file_.U32(pos) & 0xFF);
  pos += 4;
  // A damaged marker list keeps the markers read before the damage.
  for (int i = 0; i < count; ++i) {
    if (!file_.Has(pos, 12)) break;
    const int32_t sample = file_.I32(pos);
    const int16_t length = file_.I16(pos + 10);
    if (length < 0 || !file_.Has(pos + 12, int64_t{length} + 1)) break;
    std::string text = WithoutNuls(file_.Text(pos + 12, length));
    markers.push_back({std::llround(sample * 1000.0 / header_.fs_hz), std::move(text)});
    pos += 12 + length + 1;
  }
  return markers;
}

ConversionResult AcqRecording::Convert(const ImportOptions& options, const WorkFiles& files) const {
  const auto& ecg = header_.channels[EffectiveChannel(options.ecg_channel, header_.channel_count) - 1];
  const auto& bp = header_.channels[EffectiveChannel(options.bp_channel, header_.channel_count) - 1];
  const double range = ecg.Range();
  const double bp_range = bp.Range();
  if (!(std::isfinite(range) && range != 0.0) || !(std::isfinite(bp_range) && bp_range != 0.0))
    throw VxError("The channel's volt scale gives an empty range.");
  const int fs = StoreRateOf(1000.0 / header_.sample_interval_ms);
  const int64_t frames = ecg.sample_count;
  file_.Require(header_.data_start, frames * header_.frame_bytes);  // the whole data block

  const double zero = ZeroOffset(options.zero_adj_percent, range);
  const double ecg_factor = 2048.0 / range;
  const double bp_factor = 2048.0 / bp_range;
  RawSampleStoreWriter writer(files, {});
  for (int64_t frame = 0; frame < frames; ++frame) {
    double x = Raw(frame, ecg);
    if (options.invert) x = -x;
    x = zero + options.ecg_gain * Scaled(x, ecg);
    writer.AppendEcg(RoundToSample(x * ecg_factor));
    writer.AppendBp(RoundToSample(Scaled(Raw(frame, bp), bp) * bp_factor));
  }

  return FinishConversion(writer, files, fs, header_.equal_lengths ? ReadMarkers(frames) : std::vector<EventMarker>{},
                          {1.0, bp_range * options.bp_gain / 2048.0});
}

}  // namespace

std::string AcqVersionName(int32_t version) {
  switch (version) {
    case 30: return "2.0";
    case 31: return "2.0 Beta 1";
    case 32: return "2.0 release";
    case 33: return "2.0.7 (Mac)";
    case 34: return " 3.0 Release 1";
    case 35: return "3.03";
    case 36: return "3.5x";
    case 37: return "BSL/Pro 3.6.x";
    case 38: return "3.7.x";
    default: return std::to_string(version);
  }
}

ProbeOutcome ProbeAcq(const std::filesystem::path& path) {
  const auto head = LoadFileHead(path, 12);
  const ByteView view(head);
  if (!view.Has(0, 12)) return {};
  const int32_t version = view.I32(2);
  const int16_t channels = view.I16(10);
  return {version >= kMinVersion && version <= kMaxVersion && channels >= 1 && channels <= kMaxChannels, {}};
}

AcqHeader ParseAcqHeader(const ByteView& file) {
  AcqHeader header;
  header.version = file.I32(2);
  header.extended_header_length = file.I32(6);
  header.channel_count = file.I16(10);
  header.sample_interval_ms = file.F64(16);
  if (header.version < kMinVersion || header.version > kMaxVersion || header.channel_count < 1 ||
      header.channel_count > kMaxChannels)
    throw VxError("Not an AcqKnowledge file.");
  if (!(header.sample_interval_ms > 0) || !std::isfinite(header.sample_interval_ms))
    throw VxError("The file gives no valid sample interval.");
  header.fs_hz = 1000.0 / header.sample_interval_ms;

  int64_t pos = header.extended_header_length;
  for (int i = 0; i < header.channel_count; ++i) {
    const int32_t length = file.I32(pos);
    if (length < kChannelHeaderMinBytes || !file.Has(pos, length)) throw VxError("Damaged channel header.");
    AcqChannel channel;
    channel.id = file.I16(pos + 4);
    channel.comment = FilterLabel(file.Text(pos + 6, 40));
    channel.volt_offset = file.F64(pos + 52);
    channel.volt_scale = file.F64(pos + 60);
    channel.units = FilterLabel(file.Text(pos + 68, 20));
    channel.sample_count = file.I32(pos + 88);
    channel.amplitude_scale = file.F64(pos + 92);
    channel.amplitude_offset = file.F64(pos + 100);
    if (channel.sample_count < 0) throw VxError("Damaged channel header.");
    header.channels.push_back(channel);
    pos += length;
  }
  const int16_t foreign_length = file.I16(pos);
  if (foreign_length < 4) throw VxError("Damaged foreign data block.");
  pos += foreign_length;
  int64_t frame_offset = 0;
  for (auto& channel : header.channels) {
    channel.sample_bytes = file.I16(pos);
    channel.sample_type = file.I16(pos + 2);
    if (channel.sample_bytes != 2 && channel.sample_bytes != 8) throw VxError("Unknown sample size.");
    channel.frame_offset = frame_offset;
    frame_offset += channel.sample_bytes;
    pos += 4;
  }
  header.frame_bytes = frame_offset;
  header.data_start = pos;
  for (const auto& channel : header.channels)
    header.equal_lengths = header.equal_lengths && channel.sample_count == header.channels.front().sample_count;
  return header;
}

std::unique_ptr<Recording> OpenAcq(const std::filesystem::path& path) { return std::make_unique<AcqRecording>(path); }

}  // namespace vx::beatforge
