// Dispatch from a format to its default writer and file name.
#include <cmath>

#include "tools/recgen/format_writers.h"

namespace vx::recgen {

using F = RecordingFormat;

// Fills in only what every writer shares. Markers and the other fields stay at their defaults
// unless the caller adds them afterwards. The WinDAQ writer, for example, appends its marker times
// and labels.
WrittenRecording DescribeReadBack(RecordingFormat format, const std::filesystem::path& path,
                                  const SyntheticRecording& rec, double bp_gain, double bp_tolerance_mmhg) {
  WrittenRecording written;
  written.format = format;
  written.path = path;
  written.read_back.ecg_channel = rec.ecg_channel;
  written.read_back.bp_channel = rec.bp_channel;
  written.read_back.bp_gain = bp_gain;
  written.read_back.sampling_rate_hz = rec.fs_hz;
  // Rounded to whole hertz, so 999.6 Hz becomes 1000.
  written.store_fs_hz = static_cast<int>(std::lround(rec.fs_hz));
  written.bp_tolerance_mmhg = bp_tolerance_mmhg;
  return written;
}

// Each file is named folder/stem plus the extension given here. The multichannel extension carries
// the channel count, so three channels give ".CH3". EDF90 shares the EDF writer with its flag set
// and takes ".REC". Dataquest is also given ".20A" as a second extension.
WrittenRecording WriteFormat(RecordingFormat format, const SyntheticRecording& rec, const std::filesystem::path& folder,
                             const std::string& stem) {
  const auto at = [&](std::string_view extension) { return folder / (stem + std::string(extension)); };
  switch (format) {
    case F::kMultichannelBinary: return WriteMultichannel(rec, at(".CH" + std::to_string(rec.channels.size())));
    case F::kTwoFileBinary: return WriteTwoFile(rec, at(".ECG"));
    case F::kText: return WriteText(rec, at(".TXT"));
    case F::kCsv: return WriteCsv(rec, at(".CSV"));
    case F::kDataTranslationRaw: return WriteRaw(rec, at(".RAW"));
    case F::kAcqKnowledge: return WriteAcq(rec, at(".ACQ"));
    case F::kWinDaq: return WriteWdq(rec, at(".WDQ"));
    case F::kGrassGamma: return WriteGrass(rec, at("_grass.txt"));
    case F::kVagus: return WriteCva(rec, at(".CVA"));
    case F::kSon: return WriteSon(rec, at(".SMR"));
    case F::kEdf: return WriteEdf(rec, at(".EDF"));
    case F::kEdf90: return WriteEdf(rec, at(".REC"), true);
    case F::kPoly5: return WritePoly5(rec, at(".S00"));
    case F::kDataquest: return WriteDataquest(rec, at(".10A"), ".20A");
    case F::kDsiPonemah: return WriteDsi(rec, at("_dsi.RAW"));
    case F::kWfdb: return WriteWfdb(rec, at(".hea"));
  }
  // This is reached only for a value outside the enumerators; it returns an empty description.
  return {};
}

std::vector<WrittenRecording> WriteEveryFormat(const SyntheticRecording& rec, const std::filesystem::path& folder,
                                               const std::string& stem) {
  std::vector<WrittenRecording> written;
  // The files follow the order of kEveryRecordingFormat, all under one stem. The extensions above
  // differ per format, so the files do not overwrite each other in one folder.
  for (const RecordingFormat format : kEveryRecordingFormat) written.push_back(WriteFormat(format, rec, folder, stem));
  return written;
}

// Writes a fixed subset of example files under the "VX ECG_BP-" prefix. Unlike WriteFormat, the
// two-file example takes ".BFD".
std::vector<WrittenRecording> WriteExampleFiles(const SyntheticRecording& rec, const std::filesystem::path& folder) {
  // The multichannel example holds just the two channels (".CH2").
  SyntheticRecording two = rec;
  // The ECG and pressure are renumbered 1 and 2 so the read-back hints match the reduced channel
  // list.
  two.channels = {rec.Ecg(), rec.Bp()};
  two.ecg_channel = 1;
  two.bp_channel = 2;
  const std::string prefix = "VX ECG_BP-";
  return {
      WriteMultichannel(two, folder / (prefix + "ADC_example.CH2")),
      WriteTwoFile(rec, folder / (prefix + "TwoCh_example.BFD")),
      WriteText(rec, folder / (prefix + "TEXT_example.TXT")),
      WriteAcq(rec, folder / (prefix + "ACQ_example.ACQ")),
      WriteDataquest(rec, folder / (prefix + "Dataquest_example.10A"), ".20A"),
      WriteGrass(rec, folder / (prefix + "Grass_example.txt")),
      WriteCsv(rec, folder / (prefix + "MS-Excel_example.CSV")),
  };
}

}  // namespace vx::recgen
