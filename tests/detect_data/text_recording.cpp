/*
 * Turns a tab-separated text recording into parallel sample vectors, one entry per usable line:
 * ECG as counts (mV times the gain), pressure as counts and also kept in mmHg.
 */
#include "tests/detect_data/text_recording.h"

#include "beatforge/store/raw_sample_store.h"
#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {

TextRecording ReadTextRecording(const std::filesystem::path& path, double ecg_gain) {
  TextRecording rec;
  TextLineReader reader(path);
  if (!reader.IsOpen()) throw VxError("Cannot read " + PathToUtf8(path));
  std::string line;
  while (reader.ReadLine(line)) {
    const auto fields = SplitOn(line, '\t');
    // Lines with fewer than two fields are skipped, so all three vectors stay the same length; a
    // field that does not parse counts as 0.
    if (fields.size() < 2) continue;
    const double mv = ParseReal(fields[0]).value_or(0);
    const double mmhg = ParseReal(fields[1]).value_or(0);
    rec.ecg.push_back(RoundToSample(mv * ecg_gain));
    rec.bp.push_back(RoundToSample(mmhg * kBpCountsPerMmHg));
    rec.bp_mmhg.push_back(mmhg);
    rec.has_pressure = rec.has_pressure || mmhg != 0;
  }
  return rec;
}

}  // namespace vx::beatforge
