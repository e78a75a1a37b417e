/*
 * Runs the detection stages on the work files. Data2RR streams the ECG store through an RRWorkScan
 * in chunks, writes the RR work file and reloads the RR list from it. DATA2BPD reads the whole BP
 * store, runs the pressure stage and writes its four outputs. FileNaloziBP reads the BRH file back
 * for display. DATA2BPD needs the RR list and rate that Data2RR produces.
 */
#include "beatforge/detect/detection_run.h"

#include <bit>
#include <fstream>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/legacy_block_format.h"
#include "beatforge/detect/r_peak_detector.h"
#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// An unreadable file throws VxError naming its path rather than giving no lines.
std::vector<std::string> ReadWorkFile(const std::filesystem::path& path) {
  auto lines = ReadTextLines(path);
  if (!lines) throw VxError("Cannot read file " + PathToUtf8(path));
  return std::move(*lines);
}

// Samples read from the ECG store at a time: 1 MB.
constexpr size_t kChunkBlocks = 256;

// Exactly words.size() 16-bit samples are read, and a short read throws. The words are stored
// little-endian, so their bytes are swapped only on a big-endian host.
void ReadWords(std::ifstream& stream, std::vector<int16_t>& words) {
  stream.read(reinterpret_cast<char*>(words.data()), static_cast<std::streamsize>(2 * words.size()));
  if (!stream) throw VxError("Cannot read the ECG samples");
  if constexpr (std::endian::native == std::endian::big)
    for (auto& word : words) {
      const auto bits = static_cast<uint16_t>(word);
      word = static_cast<int16_t>(static_cast<uint16_t>((bits >> 8) | (bits << 8)));
    }
}

}  // namespace

RPeakRun Data2RR(const WorkFiles& files, const std::filesystem::path& rr_work_path, int importer_fs_hz,
                 const RWaveSettings& settings, const EcgConditioning& conditioning,
                 const DetectorBlockObserver& observer) {
  // The conversion runs before the store is opened, so all reads below see the file as it is after
  // it.
  ConvertLegacyBlockFile(files.EcgStore());
  std::ifstream ecg(files.EcgStore(), std::ios::binary);
  if (!ecg) throw VxError("Cannot read file " + PathToUtf8(files.EcgStore()));
  ecg.seekg(0, std::ios::end);
  // The word count is the byte size halved, so an odd last byte is ignored.
  const auto words = static_cast<size_t>(ecg.tellg()) / 2;

  // The trailer words are not ECG: a reader that scanned them could find a
  // beat in them at the very end.
  std::vector<int16_t> chunk(std::min(words, kTrailerWords));
  // The last min(words, kTrailerWords) words are read; a file shorter than a trailer is read
  // whole.
  ecg.seekg(static_cast<std::streamoff>(2 * (words - chunk.size())));
  ReadWords(ecg, chunk);
  const auto trailer_fs = TrailerFs(chunk);
  // The trailer words are removed only when TrailerFs finds a rate; otherwise every word counts as
  // ECG.
  const size_t signal_words = trailer_fs ? words - kTrailerWords : words;

  RPeakRun run;
  // The rate comes from the trailer if there is one; the test passes 1000 and gets the trailer's
  // 500.
  run.fs_hz = trailer_fs.value_or(importer_fs_hz);
  if (run.fs_hz <= 0) throw VxError("Invalid sampling frequency");
  RRWorkScan scan(run.fs_hz, settings, conditioning, observer);
  ecg.seekg(0);
  // Only whole 2048-sample blocks are scanned: 2044 ECG samples give 0 blocks and an empty RR
  // file.
  const size_t whole = signal_words / kDetectorBlockSamples * kDetectorBlockSamples;
  // Each read takes at most 256 blocks, and the last one only the blocks that remain. Every Feed
  // therefore gets whole blocks, and the stream stays on block boundaries.
  for (size_t at = 0; at < whole; at += kChunkBlocks * kDetectorBlockSamples) {
    chunk.resize(std::min(kChunkBlocks * kDetectorBlockSamples, whole - at));
    ReadWords(ecg, chunk);
    scan.Feed(chunk);
  }
  // Finish settles the QRS detector's pending beat before the lines are written.
  scan.Finish();
  WriteTextLines(rr_work_path, scan.Lines());
  run.lines = scan.Lines().size();
  // The list is reloaded from the file just written, so it equals what a later FileNalozi returns.
  run.list = FileNalozi(rr_work_path);
  return run;
}

RRList FileNalozi(const std::filesystem::path& rr_work_path) { return RRListFromLines(ReadWorkFile(rr_work_path)); }

PressureStageOutput DATA2BPD(const WorkFiles& files, const RRList& list, double fs_hz,
                             const PressureSettings& settings) {
  // The negated comparison also rejects NaN.
  if (!(fs_hz > 0)) throw VxError("Invalid sampling frequency");
  // The store's existence is checked first so that the error names the BP store file.
  if (!std::filesystem::exists(files.BpStore())) throw VxError("Cannot read file " + PathToUtf8(files.BpStore()));
  const std::vector<int16_t> bp = ReadStoreFile(files.BpStore());
  auto out = RunPressureStage(bp, list, fs_hz, settings);
  WriteTextLines(files.RrWork(), out.rr_work);
  WriteTextLines(files.BeatWork4(), out.raw_beats);
  WriteTextLines(files.BeatWork5(), out.corrected_beats);
  WriteTextLines(files.BrhWork(), out.brh);
  return out;
}

BeatPressureSeries FileNaloziBP(const std::filesystem::path& brh_work_path) {
  BeatPressureSeries series;
  for (const auto& beat : ParseBeatLines(ReadWorkFile(brh_work_path))) {
    // ms become s; the MBP column is not kept.
    series.RPeakTime.push_back(beat.time_ms / 1000.0);
    series.BeatSBP.push_back(beat.sbp);
    series.BeatDBP.push_back(beat.dbp);
  }
  return series;
}

}  // namespace vx::beatforge
