#pragma once
// The raw sample store: "Temp1.tmp" (ECG) and "Temp6.tmp" (BP) in the program
// folder, one signed 16-bit little-endian word per sample, sample k of both
// files taken at the same instant, no header.
//
// The ECG file of the scaling importers ends in a trailer of four words:
// fs, fs, 11, 111 (fs in Hz). A reader trusts the trailer only when words 3 and
// 4 are exactly 11 and 111; otherwise it keeps the rate the importer set. The
// sample count of a file is its size / 2, trailer included.
//
// BP counts are pressure x 1.024 for the scaling importers; every reader turns
// a count k back into mmHg as 2 x bp_calibration x k x 1000 / 2048.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <vector>

#include "beatforge/store/work_files.h"

namespace vx::beatforge {

inline constexpr int16_t kTrailerMark1 = 11;
inline constexpr int16_t kTrailerMark2 = 111;
inline constexpr size_t kTrailerWords = 4;
// The trailer holds the rate in one signed word.
inline constexpr int kMaxStoreFsHz = 32767;
inline constexpr double kBpCountsPerMmHg = 1.024;

// Factors held while the program runs: 1.0 except for the formats whose
// samples are copied unscaled (and a few with their own BP factor).
struct StoreCalibration {
  double ecg = 1.0;
  double bp = 1.0;
};

// Which files a conversion writes, and which of them end in the trailer.
struct StoreLayout {
  bool write_ecg = true;
  bool write_bp = true;
  bool ecg_trailer = true;
  bool bp_trailer = false;
};

// The rate held in the trailer of `ecg_words`, if the last four words are a
// trailer (fs, fs, 11, 111 with fs >= 1).
std::optional<int> TrailerFs(std::span<const int16_t> ecg_words);

// round(x) to the nearest sample value, ties to even, saturated to the 16-bit
// range (a wrapped sample would turn a tall R wave into a deep trough).
int16_t RoundToSample(double x);

// mmHg of a BP count: 2 x calibration x count x 1000 / 2048.
double BpCountToMmHg(double count, double bp_calibration);

// Samples in a store file of `file_bytes` bytes (the trailer counts as four).
int64_t StoreSampleCount(uint64_t file_bytes);
// The recording length in whole seconds used for the time axes:
// round(bytes / (2 x fs)); 0 when fs is not positive.
int64_t RecordSecondsOf(uint64_t file_bytes, double fs_hz);

// The whole store read back.
struct RawSampleStore {
  std::vector<int16_t> ecg;  // every word of "Temp1.tmp", trailer included
  std::vector<int16_t> bp;   // every word of "Temp6.tmp"
  int fs_hz = 0;             // the trailer's rate, else the importer's
  bool ecg_has_trailer = false;
  StoreCalibration calibration;

  // The ECG samples without the trailer words (when there is a trailer).
  std::span<const int16_t> EcgSignal() const;
  double SamplesPerMs() const { return fs_hz / 1000.0; }
  // `RecordSeconds`: from the size of the ECG file (of the BP file when only
  // that one exists).
  int64_t RecordSeconds() const;
  // BP sample k in mmHg through the BP calibration.
  double BpMmHg(size_t k) const { return BpCountToMmHg(bp[k], calibration.bp); }
};

// One store file as words; throws VxError when it cannot be read. A missing
// file gives an empty vector when `missing_is_empty` is set.
std::vector<int16_t> ReadStoreFile(const std::filesystem::path& path, bool missing_is_empty = false);

// Reads both files. `importer_fs_hz` is kept when the ECG file has no trailer.
RawSampleStore LoadRawSampleStore(const WorkFiles& files, int importer_fs_hz, StoreCalibration calibration = {});

// Writes a new store beside the old one ("Temp1.tmp.part", ...) and moves it
// over the final names only in Commit(); a writer destroyed before Commit()
// removes its partial files, so a failed import leaves the previous store as it
// was. A file the layout does not write is removed at Commit(), so that no
// stale channel of an earlier import stays beside the new one.
class RawSampleStoreWriter {
 public:
  RawSampleStoreWriter(const WorkFiles& files, StoreLayout layout);
  ~RawSampleStoreWriter();
  RawSampleStoreWriter(const RawSampleStoreWriter&) = delete;
  RawSampleStoreWriter& operator=(const RawSampleStoreWriter&) = delete;

  void AppendEcg(int16_t sample) { ecg_.Append(sample); }
  void AppendBp(int16_t sample) { bp_.Append(sample); }
  void AppendEcg(std::span<const int16_t> samples);
  void AppendBp(std::span<const int16_t> samples);
  // Raw bytes copied as they are (the binary formats copy recorded files).
  void AppendEcgBytes(std::span<const uint8_t> bytes) { ecg_.AppendBytes(bytes); }
  void AppendBpBytes(std::span<const uint8_t> bytes) { bp_.AppendBytes(bytes); }

  int64_t EcgSamplesWritten() const { return ecg_.words; }
  int64_t BpSamplesWritten() const { return bp_.words; }

  // Adds the trailers of the layout with `fs_hz` (1..32767), flushes and moves
  // the files over "Temp1.tmp" / "Temp6.tmp". Throws VxError on failure (the
  // partial files are then removed).
  void Commit(int fs_hz);

 private:
  struct Part {
    std::filesystem::path final_path;
    std::filesystem::path part_path;
    std::ofstream stream;
    std::vector<char> buffer;
    int64_t words = 0;
    bool active = false;

    void Open(const std::filesystem::path& final_name);
    void Append(int16_t sample) {
      const uint16_t bits = static_cast<uint16_t>(sample);
      buffer.push_back(static_cast<char>(bits & 0xFF));
      buffer.push_back(static_cast<char>(bits >> 8));
      ++words;
      if (buffer.size() >= kFlushBytes) Flush();
    }
    void AppendBytes(std::span<const uint8_t> bytes);
    void Flush();
    void Discard();
  };
  static constexpr size_t kFlushBytes = 1 << 20;

  WorkFiles files_;
  StoreLayout layout_;
  Part ecg_;
  Part bp_;
  bool committed_ = false;
};

}  // namespace vx::beatforge
