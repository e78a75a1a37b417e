/*
 * Maps a path to its input format, mostly by the upper-cased extension. Only ".TXT" and ".RAW"
 * read the file to choose between two formats. After the fixed extensions come the multichannel
 * test and then the WinDAQ and Dataquest signature probes, in that order. nullopt means no reader
 * claims the file.
 */
#include "beatforge/import/format_detection.h"

#include "beatforge/import/dataquest_reader.h"
#include "beatforge/import/dsi_reader.h"
#include "beatforge/import/grass_reader.h"
#include "beatforge/import/multichannel_reader.h"
#include "beatforge/import/wdq_reader.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {

std::optional<InputFormat> DetectFormat(const std::filesystem::path& path) {
  // Upper-casing makes ".edf" and ".Edf" match alike.
  const std::string extension = ToUpperAscii(PathToUtf8(path.extension()));
  if (extension == ".ACQ") return InputFormat::kAcqKnowledge;
  if (extension == ".WDQ") return InputFormat::kWinDaq;
  if (extension == ".CVA") return InputFormat::kVagus;
  if (extension == ".SMR") return InputFormat::kSon;
  if (extension == ".S00") return InputFormat::kPoly5;
  if (extension == ".EDF") return InputFormat::kEdf;
  if (extension == ".REC") return InputFormat::kEdf90;
  if (extension == ".CSV") return InputFormat::kCsv;
  if (extension == ".HEA") return InputFormat::kWfdb;
  if (extension == ".TXT") return ProbeGrass(path).accepted ? InputFormat::kGrassGamma : InputFormat::kText;
  if (extension == ".RAW") return ProbeDsi(path).accepted ? InputFormat::kDsiPonemah : InputFormat::kDataTranslationRaw;
  // Needs both a positive channel count and an extension such as ".CH1".
  if (MultichannelCount(path) > 0 && extension.starts_with(".CH")) return InputFormat::kMultichannelBinary;
  // WinDAQ files of other extensions (".WDH" of the high-resolution version)
  // carry the same signature word.
  if (ProbeWdq(path).accepted) return InputFormat::kWinDaq;
  if (ProbeDataquest(path).accepted) return InputFormat::kDataquest;
  return std::nullopt;
}

}  // namespace vx::beatforge
