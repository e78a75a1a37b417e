/*
 * Reads ".CHx" recordings whose extension digit gives the channel count and whose body is
 * interleaved 16-bit words. The constructor fixes the channel count and builds the summary;
 * Preview and Convert both read words through the same divide-by-16 rule, Preview sampling frames
 * while Convert walks every word. Convert splits the file block by block into one file per channel
 * and, in the same pass, hands the ECG and BP channel bytes to the store writer, reporting
 * progress per block; the channel files are closed only after the last block, then the store is
 * finished with the gains.
 */
#include "beatforge/import/multichannel_reader.h"

#include "beatforge/import/binary_common.h"
#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "beatforge/import/import_messages.h"
#include "beatforge/store/source_identity.h"
#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// Words per read block of the split; divisible by every channel count 1..8,
// so frames never straddle blocks.
constexpr int64_t kSplitBlockWords = 5040;

class MultichannelRecording : public FileRecording {
 public:
  explicit MultichannelRecording(const std::filesystem::path& path)
      : FileRecording(path), channels_(MultichannelCount(path)) {
    // An extension without a channel digit is refused with the example window and no extra reason.
    if (channels_ < 1) throw ExampleWindowRefusal({});
    summary_.channel_count = channels_;
    // Channels are named by their 1-based number and all share the same whole-frame count.
    for (int i = 1; i <= channels_; ++i)
      summary_.channels.push_back({std::to_string(i), "Channel " + std::to_string(i), {}, Frames()});
  }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    // An empty work folder is passed, so a channel without its own folder is shown by its file
    // name alone.
    auto rows = BinaryInfoRows(path_, file_.size(), channels_, options);
    for (int i = 1; i <= channels_; ++i)
      rows.push_back(
          {"Channel " + std::to_string(i) + "  ->  ", {PathToUtf8(MultichannelChannelFile(path_, options, i, {}))}});
    return rows;
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    // Channel choices are turned into 0-based indexes within channels_.
    const int ecg = EffectiveChannel(options.ecg_channel, channels_) - 1;
    const int bp = EffectiveChannel(options.bp_channel, channels_) - 1;
    PreviewBuffer preview = BuildPreview(Frames(), options.sampling_rate_hz, 1, [&](int64_t f, float& e, float& b) {
      const int split = Split(f, ecg);
      // Inversion applies after the division: a word of -100 gives -6, shown as 6.
      e = static_cast<float>((options.invert ? -split : split) * options.ecg_gain);
      b = static_cast<float>(Split(f, bp) * options.bp_gain);
    });
    // Any 16-bit word divided by 16 lies in -2048..2047, so the ECG axis spans that range times
    // the gain.
    preview.ecg_axis_min = -2048.0 * options.ecg_gain;
    preview.ecg_axis_max = 2048.0 * options.ecg_gain;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const int ecg = EffectiveChannel(options.ecg_channel, channels_) - 1;
    const int bp = EffectiveChannel(options.bp_channel, channels_) - 1;
    // Equal ECG and BP channels are refused before any channel file is opened.
    RequireDistinctChannels(ecg, bp, kSameChannel);
    RequireBinaryRate(options.sampling_rate_hz);
    // Split every channel into its own file, block by block; a short last
    // frame still gives its words to their channels.
    const int64_t words = static_cast<int64_t>(file_.size() / 2);
    std::vector<std::unique_ptr<TextFileWriter>> channel_files;  // bytes as they are, replaced whole at Close()
    channel_files.reserve(static_cast<size_t>(channels_));
    for (int i = 0; i < channels_; ++i)
      channel_files.push_back(
          std::make_unique<TextFileWriter>(MultichannelChannelFile(path_, options, i + 1, files.program_dir)));
    RawSampleStoreWriter writer(files, {.ecg_trailer = false});
    std::vector<std::vector<uint8_t>> channel_bytes(channels_);
    // Blocks start at multiples of 5040 words, so every block begins with channel 1's word.
    for (int64_t block = 0; block < words; block += kSplitBlockWords) {
      const int64_t end = std::min(words, block + kSplitBlockWords);
      for (auto& bytes : channel_bytes) bytes.clear();
      for (int64_t w = block; w < end; ++w) {
        const int channel = static_cast<int>(w % channels_);
        // Integer division truncates toward zero: -17 gives -1, not -2.
        int value = file_.I16At(w * 2) / 16;
        if (channel == ecg && options.invert) value = -value;
        // The value is written as a two's-complement word, low byte first.
        const auto bits = static_cast<uint16_t>(static_cast<int16_t>(value));
        channel_bytes[channel].push_back(static_cast<uint8_t>(bits & 0xFF));
        channel_bytes[channel].push_back(static_cast<uint8_t>(bits >> 8));
      }
      for (int i = 0; i < channels_; ++i)
        channel_files[i]->Write(
            std::string_view(reinterpret_cast<const char*>(channel_bytes[i].data()), channel_bytes[i].size()));
      // The store gets the same unscaled bytes as the channel files; the gains only go to
      // FinishConversion.
      writer.AppendEcgBytes(channel_bytes[ecg]);
      writer.AppendBpBytes(channel_bytes[bp]);
      // Progress is given in bytes of the source read so far.
      Passed(end * 2);
    }
    for (auto& file : channel_files) file->Close();

    return FinishConversion(writer, files, static_cast<int>(options.sampling_rate_hz), {},
                            {options.ecg_gain, options.bp_gain});
  }

 private:
  // Counts whole frames only; the words of a short last frame are left out.
  int64_t Frames() const { return static_cast<int64_t>(file_.size() / 2) / channels_; }
  int Split(int64_t frame, int channel) const { return file_.I16At((frame * channels_ + channel) * 2) / 16; }
  int channels_;
};

}  // namespace

// ".CH3" gives 3, while ".CH9" or a bare "." gives 0; the extension includes its dot, so fewer
// than two characters leave no digit to read.
int MultichannelCount(const std::filesystem::path& path) {
  const std::string extension = PathToUtf8(path.extension());
  if (extension.size() < 2) return 0;
  const char last = extension.back();
  return last >= '1' && last <= '8' ? last - '0' : 0;
}

std::filesystem::path MultichannelChannelFile(const std::filesystem::path& source, const ImportOptions& options,
                                              int channel, const std::filesystem::path& work_dir) {
  // The channel number is 1-based, so its folder and extension sit at index channel - 1; an empty
  // extension becomes "ch" plus the number, such as "ch2".
  const std::string& folder = options.channel_dirs[channel - 1];
  std::string extension = options.channel_exts[channel - 1];
  if (extension.empty()) extension = "ch" + std::to_string(channel);
  const std::filesystem::path dir = folder.empty() ? work_dir : PathFromUtf8(folder);
  return dir / PathFromUtf8(SourceBaseName(source) + extension);
}

ProbeOutcome ProbeMultichannel(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // The file is accepted only when its size can be read, reaches the binary minimum and its
  // extension names a channel count.
  return {!error && size >= kMinBinaryFileBytes && MultichannelCount(path) > 0, {}};
}

std::unique_ptr<Recording> OpenMultichannel(const std::filesystem::path& path) {
  return std::make_unique<MultichannelRecording>(path);
}

}  // namespace vx::beatforge
