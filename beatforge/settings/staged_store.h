#pragma once
// A conversion writes into a staging folder first; only a finished, wanted
// conversion replaces the store, so a cancelled or failed one leaves the
// previous recording as it was.
#include <filesystem>

#include "beatforge/store/work_files.h"

namespace vx::beatforge {

// The staging folder inside the work folder (made empty).
WorkFiles FreshStaging(const WorkFiles& work);

// Moves the store files, the marker files and a ready RR work file from
// `staging` into `work`; marker files the conversion did not write are removed
// from `work`, so no markers of an earlier recording survive. Throws VxError.
void PromoteStaging(const WorkFiles& staging, const WorkFiles& work);

}  // namespace vx::beatforge
