#pragma once
// WFDB records as an input format: the ".hea" header is the file to open; its
// signal files lie beside it (wfdb_record.h).
//
// Conversion: the ECG keeps its ADC scale, the ADC's whole range 2^bits
// spread over 4096 counts: ECG = round((+-(d - baseline) x ECG gain + zero
// offset) x 4096 / 2^bits), the zero offset "zero adj." % of 2^bits; BP =
// round(v x BP gain x 1.024) with v = (d - baseline) / gain, so that a signal
// in mmHg reads back in mmHg with a gain of 1; both calibrations 1.0; fs = the
// record's rate. An invalid sample repeats the valid one before it.
#include <filesystem>
#include <memory>

#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

ProbeOutcome ProbeWfdb(const std::filesystem::path& path);
std::unique_ptr<Recording> OpenWfdb(const std::filesystem::path& path);

}  // namespace vx::beatforge
