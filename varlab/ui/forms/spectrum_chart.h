#pragma once
// The series of a spectrum chart: the spectrum as bars and as a line, the
// smoothed spectrum and the five band areas, each filled in its band colour
// and pattern down to zero. Shared by the FFT and autoregressive forms.
#include <QBrush>
#include <QColor>
#include <array>
#include <span>

#include "varlab/spectral/band_areas.h"

class QCPBars;
class QCPGraph;

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

struct SpectrumSeries {
  QCPBars* bars = nullptr;
  QCPGraph* line = nullptr;
  QCPGraph* smooth = nullptr;
  std::array<QCPGraph*, spectral::kBandCount> areas{};
};

// Adds the series to `chart`, all empty; the areas lie under the lines.
SpectrumSeries AddSpectrumSeries(ui::ChartWidget* chart);

// Values at f_i = first_hz + i * step_hz.
void SetSpectrumValues(QCPGraph* graph, std::span<const double> values, double first_hz, double step_hz);
void SetSpectrumValues(QCPBars* bars, std::span<const double> values, double first_hz, double step_hz);
void SetBandArea(QCPGraph* graph, const spectral::BandArea& band);

// A band's fill from its colour and the pattern index of the appearance set
// ("Solid", "None", "Horizontal", ... as kFillPatterns lists them).
QBrush BandBrush(const QColor& color, int pattern);

}  // namespace vx::varlab
