#pragma once
// `KonvertirajRRI`: turns the R-peak interval file of a Grass Gamma recording
// into the lines of the RR work file (time and RR, both whole ms), with the
// optional correction of short and long intervals.
//
// Correction: a reference ring of the first `ref_beats` intervals (an
// interval shorter than `excluding_ms` is added to the next one instead of
// being counted) gives the mean M and D = nxstd x SD (divisor n - 1). Read
// intervals are added up while each one read is below M - D; a sum above
// M + D is split into k beats of round(M) and a remainder, k = v div M, one
// fewer when the remainder is below M / 2 (the remainder then joins a whole
// M). Every written interval enters the ring (once more than `ref_beats` were
// written) and M, D are recomputed. Lines are written while the running time
// stays below LastPeak x 1000 - 1000 ms; at most kMaxRrLines lines.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx::beatforge {

// The RR list holds 100000 intervals; nothing past it could be used.
inline constexpr size_t kMaxRrLines = 100001;

struct RriFile {
  std::string date_created;
  std::string source_file;
  double sample_rate_hz = 0.0;
  double last_peak_s = 0.0;
  std::vector<double> intervals_ms;  // after the "Epoch" line
};

struct RrCorrection {
  bool enabled = false;
  int ref_beats = 20;
  double excluding_ms = 200.0;
  double nxstd = 3.0;
};

struct RrLine {
  int64_t time_ms = 0;
  int64_t rr_ms = 0;
};

// Header keys up to the line holding "Epoch", then one interval per line
// after its last TAB (lines that hold no number are skipped).
RriFile ParseRriLines(std::span<const std::string> lines);

std::vector<RrLine> KonvertirajRRI(std::span<const double> intervals_ms, double last_peak_s,
                                   const RrCorrection& correction);

}  // namespace vx::beatforge
