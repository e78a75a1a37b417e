#pragma once
// The body of the spectrum reports (FFT and autoregressive): the time chart
// of the record with the analysed window, then per spectrum chart a caption,
// the chart, the balance lines and the band table (powers with their unit);
// an optional note; the footer line.
#include <QString>
#include <array>
#include <span>
#include <string>

#include "common/ui/report_page.h"
#include "varlab/spectral/band_areas.h"

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

inline constexpr double kSpectrumReportMargin = 15;

struct SpectrumReportChart {
  QString name;            // element names: "<name>Chart", "<name>Ratios", "<name>Table"
  std::string caption;     // "RRI" or the channel name
  std::string power_unit;  // of the absolute power column: "ms*ms" or "mmHg*mmHg"
  ui::ChartWidget* chart = nullptr;
  const std::array<spectral::BandArea, spectral::kBandCount>& bands;
  const spectral::BandPowers& powers;
  const spectral::BalanceRatios& ratios;
};

// The balance lines: "LF/HF= ", "LF/(LF+HF)= ", "HF/(LF+HF)= " (4 decimals)
// and "CCV LF= ", "CCV HF= " (4 decimals and " %"); "n/a" where unavailable.
std::vector<QString> BalanceLines(const spectral::BalanceRatios& ratios);

// Below the head: the resolution line (points, window, resolution), the time
// chart, the spectrum charts and the note; the page's footer line is the caller's.
void AddSpectrumReportBody(ui::ReportPage& page, const QString& resolution, ui::ChartWidget* time_chart,
                           std::span<const SpectrumReportChart> charts, const spectral::BandLimits& limits,
                           const QString& note);

}  // namespace vx::varlab
