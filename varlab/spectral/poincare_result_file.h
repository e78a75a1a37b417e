#pragma once
// Result file of the Poincare form, as lines: title, header and eleven
// measures for RRI, SBP, MBP, DBP and PP in fields of 14 characters with
// `DecExtended` decimals; an undefined measure is written as "n/a".
#include <array>
#include <string>
#include <vector>

#include "varlab/spectral/poincare.h"

namespace vx::spectral {

struct PoincareFileInfo {
  std::string DataFileTitle;
  double WindowStart = 0.0;  // s
  double WindowEnd = 0.0;    // s
  int DecExtended = 3;       // decimals of every value
};

std::vector<std::string> PoincareResultFileLines(const std::array<PoincareMeasures, 5>& measures,
                                                 const PoincareFileInfo& info);

}  // namespace vx::spectral
