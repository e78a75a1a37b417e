/*
 * Builds the Poincare result file as text lines: a fixed title and header, then one row per
 * measure. Each row takes the same measure from each of the five series through a
 * pointer-to-member table, in the order the array holds them.
 */
#include "varlab/spectral/poincare_result_file.h"

#include "common/number_format.h"
#include "varlab/spectral/result_format.h"

namespace vx::spectral {

std::vector<std::string> PoincareResultFileLines(const std::array<PoincareMeasures, 5>& measures,
                                                 const PoincareFileInfo& info) {
  using Field = std::optional<double> PoincareMeasures::*;
  struct Row {
    const char* label;
    Field field;
  };
  // The order of this table, not the struct's, sets the row order of the file.
  static constexpr Row kRows[] = {
      {"  SD1 abs. (ms)     = ", &PoincareMeasures::SD1},     {"  SD2 abs. (ms)     = ", &PoincareMeasures::SD2},
      {"  SD1 norm. (n.u.)  = ", &PoincareMeasures::SD1nu},   {"  SD2 norm. (n.u.)  = ", &PoincareMeasures::SD2nu},
      {"  SD1/SD2           = ", &PoincareMeasures::SD1SD2},  {"  CSI               = ", &PoincareMeasures::CSI},
      {"  CVI               = ", &PoincareMeasures::CVI},     {"  Centroid (ms)     = ", &PoincareMeasures::Centroid},
      {"  Ell. Area (ms*ms) = ", &PoincareMeasures::EllArea}, {"  sqr.R             = ", &PoincareMeasures::R2},
      {"  SEE               = ", &PoincareMeasures::SEE},
  };
  std::vector<std::string> lines = {
      "POINCARE ANALYSIS",
      "of " + info.DataFileTitle + " from " + FloatToStr(info.WindowStart) + " to " + FloatToStr(info.WindowEnd) + " " +
          "s",
      "  ",
      "  ",
      "                           RRI (ms)    SBP (mmHg)    MBP (mmHg)     DBP (mmHg)     PP (mmHg)",
      "  "};
  for (const Row& row : kRows) {
    std::string line = row.label;
    for (const PoincareMeasures& series : measures)
      line += FormatFixedOrUnavailable(series.*row.field, info.DecExtended, 14);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vx::spectral
