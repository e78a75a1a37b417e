/*
 * Reads a binary recording with interleaved channels into the raw sample store, the preview and
 * the file information rows. ParseAcqHeader reads the channel headers, each channel's sample size
 * and type, and where the data starts; an AcqRecording keeps that header and walks the interleaved
 * data in ReadEcgAndBp, where a channel with a larger divider holds a sample at fewer base ticks.
 * BpOnEcgInstants puts the BP samples onto the ECG instants, so Preview and Convert receive one
 * ECG/BP pair per ECG sample and the store runs at the ECG channel's rate. Markers after the data
 * are read only when the channels are equally long.
 */
#include "beatforge/import/acq_reader.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"

namespace vx::beatforge {
namespace {

// The accepted version codes and channel counts, used by both ProbeAcq and ParseAcqHeader.
constexpr int kMinVersion = 30;
constexpr int kMaxVersion = 50;
constexpr int kMaxChannels = 128;
// A channel header must reach at least the end of the last double ParseAcqHeader reads, at offset
// 100 plus 8 bytes.
constexpr int kChannelHeaderMinBytes = 108;
// The per-channel divider is read only from this version on, at this offset in the channel header.
constexpr int kFirstDividerVersion = 38;
constexpr int kDividerOffset = 250;

// Comment and units keep blanks, "+,-.", digits and letters, up to the first NUL.
std::string FilterLabel(std::string text) {
  text = std::string(BeforeFirst(text, '\0'));
  std::string out;
  for (unsigned char ch : text)
    if (ch == ' ' || ch == '+' || ch == ',' || ch == '-' || ch == '.' || std::isalnum(ch))
      out.push_back(static_cast<char>(ch));
  return out;
}

// Brings the BP samples onto the instants of the ECG samples by linear
// interpolation in base ticks; an ECG sample after the last BP sample keeps
// the last BP value. At most one BP interval of ECG samples waits.
class BpOnEcgInstants {
 public:
  // `out` receives each ECG value with its BP value, in ECG order.
  explicit BpOnEcgInstants(std::function<void(double ecg, double bp)> out) : out_(std::move(out)) {}

  // An ECG sample waits until a BP sample at or after its tick is known.
  void Ecg(int64_t tick, double value) {
    pending_.push_back({tick, value});
    Resolve();
  }
  void Bp(int64_t tick, double value) {
    // The two newest BP samples bracket the waiting ECG ticks.
    previous_ = current_;
    current_ = {tick, value};
    has_previous_ = has_current_;
    has_current_ = true;
    Resolve();
  }
  // ECG samples still waiting have no later BP sample: they take the last BP value, or 0 when no
  // BP sample came at all.
  void Finish() {
    for (const auto& sample : pending_) out_(sample.value, has_current_ ? current_.value : 0.0);
    pending_.clear();
  }

 private:
  struct Sample {
    int64_t tick = 0;
    double value = 0.0;
  };
  void Resolve() {
    // Only ECG samples at or before the newest BP tick resolve; later ones wait for the next BP
    // sample.
    while (!pending_.empty() && has_current_ && current_.tick >= pending_.front().tick) {
      const Sample ecg = pending_.front();
      pending_.pop_front();
      double bp = current_.value;
      // BP 100 at tick 0 and 140 at tick 4 with ECG at tick 2 gives 100 + 40 * 2 / 4 = 120.
      // Without an earlier BP sample before the ECG tick, the newest BP value is used as it is.
      if (has_previous_ && previous_.tick < ecg.tick && current_.tick > previous_.tick)
        bp = previous_.value + (current_.value - previous_.value) * static_cast<double>(ecg.tick - previous_.tick) /
                                   static_cast<double>(current_.tick - previous_.tick);
      out_(ecg.value, bp);
    }
  }

  std::function<void(double, double)> out_;
  std::deque<Sample> pending_;
  Sample previous_, current_;
  bool has_previous_ = false, has_current_ = false;
};

class AcqRecording : public FileRecording {
 public:
  // The header is parsed once here; the summary lists each channel with its own rate.
  explicit AcqRecording(const std::filesystem::path& path) : FileRecording(path), header_(ParseAcqHeader(file_)) {
    summary_.channel_count = header_.channel_count;
    summary_.fs_hz = header_.fs_hz;
    for (const auto& channel : header_.channels)
      summary_.channels.push_back(
          {std::to_string(channel.id), channel.comment, channel.units, channel.sample_count, header_.RateOf(channel)});
  }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override;
  PreviewBuffer Preview(const ImportOptions& options) const override;
  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override;

 private:
  // EffectiveChannel's number counts from 1, hence the - 1.
  const AcqChannel& Channel(int number) const {
    return header_.channels[EffectiveChannel(number, header_.channel_count) - 1];
  }
  double Raw(int64_t pos, const AcqChannel& channel) const {
    // ParseAcqHeader admits only 2- and 8-byte samples: 2 bytes are read as int16, 8 as a double.
    return channel.sample_bytes == 2 ? static_cast<double>(file_.I16At(pos)) : file_.F64(pos);
  }
  static double Scaled(double x, const AcqChannel& channel) {
    // Integer channels get the channel's amplitude scale and offset; floating-point channels
    // already hold their values.
    return channel.IsInteger() ? x * channel.amplitude_scale + channel.amplitude_offset : x;
  }
  // Walks the interleaved data up to `ecg_limit` ECG samples, handing the
  // scaled ECG value and the BP value at its instant to `out`.
  void ReadEcgAndBp(int ecg_index, int bp_index, int64_t ecg_limit,
                    const std::function<void(double ecg, double bp)>& out) const;
  std::vector<EventMarker> ReadMarkers() const;

  AcqHeader header_;
};

void AcqRecording::ReadEcgAndBp(int ecg_index, int bp_index, int64_t ecg_limit,
                                const std::function<void(double, double)>& out) const {
  const auto& ecg = header_.channels[ecg_index];
  const auto& bp = header_.channels[bp_index];
  // ecg_limit caps the walk for the preview; Convert passes the full sample count.
  const int64_t ecg_count = std::min<int64_t>(ecg.sample_count, ecg_limit);
  // Past the last ECG sample only the BP sample that closes its interval
  // matters.
  const int64_t last_tick = std::max<int64_t>(ecg_count - 1, 0) * ecg.divider + bp.divider;
  const int n = header_.channel_count;
  // Per channel: the base tick of its next sample and how many samples it has given; a channel
  // with all its samples taken occupies no more bytes.
  std::vector<int64_t> next_tick(n, 0), taken(n, 0);
  BpOnEcgInstants grid(out);
  // The samples due at one tick lie in channel order, so pos only moves forward.
  int64_t pos = header_.data_start;
  for (int64_t tick = 0; tick <= last_tick; ++tick) {
    bool any = false;
    for (int c = 0; c < n; ++c) {
      const auto& channel = header_.channels[c];
      if (tick != next_tick[c] || taken[c] >= channel.sample_count) continue;
      if (!file_.Has(pos, channel.sample_bytes)) {  // a cut file: the preview shows what is there
        grid.Finish();
        return;
      }
      // Every due channel's bytes are stepped over even when only ECG and BP are used; ECG samples
      // past ecg_count are read past but not handed on.
      if (c == ecg_index && taken[c] < ecg_count) grid.Ecg(tick, Scaled(Raw(pos, channel), channel));
      if (c == bp_index) grid.Bp(tick, Scaled(Raw(pos, channel), channel));
      pos += channel.sample_bytes;
      next_tick[c] += channel.divider;
      ++taken[c];
      any = true;
    }
    if (!any && tick > 0) {
      // Every channel may be between samples; jump to the next due one.
      int64_t next = INT64_MAX;
      for (int c = 0; c < n; ++c)
        if (taken[c] < header_.channels[c].sample_count) next = std::min(next, next_tick[c]);
      // Every channel has given all its samples.
      if (next == INT64_MAX) break;
      // The loop's ++tick then lands exactly on the next due tick.
      tick = next - 1;
    }
    Passed(pos);
  }
  grid.Finish();
}

std::vector<FileInfoRow> AcqRecording::FileInfo(const ImportOptions& options) const {
  const auto& ecg = Channel(options.ecg_channel);
  const auto& bp = Channel(options.bp_channel);
  // sample_type 1 is shown as floating point, any other as binary.
  auto type = [](const AcqChannel& c) { return std::string(c.sample_type == 1 ? "floating point" : "binary"); };
  // Duration from the channel's own rate, not the base rate.
  auto duration = [&](const AcqChannel& c) { return FormatDuration(c.sample_count / header_.RateOf(c)); };
  auto rate = [&](const AcqChannel& c) { return FloatToStr(header_.RateOf(c)) + " Hz"; };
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
      {"Channel sampling frequency", {rate(ecg), rate(bp)}},
      {"Number of samples", {std::to_string(ecg.sample_count), std::to_string(bp.sample_count)}},
      {"Data type", {type(ecg), type(bp)}},
      {"Duration (h:m:s)", {duration(ecg), duration(bp)}},
  };
}

PreviewBuffer AcqRecording::Preview(const ImportOptions& options) const {
  const int ecg_index = EffectiveChannel(options.ecg_channel, header_.channel_count) - 1;
  const int bp_index = EffectiveChannel(options.bp_channel, header_.channel_count) - 1;
  const auto& ecg = header_.channels[ecg_index];
  const double range = ecg.Range();
  const double zero = ZeroOffset(options.zero_adj_percent, range);
  std::vector<float> ecg_values, bp_values;
  // Values stay in channel units here; only Convert scales them by 2048 / range, which is why the
  // axis spans -range to range.
  ReadEcgAndBp(ecg_index, bp_index, kPreviewFrames, [&](double x, double bp) {
    if (options.invert) x = -x;
    ecg_values.push_back(static_cast<float>(zero + options.ecg_gain * x));
    bp_values.push_back(static_cast<float>(bp * options.bp_gain));
  });
  PreviewBuffer preview = BuildPreview(static_cast<int64_t>(ecg_values.size()), header_.RateOf(ecg), 2,
                                       [&](int64_t frame, float& e, float& b) {
                                         e = ecg_values[frame];
                                         b = bp_values[frame];
                                       });
  preview.ecg_axis_min = -range;
  preview.ecg_axis_max = range;
  // The zero offset is already added into each ECG value above.
  preview.zero_offset = 0.0;
  FitBpAxis(preview);
  return preview;
}

std::vector<EventMarker> AcqRecording::ReadMarkers() const {
  std::vector<EventMarker> markers;
  // The marker list starts 4 bytes after the sample data; its count is the low byte of a 32-bit
  // word, so at most 255 markers.
  int64_t pos = header_.data_start + header_.data_bytes + 4;
  if (!file_.Has(pos, 4)) return markers;
  const int count = static_cast<int>(file_.U32(pos) & 0xFF);
  pos += 4;
  // A damaged marker list keeps the markers read before the damage.
  for (int i = 0; i < count; ++i) {
    if (!file_.Has(pos, 12)) break;
    // Each marker has a 12-byte head with the base-tick sample at its start and the text length at
    // byte 10, then the text and one more byte.
    const int32_t sample = file_.I32(pos);
    const int16_t length = file_.I16(pos + 10);
    if (length < 0 || !file_.Has(pos + 12, int64_t{length} + 1)) break;
    std::string text = WithoutNuls(file_.Text(pos + 12, length));
    // Base ticks to ms at the base rate: tick 4 at 2000 Hz gives 2 ms.
    markers.push_back({std::llround(sample * 1000.0 / header_.fs_hz), std::move(text)});
    pos += 12 + length + 1;
  }
  return markers;
}

ConversionResult AcqRecording::Convert(const ImportOptions& options, const WorkFiles& files) const {
  const int ecg_index = EffectiveChannel(options.ecg_channel, header_.channel_count) - 1;
  const int bp_index = EffectiveChannel(options.bp_channel, header_.channel_count) - 1;
  const auto& ecg = header_.channels[ecg_index];
  const auto& bp = header_.channels[bp_index];
  const double range = ecg.Range();
  const double bp_range = bp.Range();
  // A zero or non-finite range gives no finite 2048 / range factor below, so it is refused before
  // anything is written.
  if (!(std::isfinite(range) && range != 0.0) || !(std::isfinite(bp_range) && bp_range != 0.0))
    throw VxError("The channel's volt scale gives an empty range.");
  const int fs = StoreRateOf(header_.RateOf(ecg));
  // Checked before writing, so a cut file fails here instead of giving the shortened data the
  // preview shows.
  if (!file_.Has(header_.data_start, header_.data_bytes))
    throw VxError("The data is shorter than the header declares: " + std::to_string(header_.data_bytes) +
                  " bytes of samples from byte " + std::to_string(header_.data_start) + ", but the file holds " +
                  std::to_string(file_.size()) + " bytes.");

  const double zero = ZeroOffset(options.zero_adj_percent, range);
  // A full range maps onto 2048 store units: a range of 2048 stores one unit per channel unit.
  const double ecg_factor = 2048.0 / range;
  const double bp_factor = 2048.0 / bp_range;
  RawSampleStoreWriter writer(files, {});
  ReadEcgAndBp(ecg_index, bp_index, ecg.sample_count, [&](double x, double w) {
    if (options.invert) x = -x;
    writer.AppendEcg(RoundToSample((zero + options.ecg_gain * x) * ecg_factor));
    writer.AppendBp(RoundToSample(w * bp_factor));
  });
  // ecg_gain is already in the stored ECG values, so its calibration is 1; bp_gain goes only into
  // the BP factor, where bp_range / 2048 undoes bp_factor.
  return FinishConversion(writer, files, fs, header_.equal_lengths ? ReadMarkers() : std::vector<EventMarker>{},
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
    // Codes without a name here are shown as the number.
    default: return std::to_string(version);
  }
}

ProbeOutcome ProbeAcq(const std::filesystem::path& path) {
  // Only the head is read: the version at byte 2 and the channel count at byte 10.
  const auto head = LoadFileHead(path, 12);
  const ByteView view(head);
  // A file shorter than 12 bytes gets the default outcome.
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
  // The sample interval is in ms, so fs_hz = 1000 / interval: 0.5 ms gives 2000 Hz.
  header.sample_interval_ms = file.F64(16);
  if (header.version < kMinVersion || header.version > kMaxVersion || header.channel_count < 1 ||
      header.channel_count > kMaxChannels)
    throw VxError("Not an AcqKnowledge file.");
  if (!(header.sample_interval_ms > 0) || !std::isfinite(header.sample_interval_ms))
    throw VxError("The file gives no valid sample interval.");
  header.fs_hz = 1000.0 / header.sample_interval_ms;

  // Channel headers follow the extended header, each one starting with its own length.
  int64_t pos = header.extended_header_length;
  for (int i = 0; i < header.channel_count; ++i) {
    const int32_t length = file.I32(pos);
    if (length < kChannelHeaderMinBytes) throw VxError("Damaged channel header.");
    file.Require(pos, length);
    AcqChannel channel;
    channel.id = file.I16(pos + 4);
    channel.comment = FilterLabel(file.Text(pos + 6, 40));
    channel.volt_offset = file.F64(pos + 52);
    channel.volt_scale = file.F64(pos + 60);
    channel.units = FilterLabel(file.Text(pos + 68, 20));
    channel.sample_count = file.I32(pos + 88);
    channel.amplitude_scale = file.F64(pos + 92);
    channel.amplitude_offset = file.F64(pos + 100);
    // A divider of 0 or less becomes 1, so every channel moves at least one base tick per sample.
    if (header.version >= kFirstDividerVersion && length >= kDividerOffset + 2)
      channel.divider = std::max<int>(file.I16(pos + kDividerOffset), 1);
    if (channel.sample_count < 0) throw VxError("Damaged channel header.");
    header.channels.push_back(channel);
    pos += length;
  }
  // A block whose own stated length must be at least 4 bytes is skipped as a whole.
  const int16_t foreign_length = file.I16(pos);
  if (foreign_length < 4) throw VxError("Damaged foreign data block.");
  pos += foreign_length;
  // Then 4 bytes per channel, in channel order: sample size in bytes and sample type.
  for (auto& channel : header.channels) {
    channel.sample_bytes = file.I16(pos);
    channel.sample_type = file.I16(pos + 2);
    if (channel.sample_bytes != 2 && channel.sample_bytes != 8) throw VxError("Unknown sample size.");
    // The sum over channels of count times size, used by Convert's length check and to find the
    // markers.
    header.data_bytes += int64_t{channel.sample_count} * channel.sample_bytes;
    pos += 4;
  }
  header.data_start = pos;
  // Equally long: every channel ends within one of its own sample intervals
  // of the longest one.
  int64_t ticks = 0;
  for (const auto& channel : header.channels) ticks = std::max(ticks, channel.Ticks());
  // Convert reads markers only when this holds.
  for (const auto& channel : header.channels)
    header.equal_lengths = header.equal_lengths && ticks - channel.Ticks() < channel.divider;
  return header;
}

std::unique_ptr<Recording> OpenAcq(const std::filesystem::path& path) { return std::make_unique<AcqRecording>(path); }

}  // namespace vx::beatforge
