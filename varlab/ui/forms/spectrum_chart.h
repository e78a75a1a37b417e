#pragma once
// The series of a spectrum chart: the spectrum as bars and as a line, the
// smoothed spectrum and the five band areas, each filled in its band colour
// and pattern down to zero. Shared by the FFT and autoregressive forms.
#include <QBrush>
#include <QColor>
#include <array>
#include <span>

#include "common/ui/chart_widget.h"
#include "varlab/settings/settings_row.h"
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
// The legend at the top of the plot names the series shown, spectrum first.
void ShowSpectrumLegend(ui::ChartWidget* chart, const SpectrumSeries& series);

// A band's fill from its colour and the pattern index of the appearance set
// ("Solid", "None", "Horizontal", ... as kFillPatterns lists them).
QBrush BandBrush(const QColor& color, int pattern);

// Where a spectrum form's colours and switches stand in the appearance set
// (0: the form has no such element).
struct SpectrumSchemeEntries {
  int line, bar, smooth, panel, plot_back, grid, axis, title, no_back, wider_line, wider_smooth;
  std::array<int, spectral::kBandCount> band_colors, band_patterns;
};

// Colours every series and the chart; returns the chart colours applied.
ui::ChartColors ApplySpectrumScheme(const SettingsRow& scheme, const SpectrumSchemeEntries& entries,
                                    ui::ChartWidget* chart, const SpectrumSeries& series);

}  // namespace vx::varlab
