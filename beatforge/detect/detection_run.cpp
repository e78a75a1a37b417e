#include "beatforge/detect/detection_run.h"

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/legacy_block_format.h"
#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

std::vector<std::string> ReadWorkFile(const std::filesystem::path& path) {
  auto lines = ReadTextLines(path);
  if (!lines) throw VxError("Cannot read file " + PathToUtf8(path));
  return std::move(*lines);
}

}  // namespace

RPeakRun Data2RR(const WorkFiles& files, const std::filesystem::path& rr_work_path, int importer_fs_hz,
                 const RWaveSettings& settings, const EcgConditioning& conditioning,
                 const DetectorBlockObserver& observer) {
  ConvertLegacyBlockFile(files.EcgStore());
  const std::vector<int16_t> words = ReadStoreFile(files.EcgStore());
  const auto trailer_fs = TrailerFs(words);
  std::span<const int16_t> ecg(words);
  if (trailer_fs) ecg = ecg.first(ecg.size() - kTrailerWords);

  RPeakRun run;
  run.fs_hz = trailer_fs.value_or(importer_fs_hz);
  if (run.fs_hz <= 0) throw VxError("Invalid sampling frequency");
  const auto lines = DetectRRWorkLines(ecg, run.fs_hz, settings, conditioning, observer);
  WriteTextLines(rr_work_path, lines);
  run.lines = lines.size();
  run.list = FileNalozi(rr_work_path);
  return run;
}

RRList FileNalozi(const std::filesystem::path& rr_work_path) { return RRListFromLines(ReadWorkFile(rr_work_path)); }

PressureStageOutput DATA2BPD(const WorkFiles& files, const RRList& list, double fs_hz,
                             const PressureSettings& settings) {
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
    series.RPeakTime.push_back(beat.time_ms / 1000.0);
    series.BeatSBP.push_back(beat.sbp);
    series.BeatDBP.push_back(beat.dbp);
  }
  return series;
}

}  // namespace vx::beatforge
