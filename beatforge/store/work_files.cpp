#include "beatforge/store/work_files.h"

#include <system_error>

namespace vx::beatforge {

std::vector<std::filesystem::path> WorkFiles::ClosingSet() const {
  // The HRV programs' copy of the RR work file is a work file like the others.
  return {EcgStore(), RrWork(), BrhWork(), BeatWork4(), BeatWork5(), BpStore(), Markers(), MarkerCopy(), HrvCopy()};
}

bool WorkFiles::DeleteClosingSet() const {
  bool all_gone = true;
  for (const auto& path : ClosingSet()) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) all_gone = false;
  }
  return all_gone;
}

}  // namespace vx::beatforge
