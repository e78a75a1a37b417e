#pragma once
// European Data Format recordings: EDF and EDF+ (".EDF") and EDF90 (".REC"),
// read through EdfFile.
//
// Signature: the 8-character version field reads as a whole number 0..50 and
// the signal count (4 characters at 252) is 1..36. Channels are numbered over
// the ordinary signals (EDF+ annotation signals are not channels).
//
// Conversion, on the physical values: the ECG span R is the ECG
// signal's physical maximum - minimum; ECG = round((+-v x ECG gain + zero
// offset) x 4096 / R) with the zero offset "zero adj." % of R; BP =
// round(v x BP gain x 1.024), so that a signal in mmHg reads back in mmHg with
// a gain of 1; both calibrations 1.0; fs = the ECG signal's rate. A BP signal
// with another rate is interpolated linearly onto the ECG instants. EDF+
// annotations become markers (TABs removed, at most 256).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

struct EdfSignal {
  std::string label;
  std::string physical_dimension;
  std::string prefilter;
  std::string transducer;
  double physical_min = 0.0;
  double physical_max = 0.0;
  int digital_min = 0;
  int digital_max = 0;
  int64_t samples_in_file = 0;
  double fs_hz = 0.0;
};

struct EdfHeader {
  int file_type = 0;  // 0 EDF, 1 EDF+
  std::string patient;
  std::string recording;
  std::string start_date;  // "dd.mm.yyyy"
  std::string start_time;  // "hh:nn:ss"
  int64_t data_records = 0;
  double record_duration_s = 0.0;
  std::vector<EdfSignal> signals;
  int64_t annotation_count = 0;
};

ProbeOutcome ProbeEdf(const std::filesystem::path& path);
std::unique_ptr<Recording> OpenEdf(const std::filesystem::path& path);

}  // namespace vx::beatforge
