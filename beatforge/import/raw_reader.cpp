/*
 * Reads headerless recordings of interleaved 16-bit words whose layout is typed into the window:
 * channel count, offset in words and the ECG and BP channels. Layout checks these options against
 * the file on every FileInfo, Preview and Convert call and gives the data start and the
 * whole-frame count; Word reads one sample from that layout. Convert copies the ECG and BP words
 * unscaled into the store with a BP trailer and passes the gains to FinishConversion.
 */
#include "beatforge/import/raw_reader.h"

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/number_format.h"

namespace vx::beatforge {
namespace {

// The layout the window's numbers describe, checked against the file.
struct RawLayout {
  int channels = 0;
  // Byte position of the first frame: the offset option counts words.
  int64_t data_start = 0;
  // Whole frames between the data start and the end of the file.
  int64_t frames = 0;
  int ecg = 0;  // 0-based
  int bp = 0;
};

class RawRecording : public FileRecording {
 public:
  using FileRecording::FileRecording;

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    const RawLayout layout = Layout(options);
    return {
        {"Created (date)", {FileDateText(path_)}},
        {"Created (time)", {FileTimeText(path_)}},
        {"File Size", {std::to_string(file_.size()) + " bytes"}},
        {"No. of channels", {std::to_string(layout.channels)}},
        {"Number of Samples", {std::to_string(layout.frames)}},
        {"Duration (h:m:s)",
         {FormatDuration(options.sampling_rate_hz > 0 ? layout.frames / options.sampling_rate_hz : 0)}},
    };
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const RawLayout layout = Layout(options);
    PreviewBuffer preview =
        BuildPreview(layout.frames, options.sampling_rate_hz, 1, [&](int64_t f, float& e, float& b) {
          e = static_cast<float>(Word(layout, f, layout.ecg) * options.ecg_gain);
          b = static_cast<float>(Word(layout, f, layout.bp) * options.bp_gain);
        });
    // The ECG axis spans the full 16-bit range times the gain.
    preview.ecg_axis_min = -32768.0 * options.ecg_gain;
    preview.ecg_axis_max = 32767.0 * options.ecg_gain;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const RawLayout layout = Layout(options);
    const int fs = StoreRateOf(options.sampling_rate_hz);
    // Unlike the multichannel split, this store gets a BP trailer.
    RawSampleStoreWriter writer(files, {.bp_trailer = true});
    for (int64_t f = 0; f < layout.frames; ++f) {
      // Progress is the byte position of the frame being copied.
      Passed(layout.data_start + f * layout.channels * 2);
      writer.AppendEcg(Word(layout, f, layout.ecg));
      writer.AppendBp(Word(layout, f, layout.bp));
    }
    return FinishConversion(writer, files, fs, {}, {options.ecg_gain, options.bp_gain});
  }

 private:
  RawLayout Layout(const ImportOptions& options) const {
    RawLayout layout;
    layout.channels = options.channel_count;
    if (layout.channels < 1 || layout.channels > kMaxRawChannels)
      throw VxError("Invalid NUMBER OF CHANNELS entry!\r\n(NUMBER OF CHANNELS must be in the range of 1 to 64)");
    // A negative offset is refused before it is used for the data start.
    if (options.offset < 0) throw VxError("Invalid OFFSET entry!\r\n(OFFSET must be in the range of 0 to 2147483647)");
    layout.ecg = EffectiveChannel(options.ecg_channel, layout.channels) - 1;
    layout.bp = EffectiveChannel(options.bp_channel, layout.channels) - 1;
    // Equal ECG and BP channels are refused here, so FileInfo and Preview throw too.
    RequireDistinctChannels(layout.ecg, layout.bp, kSameChannel);
    // An offset of 100 words starts the data at byte 200.
    layout.data_start = int64_t{options.offset} * 2;
    const int64_t room = static_cast<int64_t>(file_.size()) - layout.data_start;
    // A 1000-byte file with offset 100 and 3 channels leaves 800 bytes, 133 frames of 6 bytes; the
    // last 2 bytes are ignored, and an offset past the end gives 0 frames.
    layout.frames = room > 0 ? room / (2 * int64_t{layout.channels}) : 0;
    return layout;
  }
  int16_t Word(const RawLayout& layout, int64_t frame, int channel) const {
    return file_.I16At(layout.data_start + (frame * layout.channels + channel) * 2);
  }
};

}  // namespace

// Any regular file passes; the layout is checked only when the options are applied.
ProbeOutcome ProbeRaw(const std::filesystem::path& path) {
  std::error_code error;
  return {std::filesystem::is_regular_file(path, error), {}};
}

std::unique_ptr<Recording> OpenRaw(const std::filesystem::path& path) { return std::make_unique<RawRecording>(path); }

}  // namespace vx::beatforge
