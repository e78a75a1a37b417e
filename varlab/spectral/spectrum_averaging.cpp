/*
 * Folds each new spectrum into a running average line by line and, when asked, updates a deviation
 * spectrum in place. The latest spectrum's phases are read, so any pending ones are derived first.
 * The caller keeps the count of spectra already averaged and passes it on every call.
 */
#include "varlab/spectral/spectrum_averaging.h"

#include <algorithm>
#include <cmath>

namespace vx::spectral {

void AddToAverage(const AveragingSettings& settings, uint32_t averaged, const TSpectrum& latest,
                  TSpectrum& average_spectrum, TSpectrum& deviation_spectrum) {
  const int lines = latest.Length();
  double* deviation = deviation_spectrum.Values();
  if (averaged == 0) {
    average_spectrum.CopyLinesFrom(latest);
    // The deviation lines start at zero; nothing else is updated for the first spectrum.
    std::fill(deviation, deviation + lines, 0.0);
    return;
  }
  // Averaging mixes phases: derive them now.
  const double* values = latest.Values();
  const double* phases = latest.Phases();
  double* average = average_spectrum.Values();
  double* average_phase = average_spectrum.Phases();

  switch (settings.mode) {
    // Leaves the average unchanged, although the phases of both spectra have already been derived
    // above.
    case TAveraging::avNone: break;
    case TAveraging::avInfiniteLinear:
    case TAveraging::avInfiniteExponential:
    case TAveraging::avFiniteLinear: {
      // Linear: averaged = 3 gives w = 4, so average = (3 previous + latest) / 4. The exponential
      // mode keeps a fixed weight, so older spectra fade instead of counting equally.
      const double weight = settings.mode == TAveraging::avInfiniteExponential ? std::max(1, settings.exponential_decay)
                                                                               : static_cast<double>(averaged) + 1.0;
      const double count = averaged;  // spectra in the average before this one
      for (int i = 0; i < lines; ++i) {
        const double previous = average[i];
        const double updated = ((weight - 1.0) * previous + values[i]) / weight;
        average[i] = updated;
        average_phase[i] = ((weight - 1.0) * average_phase[i] + phases[i]) / weight;
        if (settings.standard_deviation) {
          const double d_mean = previous - updated;
          const double d_new = values[i] - updated;
          // Running sample deviation: averaged = 1, previous 2 and latest 4 give updated 3 and
          // sqrt((1 + 0 + 1) / 1) = sqrt(2), the deviation of {2, 4}.
          deviation[i] = std::sqrt(
              (count * d_mean * d_mean + (count - 1.0) * deviation[i] * deviation[i] + d_new * d_new) / count);
        }
      }
      break;
    }
    case TAveraging::avPeakHold:
    case TAveraging::avInfinitePeakHold:
      for (int i = 0; i < lines; ++i) {
        // Only a strictly larger value replaces a line, and its phase is taken along with it.
        if (values[i] > average[i]) {
          average[i] = values[i];
          average_phase[i] = phases[i];
        }
      }
      break;
  }
}

}  // namespace vx::spectral
