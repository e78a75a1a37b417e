/*
 * Reads DSI Ponemah raw recordings. ProbeDsi accepts a file when its first uint32 matches one of
 * three signatures. ParseDsiHeader walks the channel count and the length-prefixed names to find
 * where the interleaved int16 frames begin. DsiRecording then serves file info, a preview and a
 * conversion from that header, reading samples from file_ through Sample. ECG gets inversion, the
 * ECG gain and a zero offset measured against 2048, while BP gets the BP gain. The sampling rate
 * always comes from the options, because the header holds none.
 */
#include "beatforge/import/dsi_reader.h"

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/number_format.h"

namespace vx::beatforge {
namespace {

constexpr uint32_t kSignatureCountAt193 = 0xAA5555A5;
constexpr uint32_t kSignatureCountAt201 = 0xAA5555AA;
constexpr uint32_t kSignatureEightChannels = 0x51AAAA55;
constexpr int kMaxChannels = 64;
constexpr double kEcgHalfSpan = 2048.0;

class DsiRecording : public FileRecording {
 public:
  // header_ can be parsed from file_ here because the FileRecording base is constructed before any
  // member. ParseDsiHeader throws VxError for an unknown signature or a bad channel count, so
  // construction fails on such a file.
  DsiRecording(const std::filesystem::path& path) : FileRecording(path), header_(ParseDsiHeader(file_)) {
    summary_.channel_count = header_.channel_count;
    // Each channel's summary repeats the stored name in both name slots, leaves the units empty
    // and carries the full frame count.
    for (const auto& name : header_.channel_names) summary_.channels.push_back({name, name, {}, header_.frames});
  }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    return {
        {"Created (date)", {FileDateText(path_)}},
        {"Created (time)", {FileTimeText(path_)}},
        {"Number of Channels", {std::to_string(header_.channel_count)}},
        {"Number of Samples", {std::to_string(header_.frames)}},
        {"Sampling Frequency", {FloatToStr(options.sampling_rate_hz) + " Hz"}},
        {"Duration (h:m:s)",
         {FormatDuration(options.sampling_rate_hz > 0 ? header_.frames / options.sampling_rate_hz : 0)}},
        {"Channel Name",
         {header_.channel_names[Index(options.ecg_channel)], header_.channel_names[Index(options.bp_channel)]}},
    };
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const int ecg = Index(options.ecg_channel), bp = Index(options.bp_channel);
    const double zero = ZeroOffset(options.zero_adj_percent, kEcgHalfSpan);
    PreviewBuffer preview =
        BuildPreview(header_.frames, options.sampling_rate_hz, 1, [&](int64_t f, float& e, float& b) {
          double x = Sample(f, ecg);
          if (options.invert) x = -x;
          e = static_cast<float>(x * options.ecg_gain + zero);
          b = static_cast<float>(Sample(f, bp) * options.bp_gain);
        });
    preview.ecg_axis_min = -kEcgHalfSpan;
    preview.ecg_axis_max = kEcgHalfSpan;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const int ecg = Index(options.ecg_channel), bp = Index(options.bp_channel);
    const int fs = StoreRateOf(options.sampling_rate_hz);
    const double zero = ZeroOffset(options.zero_adj_percent, kEcgHalfSpan);
    RawSampleStoreWriter writer(files, {});
    for (int64_t f = 0; f < header_.frames; ++f) {
      // Reports the byte where frame f starts. A frame is channel_count int16 values, so with 8
      // channels frame 10 starts 160 bytes after data_start.
      Passed(header_.data_start + f * header_.channel_count * 2);
      double x = Sample(f, ecg);
      // Inversion is applied to the raw count before the gain, so the zero offset is added after
      // mirroring and is never mirrored itself.
      if (options.invert) x = -x;
      writer.AppendEcg(RoundToSample(x * options.ecg_gain + zero));
      // The factor kBpCountsPerMmHg (1.024 per the header comment) makes the BP gain read as mmHg
      // per recorded count.
      writer.AppendBp(RoundToSample(Sample(f, bp) * options.bp_gain * kBpCountsPerMmHg));
    }
    return FinishConversion(writer, files, fs);
  }

 private:
  // Turns the window's 1-based channel number, as adjusted by EffectiveChannel, into the 0-based
  // index that Sample and channel_names use.
  int Index(int number) const { return EffectiveChannel(number, header_.channel_count) - 1; }
  double Sample(int64_t frame, int channel) const {
    // The offset of channel c in frame f is data_start + (f x channels + c) x 2. For example,
    // frame 3, channel 2 of 4 lies 28 bytes after data_start.
    return file_.I16At(header_.data_start + (frame * header_.channel_count + channel) * 2);
  }
  DsiHeader header_;
};

}  // namespace

ProbeOutcome ProbeDsi(const std::filesystem::path& path) {
  const auto head = LoadFileHead(path, 4);
  const ByteView view(head);
  // A file shorter than four bytes cannot hold a signature and gets the default outcome.
  if (!view.Has(0, 4)) return {};
  const uint32_t signature = view.U32(0);
  return {
      signature == kSignatureCountAt193 || signature == kSignatureCountAt201 || signature == kSignatureEightChannels,
      {}};
}

DsiHeader ParseDsiHeader(const ByteView& file) {
  DsiHeader header;
  header.signature = file.U32(0);
  int64_t pos = 0;
  if (header.signature == kSignatureCountAt193 || header.signature == kSignatureCountAt201) {
    // The two count-carrying signatures differ only in where the int16 count sits, and the first
    // name length byte follows that count directly.
    const int64_t at = header.signature == kSignatureCountAt193 ? 193 : 201;
    header.channel_count = file.I16(at);
    pos = at + 2;
  } else if (header.signature == kSignatureEightChannels) {
    header.channel_count = 8;
    pos = 193;
  } else {
    throw VxError("Not a DSI Ponemah file.");
  }
  // The count is checked against 1..64 before the name loop relies on it.
  if (header.channel_count < 1 || header.channel_count > kMaxChannels) throw VxError("Invalid number of channels.");
  for (int i = 0; i < header.channel_count; ++i) {
    // Each name is a length byte followed by that many bytes, with NULs removed from the text.
    const int length = file.U8(pos);
    header.channel_names.push_back(WithoutNuls(file.Text(pos + 1, length)));
    pos += 1 + length;
  }
  header.data_start = pos;
  // Only whole frames are counted. For example, 1000 data bytes with 3 channels give 166 frames,
  // and the 4 bytes left over are ignored.
  header.frames = static_cast<int64_t>(file.size() - pos) / (int64_t{header.channel_count} * 2);
  return header;
}

std::unique_ptr<Recording> OpenDsi(const std::filesystem::path& path) { return std::make_unique<DsiRecording>(path); }

}  // namespace vx::beatforge
