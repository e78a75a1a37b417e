/*
 * Parses the R-peak interval file and converts its intervals into RR work lines. ReferenceRing
 * holds rounded 16-bit reference intervals and recomputes its mean and band on each change.
 * KonvertirajRRI fills it from the leading intervals. It then either passes intervals through
 * rounded or merges and splits them against the ring, while emit applies the line cap and the time
 * limit on both paths.
 */
#include "beatforge/import/grass_rri_converter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/strings.h"

namespace vx::beatforge {
namespace {

// The reference intervals, kept as 16-bit values, with their mean and band.
class ReferenceRing {
 public:
  explicit ReferenceRing(std::vector<double> values) : values_(std::move(values)) { Recompute(); }
  double Mean() const { return mean_; }
  double Band() const { return band_; }
  // Fewer than two values leave mean and band at 0, and a mean below 1 (such as an all-zero
  // reference) is refused too.
  bool Usable() const { return values_.size() >= 2 && mean_ >= 1.0; }
  void SetBandFactor(double nxstd) {
    nxstd_ = nxstd;
    Recompute();
  }
  void Replace(double value) {
    values_[oldest_] = Clamp16(value);
    oldest_ = (oldest_ + 1) % values_.size();
    Recompute();
  }
  static double Clamp16(double value) { return std::clamp(std::nearbyint(value), -32768.0, 32767.0); }

 private:
  void Recompute() {
    const double n = static_cast<double>(values_.size());
    if (n < 2) return;
    mean_ = std::accumulate(values_.begin(), values_.end(), 0.0) / n;
    double squares = 0.0;
    for (double v : values_) squares += (v - mean_) * (v - mean_);
    // The band is the sample SD times nxstd: 790, 800 and 810 give mean 800 and SD 10, so nxstd 3
    // gives a band of 30.
    band_ = nxstd_ * std::sqrt(squares / (n - 1));
  }
  std::vector<double> values_;
  size_t oldest_ = 0;
  double mean_ = 0.0;
  double band_ = 0.0;
  double nxstd_ = 0.0;
};

}  // namespace

RriFile ParseRriLines(std::span<const std::string> lines) {
  RriFile file;
  size_t i = 0;
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find("Epoch") != std::string::npos) {
      // Steps past the "Epoch" line here, because break skips the loop's own increment.
      ++i;
      break;
    }
    const auto key = TrimSpace(BeforeFirst(line, '='));
    const auto value = TrimSpace(AfterFirst(line, '='));
    if (key == "DateCreated")
      file.date_created = std::string(value);
    else if (key == "SourceFile")
      file.source_file = std::string(value);
    else if (key == "SampleRate")
      file.sample_rate_hz = ParseRealLenient(value).value_or(0.0);
    else if (key == "LastPeak")
      file.last_peak_s = ParseRealLenient(value).value_or(0.0);
  }
  for (; i < lines.size(); ++i) {
    // The added TAB makes a line without TABs yield its whole text; "2<TAB>1.6<TAB>812" gives 812.
    const auto value = ParseRealLenient(TrimSpace(AfterLast("\t" + lines[i], '\t')));
    if (value && std::isfinite(*value)) file.intervals_ms.push_back(*value);
  }
  return file;
}

std::vector<RrLine> KonvertirajRRI(std::span<const double> intervals_ms, double last_peak_s,
                                   const RrCorrection& correction) {
  std::vector<RrLine> lines;
  // E.g. LastPeak 4.2 s gives 3200 ms.
  const double limit_ms = last_peak_s * 1000.0 - 1000.0;
  double time_ms = 0.0;
  // Adds one interval; false once the running time reaches the limit.
  auto emit = [&](double rr_ms) {
    if (lines.size() >= kMaxRrLines) return false;
    time_ms += rr_ms;
    if (!(time_ms < limit_ms)) return false;
    lines.push_back({std::llround(time_ms), std::llround(rr_ms)});
    return true;
  };

  std::vector<double> reference;
  double pending = 0.0;
  // Intervals are summed until the sum reaches excluding_ms, so 150 then 700 with 200 ms form one
  // reference value of 850. A sum still open at the end is dropped.
  for (double v : intervals_ms) {
    if (static_cast<int>(reference.size()) >= correction.ref_beats) break;
    pending += v;
    if (pending < correction.excluding_ms) continue;
    reference.push_back(ReferenceRing::Clamp16(pending));
    pending = 0.0;
  }
  ReferenceRing ring(reference);
  ring.SetBandFactor(correction.nxstd);

  if (!correction.enabled || !ring.Usable()) {
    for (double v : intervals_ms)
      if (!emit(std::nearbyint(v))) break;
    return lines;
  }

  size_t written = 0;
  auto write = [&](double rr_ms) {
    if (!emit(rr_ms)) return false;
    if (++written > static_cast<size_t>(correction.ref_beats)) ring.Replace(rr_ms);
    return true;
  };
  size_t next = 0;
  while (next < intervals_ms.size()) {
    double v = 0.0, x = 0.0;
    // At least one interval is read, and reading goes on while the latest one is below M - D.
    do {
      x = intervals_ms[next++];
      v += x;
    } while (x < ring.Mean() - ring.Band() && next < intervals_ms.size());
    const double mean = ring.Mean();
    if (v > mean + ring.Band()) {
      // The mean is fixed for the whole split. E.g. with M = 800, v = 2400 gives k = 3 with
      // remainder 0, below 400, so two 800s and then 800 + 0. v = 2100 gives two 800s and then
      // 500.
      auto k = static_cast<int64_t>(std::floor(v / mean));
      const double remainder = v - static_cast<double>(k) * mean;
      const bool short_rest = remainder < mean / 2;
      if (short_rest) --k;
      const double beat = std::nearbyint(mean);
      for (int64_t j = 0; j < k; ++j)
        if (!write(beat)) return lines;
      v = short_rest ? beat + remainder : remainder;
    }
    if (!write(std::nearbyint(v))) return lines;
  }
  return lines;
}

}  // namespace vx::beatforge
