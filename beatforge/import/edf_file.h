#pragma once
// The bytes of an EDF / EDF+ file read directly: a lenient header parser (text
// fields keep whatever bytes they hold, numbers may carry blanks; "EDF+C"
// without an annotation signal is plain EDF), physical samples per signal and
// the annotations of the "EDF Annotations" signals.
//
// Header: version 8 chars, patient 80, recording 80, start date "dd.mm.yy" 8,
// start time "hh.mm.ss" 8, header bytes 8, reserved 44 ("EDF+C"/"EDF+D"),
// data records 8 (-1: as many as the file holds), record duration 8, signal
// count 4; then per signal label 16, transducer 80, dimension 8, physical
// min 8 and max 8, digital min 8 and max 8, prefilter 80, samples per record
// 8, reserved 32. A data record holds each signal's int16 samples in turn.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "common/mapped_file.h"

namespace vx::beatforge {

struct EdfFileSignal {
  std::string label, transducer, dimension, prefilter;
  double physical_min = 0, physical_max = 0;
  int digital_min = 0, digital_max = 0;
  int samples_per_record = 0;
  int64_t record_offset = 0;  // byte position inside a data record
  bool annotations = false;

  double Physical(int16_t digital) const;
};

struct EdfAnnotation {
  int64_t onset_100ns = 0;  // from the start of the file
  std::string text;         // UTF-8 as stored
};

class EdfFile {
 public:
  // Throws VxError with the reason when the header cannot be read or the data
  // is shorter than it declares.
  explicit EdfFile(const std::filesystem::path& path);

  bool IsEdfPlus() const { return edf_plus_; }
  const std::string& Patient() const { return patient_; }
  const std::string& RecordingField() const { return recording_; }
  const std::string& StartDate() const { return start_date_; }
  const std::string& StartTime() const { return start_time_; }
  int64_t DataRecords() const { return data_records_; }
  double RecordDurationS() const { return record_duration_s_; }
  // The ordinary signals (annotation signals left out).
  const std::vector<EdfFileSignal>& Signals() const { return signals_; }
  int64_t SamplesInFile(const EdfFileSignal& signal) const { return data_records_ * signal.samples_per_record; }
  double RateHz(const EdfFileSignal& signal) const {
    return record_duration_s_ > 0 ? signal.samples_per_record / record_duration_s_ : 0.0;
  }

  // Physical samples [first, first + count) of signal `index`.
  std::vector<double> Read(int index, int64_t first, int64_t count) const;
  std::vector<EdfAnnotation> Annotations() const;
  // The data records before the one holding sample `sample` of signal `index`
  // may leave memory (a sequential pass calls this as it moves on).
  void Passed(int index, int64_t sample) const;

 private:
  MappedFile mapped_;
  ByteView file_;
  bool edf_plus_ = false;
  std::string patient_, recording_, start_date_, start_time_;
  int64_t header_bytes_ = 0, record_bytes_ = 0, data_records_ = 0;
  double record_duration_s_ = 0;
  std::vector<EdfFileSignal> signals_;
  std::vector<EdfFileSignal> annotation_signals_;
  mutable int64_t released_ = 0;
};

}  // namespace vx::beatforge
