#pragma once
// The body of the spectrum reports (FFT and autoregressive): per chart a
// caption, the chart, the balance lines and the band table; an optional note.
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
  QString name;         // element names: "<name>Chart", "<name>Ratios", "<name>Table"
  std::string caption;  // "RRI" or the channel name
  ui::ChartWidget* chart = nullptr;
  const std::array<spectral::BandArea, spectral::kBandCount>& bands;
  const spectral::BandPowers& powers;
  const spectral::BalanceRatios& ratios;
};

// The balance lines: "LF/HF= ", "LF/(LF+HF)= ", "HF/(LF+HF)= " (4 decimals)
// and "CCV LF= ", "CCV HF= " (4 decimals and " %"); "n/a" where unavailable.
std::vector<QString> BalanceLines(const spectral::BalanceRatios& ratios);

// Below the head: the footer line (points, window, resolution), the charts and the note.
void AddSpectrumReportBody(ui::ReportPage& page, const QString& footer, std::span<const SpectrumReportChart> charts,
                           const spectral::BandLimits& limits, const QString& note);

}  // namespace vx::varlab
