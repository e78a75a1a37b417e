/*
 * Reads SON recordings. ParseSonHeader checks the signature text, reads the file header and keeps
 * only channel headers of kind 1 as waveforms, working out each one's rate. SonRecording parses
 * once when it is built, then serves the summary, File Info, preview and conversion, picking the
 * ECG and BP waveforms by their position in that list. Every sample read goes through WalkChain,
 * which follows a channel's linked blocks and hands each block's int16 samples to a callback.
 * Counts are scaled as count times scale times 10/65535 plus offset. The ECG is then mapped onto
 * 4096 steps of the channel's range, while the BP is stored in its units directly.
 */
#include "beatforge/import/son_reader.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_set>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/number_format.h"

namespace vx::beatforge {
namespace {

constexpr int kChannelHeaderStart = 512;
constexpr int kChannelHeaderBytes = 140;
constexpr int kBlockHeaderBytes = 20;
// Full-scale count 32767 gives about 5.0, so full scale spans offset plus or minus 5 times scale,
// the same span that Range and the axes use.
constexpr double kCountsToUnits = 10.0 / 65535.0;

// Walks a channel's block chain from its first block. Every block is checked
// against the file size, and a block met twice ends the walk with an error,
// so a damaged chain can neither read outside the file nor loop. `visit` gets
// each block's samples and returns false to stop early.
void WalkChain(const ByteView& file, const SonChannel& channel,
               const std::function<bool(const ByteView&, int64_t first, int count)>& visit) {
  std::unordered_set<int64_t> seen;
  int64_t pos = channel.first_block;
  while (pos != -1) {
    // A block must start at or after the channel-header area, and its 20-byte header must lie
    // inside the file before any field is read.
    if (pos < kChannelHeaderStart || !file.Has(pos, kBlockHeaderBytes))
      throw VxError(ReadBeyondEnd(pos, kBlockHeaderBytes, file.size()));
    if (!seen.insert(pos).second) throw VxError("The channel's block chain loops.");
    // The block header holds the sample count at byte 18 and the next block's position at byte 4;
    // a next position of -1 ends the chain.
    const int16_t count = file.I16(pos + 18);
    if (count < 0) throw VxError("Damaged data block.");
    // All samples of the block, two bytes each, must fit in the file before the callback sees
    // them.
    file.Require(pos + kBlockHeaderBytes, int64_t{count} * 2);
    if (!visit(file, pos + kBlockHeaderBytes, count)) return;
    pos = file.I32(pos + 4);
  }
}

class SonRecording : public FileRecording {
 public:
  // front() needs at least one waveform, which ParseSonHeader ensures by throwing otherwise. The
  // summary rate is the first waveform's rate, while each channel also keeps its own.
  explicit SonRecording(const std::filesystem::path& path) : FileRecording(path), header_(ParseSonHeader(file_)) {
    summary_.channel_count = static_cast<int>(header_.waveforms.size());
    summary_.fs_hz = header_.waveforms.front().rate_hz;
    for (const auto& channel : header_.waveforms)
      summary_.channels.push_back({std::to_string(channel.physical_channel), channel.title, channel.units,
                                   SampleCount(channel), channel.rate_hz});
  }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    const auto& ecg = Channel(options.ecg_channel);
    const auto& bp = Channel(options.bp_channel);
    auto both = [&](auto field) { return std::vector<std::string>{field(ecg), field(bp)}; };
    return {
        {"Creator", {header_.creator}},
        {"Recorded", {header_.recorded}},
        {"Comment", {header_.comment}},
        {"Number of Channels", {std::to_string(header_.waveforms.size())}},
        {"Title:", both([](const SonChannel& c) { return c.title; })},
        {"Comment:", both([](const SonChannel& c) { return c.comment; })},
        {"Data Type:", both([](const SonChannel&) { return std::string("Waveform"); })},
        {"Sampling rate:", both([](const SonChannel& c) { return FormatFixed(c.rate_hz, 3) + " Hz"; })},
        {"Units:", both([](const SonChannel& c) { return c.units; })},
        {"Scale:", both([](const SonChannel& c) { return FloatText(c.scale); })},
        {"Offset:", both([](const SonChannel& c) { return FloatText(c.offset); })},
        {"Range:", both([](const SonChannel& c) {
           // The range shown is offset plus or minus 5 times scale.
           return FloatText(c.offset - 5.0f * c.scale) + " .. " + FloatText(c.offset + 5.0f * c.scale);
         })},
    };
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const auto& ecg = Channel(options.ecg_channel);
    const auto& bp = Channel(options.bp_channel);
    const auto ecg_values = FirstSamples(ecg);
    const auto bp_values = FirstSamples(bp);
    const double zero = ZeroOffset(options.zero_adj_percent, ecg.Range());
    // The preview spans the shorter of the two sample lists, at most kPreviewFrames, at the ECG
    // channel's rate.
    const auto frames = static_cast<int64_t>(std::min(ecg_values.size(), bp_values.size()));
    PreviewBuffer preview = BuildPreview(frames, ecg.rate_hz, 1, [&](int64_t f, float& e, float& b) {
      const double x = options.invert ? -ecg_values[f] : ecg_values[f];
      // Gain applies before scale, and only the ECG is inverted and shifted by the zero line.
      e = static_cast<float>(options.ecg_gain * x * ecg.scale * kCountsToUnits + ecg.offset + zero);
      b = static_cast<float>(bp_values[f] * options.bp_gain * bp.scale * kCountsToUnits + bp.offset);
    });
    // The ECG axis is fixed to the channel's full span rather than fitted; only the BP axis is
    // fitted to the data.
    preview.ecg_axis_min = ecg.offset - 5.0 * ecg.scale;
    preview.ecg_axis_max = ecg.offset + 5.0 * ecg.scale;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    const auto& ecg = Channel(options.ecg_channel);
    const auto& bp = Channel(options.bp_channel);
    const double range = ecg.Range();
    // The negated test also rejects NaN. Scale 0 with offset 0 gives range 0 and is refused before
    // any store file is written.
    if (!(range > 0) || !std::isfinite(range)) throw VxError("The channel's scale gives an empty range.");
    const int fs = StoreRateOf(ecg.rate_hz);
    const double zero = ZeroOffset(options.zero_adj_percent, range);
    const double ecg_factor = options.ecg_gain * ecg.scale * kCountsToUnits;
    const double bp_factor = options.bp_gain * bp.scale * kCountsToUnits;
    RawSampleStoreWriter writer(files, {});
    WalkChain(file_, ecg, [&](const ByteView& file, int64_t first, int count) {
      for (int i = 0; i < count; ++i) {
        double x = file.I16At(first + 2 * int64_t{i});
        if (options.invert) x = -x;
        // The ECG maps onto 4096 steps per range. With scale 1 and offset 0 the range is 10, so
        // 2.5 units become 1024.
        writer.AppendEcg(RoundToSample((x * ecg_factor + ecg.offset + zero) * 4096.0 / range));
      }
      return true;
    });
    // The BP chain is walked on its own, so its length may differ from the ECG chain.
    WalkChain(file_, bp, [&](const ByteView& file, int64_t first, int count) {
      for (int i = 0; i < count; ++i)
        writer.AppendBp(RoundToSample(file.I16At(first + 2 * int64_t{i}) * bp_factor + bp.offset));
      return true;
    });
    return FinishConversion(writer, files, fs);
  }

 private:
  // The number is a 1-based position among waveform channels, passed through EffectiveChannel
  // first; it is not the physical channel number.
  const SonChannel& Channel(int number) const {
    return header_.waveforms[EffectiveChannel(number, static_cast<int>(header_.waveforms.size())) - 1];
  }
  // The samples of the channel's blocks; those before a damage in the chain
  // when it is damaged (the conversion then says so).
  int64_t SampleCount(const SonChannel& channel) const {
    // A damaged chain yields the samples counted before the damage, and the exception is swallowed
    // so the summary can still be built.
    int64_t count = 0;
    try {
      WalkChain(file_, channel, [&](const ByteView&, int64_t, int samples) {
        count += samples;
        return true;
      });
    } catch (const VxError&) {
    }
    return count;
  }
  std::vector<int16_t> FirstSamples(const SonChannel& channel) const {
    std::vector<int16_t> samples;
    WalkChain(file_, channel, [&](const ByteView& file, int64_t first, int count) {
      // The walk stops once kPreviewFrames samples are gathered, because returning false ends
      // WalkChain early.
      for (int i = 0; i < count && samples.size() < kPreviewFrames; ++i)
        samples.push_back(file.I16At(first + 2 * int64_t{i}));
      return samples.size() < kPreviewFrames;
    });
    return samples;
  }

  SonHeader header_;
};

}  // namespace

// Adds the distances of both span ends from zero: scale 2 with offset 0 gives 10 + 10 = 20, and
// scale 2 with offset 20 gives 30 + 10 = 40.
double SonChannel::Range() const { return std::fabs(5.0 * scale + offset) + std::fabs(offset - 5.0 * scale); }

ProbeOutcome ProbeSon(const std::filesystem::path& path) {
  // Only 12 bytes are read; the file is accepted when bytes 2 to 11 hold the signature text.
  const auto head = LoadFileHead(path, 12);
  const ByteView view(head);
  return {view.Has(2, 10) && view.Text(2, 10) == "(C) CED 87", {}};
}

SonHeader ParseSonHeader(const ByteView& file) {
  SonHeader header;
  if (!file.Has(2, 10) || file.Text(2, 10) != "(C) CED 87") throw VxError("Not a SON file.");
  header.creator = WithoutNuls(file.Text(12, 8));
  header.time_unit_us = file.U16(20);
  header.ticks_per_adc = file.U16(22);
  header.channel_headers = file.I16(30);
  char recorded[64];
  // Day, month, a 16-bit year, then hour, minute and second come from bytes 56, 57, 58, 55, 54 and
  // 53.
  std::snprintf(recorded, sizeof recorded, "%02d.%02d.%04d %02d:%02d:%02d", file.U8(56), file.U8(57), file.U16(58),
                file.U8(55), file.U8(54), file.U8(53));
  header.recorded = recorded;
  header.comment = WithoutNuls(file.LengthText(112, 79));
  if (header.channel_headers < 1) throw VxError("The file holds no channel.");
  for (int i = 0; i < header.channel_headers; ++i) {
    // Header i starts at 512 + 140 i, so header 2 starts at 792, and the whole 140 bytes must be
    // in the file.
    const int64_t base = kChannelHeaderStart + int64_t{i} * kChannelHeaderBytes;
    file.Require(base, kChannelHeaderBytes);
    SonChannel channel;
    channel.kind = file.I16(base + 122);
    // Skipping other kinds means only waveform channels are listed, and channel numbers in the
    // options count only these.
    if (channel.kind != 1) continue;
    channel.header_index = i;
    channel.first_block = file.I32(base + 6);
    channel.last_block = file.I32(base + 10);
    channel.block_count = file.I16(base + 14);
    channel.comment = WithoutNuls(file.LengthText(base + 26, 71));
    channel.physical_channel = file.I16(base + 106);
    channel.title = WithoutNuls(file.LengthText(base + 108, 9));
    channel.ideal_rate = file.F32(base + 118);
    channel.scale = file.F32(base + 124);
    channel.offset = file.F32(base + 128);
    channel.units = WithoutNuls(file.LengthText(base + 132, 5));
    channel.divide = file.I16(base + 138);
    // Each sample takes divide times time unit times ticks per ADC microseconds, so 2000 x 1 x 1
    // gives 1e6/2000 = 500 Hz. A zero product falls back to the ideal rate.
    const double ticks = static_cast<double>(channel.divide) * header.time_unit_us * header.ticks_per_adc;
    channel.rate_hz = ticks != 0 ? 1000000.0 / ticks : channel.ideal_rate;
    header.waveforms.push_back(channel);
  }
  // A file whose headers are all non-waveform kinds is refused here.
  if (header.waveforms.empty()) throw VxError("The file holds no waveform channel.");
  return header;
}

std::unique_ptr<Recording> OpenSon(const std::filesystem::path& path) { return std::make_unique<SonRecording>(path); }

}  // namespace vx::beatforge
