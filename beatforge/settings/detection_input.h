#pragma once
// The detectors' view of a store an importer has just written: rate,
// calibrations and the conditioning the binary formats leave to the detector.
#include "beatforge/detect/detector_settings_file.h"
#include "beatforge/edit/beat_pipeline.h"
#include "beatforge/import/input_format.h"
#include "beatforge/import/recording.h"

namespace vx::beatforge {

// The two binary formats copy the recorded words unscaled, so their zero
// offset is applied by the detector; only the two-file format leaves "invert"
// to it (the multichannel split has negated its ECG channel already).
PipelineSettings DetectionInputFor(InputFormat format, const ImportOptions& options, const ConversionResult& converted,
                                   const DetectorSettings& detector);

}  // namespace vx::beatforge
