/*
 * Combines the importer's conversion result, the detector settings and, for the binary formats,
 * the import options into the settings the detection pipeline starts from.
 */
#include "beatforge/settings/detection_input.h"

namespace vx::beatforge {

PipelineSettings DetectionInputFor(InputFormat format, const ImportOptions& options, const ConversionResult& converted,
                                   const DetectorSettings& detector) {
  PipelineSettings settings;
  settings.fs_hz = converted.fs_hz;
  settings.r_wave = detector.r_wave;
  settings.pressure = detector.pressure;
  // This is set after detector.pressure is copied, since that copy would otherwise replace this
  // calibration with the detector file's.
  settings.pressure.bp_calibration = converted.calibration.bp;
  settings.conditioning.calibration = converted.calibration.ecg;
  const bool binary = format == InputFormat::kMultichannelBinary || format == InputFormat::kTwoFileBinary;
  if (binary) settings.conditioning.zero_offset = ZeroOffsetFromPercent(options.zero_adj_percent);
  settings.conditioning.invert = format == InputFormat::kTwoFileBinary && options.invert;
  settings.rr_work_ready = converted.rr_work_written;
  return settings;
}

}  // namespace vx::beatforge
