/*
 * Reads and writes the sample store: files of raw 16-bit words for ECG and BP, read as
 * little-endian, where a file may end in a trailer of kTrailerWords words holding the sampling
 * frequency. LoadRawSampleStore reads both files and takes the frequency from a valid ECG trailer,
 * or else from the importer. RawSampleStoreWriter writes each wanted file into a ".part" file
 * beside it; Commit adds the trailers, renames the parts over the final names and removes store
 * files the layout does not write. A writer destroyed before Commit deletes its parts, so the old
 * store stays.
 */
#include "beatforge/store/raw_sample_store.h"

#include <bit>
#include <cmath>
#include <limits>
#include <system_error>

#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {

// The trailer is [fs, fs, mark 1, mark 2], as Commit writes it; a file shorter than the trailer,
// wrong marks or a first word below 1 give no frequency.
std::optional<int> TrailerFs(std::span<const int16_t> ecg_words) {
  if (ecg_words.size() < kTrailerWords) return std::nullopt;
  const auto tail = ecg_words.last(kTrailerWords);
  if (tail[2] != kTrailerMark1 || tail[3] != kTrailerMark2 || tail[0] < 1) return std::nullopt;
  return tail[0];
}

int16_t RoundToSample(double x) {
  // NaN is the only value that differs from itself.
  if (!(x == x)) return 0;  // NaN
  // nearbyint rounds in the current rounding mode, to nearest even by default, so 2.5 gives 2;
  // values beyond the range clamp, so 40000 gives 32767.
  const double rounded = std::nearbyint(x);
  if (rounded >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (rounded <= std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(rounded);
}

// For example, a count of 1024 with a calibration of 1 gives 2 * 1 * 1024 * 1000 / 2048 = 1000.
double BpCountToMmHg(double count, double bp_calibration) { return 2.0 * bp_calibration * count * 1000.0 / 2048.0; }

// A trailing odd byte is dropped: 5 bytes give 2 samples.
int64_t StoreSampleCount(uint64_t file_bytes) { return static_cast<int64_t>(file_bytes / 2); }

int64_t RecordSecondsOf(uint64_t file_bytes, double fs_hz) {
  if (!(fs_hz > 0)) return 0;
  // For example, 1,000,000 bytes at 250 Hz are 500,000 words, which gives 2000 s; a frequency of
  // zero, below zero or NaN gives 0.
  return static_cast<int64_t>(std::llround(static_cast<double>(file_bytes) / (2.0 * fs_hz)));
}

std::span<const int16_t> RawSampleStore::EcgSignal() const {
  std::span<const int16_t> all(ecg);
  // Only the ECG words lose the trailer; BP words are returned by their own member untrimmed.
  return ecg_has_trailer ? all.first(all.size() - kTrailerWords) : all;
}

int64_t RawSampleStore::RecordSeconds() const {
  // The ECG length, any trailer words included, is used; BP decides the length only when there is
  // no ECG.
  const size_t words = ecg.empty() ? bp.size() : ecg.size();
  return RecordSecondsOf(words * 2, fs_hz);
}

std::vector<int16_t> ReadStoreFile(const std::filesystem::path& path, bool missing_is_empty) {
  std::error_code error;
  // With missing_is_empty a store without one of its files loads that signal as empty instead of
  // throwing.
  if (missing_is_empty && !std::filesystem::exists(path, error)) return {};
  std::ifstream stream(path, std::ios::binary);
  if (!stream) throw VxError("Cannot open " + PathToUtf8(path));
  stream.seekg(0, std::ios::end);
  const std::streamoff bytes = stream.tellg();
  stream.seekg(0);
  if (bytes < 0) throw VxError("Cannot read " + PathToUtf8(path));
  // An odd final byte is not read.
  std::vector<int16_t> words(static_cast<size_t>(bytes) / 2);
  stream.read(reinterpret_cast<char*>(words.data()), static_cast<std::streamsize>(words.size() * 2));
  if (!stream) throw VxError("Cannot read " + PathToUtf8(path));
  // The words are stored little-endian, so big-endian hosts swap the two bytes of each.
  if constexpr (std::endian::native == std::endian::big) {
    for (auto& word : words) {
      const auto bits = static_cast<uint16_t>(word);
      word = static_cast<int16_t>(static_cast<uint16_t>((bits >> 8) | (bits << 8)));
    }
  }
  return words;
}

RawSampleStore LoadRawSampleStore(const WorkFiles& files, int importer_fs_hz, StoreCalibration calibration) {
  RawSampleStore store;
  store.ecg = ReadStoreFile(files.EcgStore(), true);
  store.bp = ReadStoreFile(files.BpStore(), true);
  store.calibration = calibration;
  const auto trailer_fs = TrailerFs(store.ecg);
  store.ecg_has_trailer = trailer_fs.has_value();
  // A valid trailer takes precedence over the importer's frequency.
  store.fs_hz = trailer_fs.value_or(importer_fs_hz);
  return store;
}

void RawSampleStoreWriter::Part::Open(const std::filesystem::path& final_name) {
  final_path = final_name;
  // The part file is the final name with ".part" appended, so it lies in the same folder and
  // Commit can replace the final file by rename.
  part_path = final_name;
  part_path += ".part";
  stream.open(part_path, std::ios::binary | std::ios::trunc);
  if (!stream) throw VxError("Cannot create " + PathToUtf8(part_path));
  buffer.reserve(kFlushBytes + 2);
  active = true;
}

void RawSampleStoreWriter::Part::AppendBytes(std::span<const uint8_t> bytes) {
  // Buffered samples are written first so the raw bytes land after them, in order; the word count
  // grows by half the byte count.
  Flush();
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  words += static_cast<int64_t>(bytes.size() / 2);
  if (!stream) throw VxError("Cannot write " + PathToUtf8(part_path));
}

void RawSampleStoreWriter::Part::Flush() {
  if (buffer.empty()) return;
  stream.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  buffer.clear();
  if (!stream) throw VxError("Cannot write " + PathToUtf8(part_path));
}

void RawSampleStoreWriter::Part::Discard() {
  // A part that was never opened, or that was already renamed, is left alone; failure to remove
  // the part file is ignored.
  if (!active) return;
  stream.close();
  std::error_code error;
  std::filesystem::remove(part_path, error);
  active = false;
}

RawSampleStoreWriter::RawSampleStoreWriter(const WorkFiles& files, StoreLayout layout)
    : files_(files), layout_(layout) {
  // When the BP part cannot be opened, the ECG part already made is removed; Discard on a part
  // that never opened does nothing.
  try {
    if (layout_.write_ecg) ecg_.Open(files_.EcgStore());
    if (layout_.write_bp) bp_.Open(files_.BpStore());
  } catch (...) {
    ecg_.Discard();
    bp_.Discard();
    throw;
  }
}

RawSampleStoreWriter::~RawSampleStoreWriter() {
  // Without a Commit the parts are deleted and the final files stay as they were.
  if (committed_) return;
  ecg_.Discard();
  bp_.Discard();
}

void RawSampleStoreWriter::AppendEcg(std::span<const int16_t> samples) {
  for (int16_t sample : samples) ecg_.Append(sample);
}

void RawSampleStoreWriter::AppendBp(std::span<const int16_t> samples) {
  for (int16_t sample : samples) bp_.Append(sample);
}

void RawSampleStoreWriter::Commit(int fs_hz) {
  // A second Commit does nothing.
  if (committed_) return;
  const bool any_trailer = (layout_.write_ecg && layout_.ecg_trailer) || (layout_.write_bp && layout_.bp_trailer);
  // The frequency is stored in a 16-bit word, so it is checked only when some trailer will be
  // written.
  if (any_trailer && (fs_hz < 1 || fs_hz > kMaxStoreFsHz))
    throw VxError("The sampling frequency must be 1 to 32767 Hz.");
  const int16_t trailer[kTrailerWords] = {static_cast<int16_t>(fs_hz), static_cast<int16_t>(fs_hz), kTrailerMark1,
                                          kTrailerMark2};
  auto finish = [&](Part& part, bool with_trailer) {
    if (!part.active) return;
    if (with_trailer)
      for (int16_t word : trailer) part.Append(word);
    part.Flush();
    part.stream.close();
    if (!part.stream) throw VxError("Cannot write " + PathToUtf8(part.part_path));
  };
  // Both parts are written and closed before any rename, so a write failure leaves every final
  // file untouched.
  finish(ecg_, layout_.ecg_trailer);
  finish(bp_, layout_.bp_trailer);
  auto replace = [](Part& part) {
    if (!part.active) return;
    std::error_code error;
    std::filesystem::rename(part.part_path, part.final_path, error);
    if (error) throw VxError("Cannot write " + PathToUtf8(part.final_path) + ": " + error.message());
    part.active = false;
  };
  // The ECG file is renamed first. When the BP rename then fails, the new ECG file is removed too,
  // which leaves the store without any ECG file, since the rename has already replaced the old
  // one.
  replace(ecg_);
  try {
    replace(bp_);
  } catch (...) {
    // Never leave a new ECG file beside an old BP file.
    std::error_code ignored;
    std::filesystem::remove(ecg_.final_path, ignored);
    bp_.Discard();
    throw;
  }
  // committed_ is set before the cleanup so the destructor no longer discards. Removing the files
  // the layout does not write stops, for example, a recording without BP from keeping the BP file
  // of an earlier one.
  committed_ = true;
  std::error_code ignored;
  if (!layout_.write_ecg) std::filesystem::remove(files_.EcgStore(), ignored);
  if (!layout_.write_bp) std::filesystem::remove(files_.BpStore(), ignored);
}

}  // namespace vx::beatforge
