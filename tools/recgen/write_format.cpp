// Dispatch from a format to its default writer and file name.
#include <cmath>

#include "tools/recgen/format_writers.h"

namespace vx::recgen {

using beatforge::InputFormat;

WrittenRecording DescribeReadBack(InputFormat format, const std::filesystem::path& path, const SyntheticRecording& rec,
                                  double bp_gain, double bp_tolerance_mmhg) {
  WrittenRecording written;
  written.format = format;
  written.path = path;
  written.options.ecg_channel = rec.ecg_channel;
  written.options.bp_channel = rec.bp_channel;
  written.options.bp_gain = bp_gain;
  written.options.sampling_rate_hz = rec.fs_hz;
  written.store_fs_hz = static_cast<int>(std::lround(rec.fs_hz));
  written.bp_tolerance_mmhg = bp_tolerance_mmhg;
  return written;
}

WrittenRecording WriteFormat(InputFormat format, const SyntheticRecording& rec, const std::filesystem::path& folder,
                             const std::string& stem) {
  const auto at = [&](std::string_view extension) { return folder / (stem + std::string(extension)); };
  switch (format) {
    case InputFormat::kMultichannelBinary:
      return WriteMultichannel(rec, at(".CH" + std::to_string(rec.channels.size())));
    case InputFormat::kTwoFileBinary: return WriteTwoFile(rec, at(".ECG"));
    case InputFormat::kText: return WriteText(rec, at(".TXT"));
    case InputFormat::kCsv: return WriteCsv(rec, at(".CSV"));
    case InputFormat::kDataTranslationRaw: return WriteRaw(rec, at(".RAW"));
    case InputFormat::kAcqKnowledge: return WriteAcq(rec, at(".ACQ"));
    case InputFormat::kWinDaq: return WriteWdq(rec, at(".WDQ"));
    case InputFormat::kGrassGamma: return WriteGrass(rec, at("_grass.txt"));
    case InputFormat::kVagus: return WriteCva(rec, at(".CVA"));
    case InputFormat::kSon: return WriteSon(rec, at(".SMR"));
    case InputFormat::kEdf: return WriteEdf(rec, at(".EDF"));
    case InputFormat::kEdf90: return WriteEdf(rec, at(".REC"), true);
    case InputFormat::kPoly5: return WritePoly5(rec, at(".S00"));
    case InputFormat::kDataquest: return WriteDataquest(rec, at(".10A"), ".20A");
    case InputFormat::kDsiPonemah: return WriteDsi(rec, at("_dsi.RAW"));
    case InputFormat::kWfdb: return WriteWfdb(rec, at(".hea"));
  }
  return {};
}

std::vector<WrittenRecording> WriteEveryFormat(const SyntheticRecording& rec, const std::filesystem::path& folder,
                                               const std::string& stem) {
  std::vector<WrittenRecording> written;
  for (int number = 1; number <= beatforge::kInputFormatCount; ++number)
    written.push_back(WriteFormat(static_cast<InputFormat>(number), rec, folder, stem));
  return written;
}

std::vector<WrittenRecording> WriteExampleFiles(const SyntheticRecording& rec, const std::filesystem::path& folder) {
  // The multichannel example holds just the two channels (".CH2").
  SyntheticRecording two = rec;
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
