#pragma once
// The detection stages over the work files in the program folder: the ECG
// store "Temp1.tmp" to the RR work file "Temp2.tmp", and the BP store
// "Temp6.tmp" with the RR list to "Temp2.tmp" (rewritten), "Temp4.tmp",
// "Temp5.tmp" and "Temp3.tmp". I/O failures throw VxError.
#include <filesystem>
#include <string_view>

#include "beatforge/detect/detection_stages.h"
#include "beatforge/store/raw_sample_store.h"
#include "beatforge/store/work_files.h"

namespace vx::beatforge {

// Shown when a detection finds no R peak: the usual cause on a human
// recording is an inverted lead.
inline constexpr std::string_view kNoRPeaksMessage =
    "No R peaks were detected. The ECG lead may be inverted: turn on the \"invert\" option (--invert) and "
    "import again, or choose the QRS detector (--detector qrs), which takes either polarity.";

struct RPeakRun {
  int fs_hz = 0;     // the trailer's rate, else the importer's
  RRList list;       // loaded back from the RR work file
  size_t lines = 0;  // lines of the RR work file (beats detected)
};

// R-peak detection: converts a legacy block file first, scans the ECG samples
// (the trailer words are not ECG and are left out), writes `rr_work_path` and
// loads the RR list from it.
RPeakRun Data2RR(const WorkFiles& files, const std::filesystem::path& rr_work_path, int importer_fs_hz,
                 const RWaveSettings& settings, const EcgConditioning& conditioning,
                 const DetectorBlockObserver& observer = {});

// The RR list of an RR work file (lines with RR 0 left out).
RRList FileNalozi(const std::filesystem::path& rr_work_path);

// Pressure detection: rewrites the RR work file from `list`, detects the
// pressures in the BP store and writes the three beat work files. Throws
// VxError when the BP store is missing.
PressureStageOutput DATA2BPD(const WorkFiles& files, const RRList& list, double fs_hz,
                             const PressureSettings& settings);

// Beat times and pressures for display, from the BRH work file (columns 1, 3, 5).
struct BeatPressureSeries {
  std::vector<double> RPeakTime;  // s
  std::vector<float> BeatSBP, BeatDBP;
};
BeatPressureSeries FileNaloziBP(const std::filesystem::path& brh_work_path);

}  // namespace vx::beatforge
