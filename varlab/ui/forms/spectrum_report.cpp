/*
 * Lays out the body of a spectrum report on a page, in millimetres. It writes a resolution line
 * and, optionally, the time chart. Then, for each spectrum chart, it adds a caption, the chart
 * with its balance lines to the right, and the band table, followed by an optional note. The fixed
 * heights (captions, tables and gaps) are reserved first. The time chart gets 22 % of what
 * remains, and the rest is split evenly between the spectrum charts.
 */
#include "varlab/ui/forms/spectrum_report.h"

#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "varlab/spectral/spectrum_tables.h"
#include "varlab/ui/forms/report_header.h"

namespace vx::varlab {
namespace {

constexpr double kBottomMargin = kReportFooterRoom;
constexpr double kTimeChartShare = 0.22;  // of the height left for the charts
constexpr double kCaptionHeight = 6;
constexpr double kRowHeight = 4.5;
constexpr double kRatioWidth = 34;

}  // namespace

std::vector<QString> BalanceLines(const spectral::BalanceRatios& ratios) {
  const spectral::RatioTexts t = spectral::FormatRatios(ratios, 4);
  // Unlike the on-screen read-out row, this compares against the literal "n/a" when deciding
  // whether to add " %".
  auto percent = [](const std::string& value) { return ui::FromUtf8(value) + (value == "n/a" ? "" : " %"); };
  return {"LF/HF= " + ui::FromUtf8(t.lf_hf), "LF/(LF+HF)= " + ui::FromUtf8(t.lf_share),
          "HF/(LF+HF)= " + ui::FromUtf8(t.hf_share), "CCV LF= " + percent(t.ccv_lf), "CCV HF= " + percent(t.ccv_hf)};
}

void AddSpectrumReportBody(ui::ReportPage& page, const QString& resolution, ui::ChartWidget* time_chart,
                           std::span<const SpectrumReportChart> charts, const spectral::BandLimits& limits,
                           const QString& note) {
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  const double left = kSpectrumReportMargin;
  const double width = paper.width() - 2 * kSpectrumReportMargin;
  page.texts.push_back({"Resolution", QRectF(left, kReportHeaderBottom, width, 5), resolution, {9}});
  const double top_mm = kReportHeaderBottom + 6;
  const double note_height = note.isEmpty() ? 0 : 7;
  int enabled = 0;
  for (bool on : limits.BandEnabled) enabled += on ? 1 : 0;
  // The table height allows one row per enabled band plus two more. For example, 4 enabled bands
  // give 4.5 × 6 = 27 mm.
  const double table_height = kRowHeight * (enabled + 2);
  const double free = paper.height() - kBottomMargin - note_height - top_mm;
  // Each chart reserves its caption, its table and 4 mm of gaps: 2 mm after the chart and 2 mm
  // after the table.
  const double fixed = static_cast<double>(charts.size()) * (kCaptionHeight + table_height + 4);
  const double time_height = time_chart ? (free - fixed) * kTimeChartShare : 0.0;
  // Worked example: free = 240, two charts and a 27 mm table. Then fixed = 2 × 37 = 74, the time
  // chart gets (240 − 74) × 0.22 = 36.52, and each spectrum chart gets (240 − 74 − 36.52 − 2) / 2
  // = 63.74 mm.
  const double chart_height = (free - fixed - time_height - (time_chart ? 2 : 0)) / static_cast<double>(charts.size());
  double top = top_mm;
  if (time_chart) {
    page.charts.push_back({"TimeChart", QRectF(left, top, width, time_height), time_chart});
    top += time_height + 2;
  }
  for (const SpectrumReportChart& c : charts) {
    page.texts.push_back(
        {c.name + "Caption", QRectF(left, top, width, kCaptionHeight), ui::FromUtf8(c.caption), {10, true}});
    top += kCaptionHeight;
    // The chart stops kRatioWidth + 2 mm short of the right edge, which leaves a column for the
    // balance lines.
    page.charts.push_back({c.name + "Chart", QRectF(left, top, width - kRatioWidth - 2, chart_height), c.chart});
    const std::vector<QString> lines = BalanceLines(c.ratios);
    for (size_t i = 0; i < lines.size(); ++i)
      page.texts.push_back({c.name + "Ratio" + QString::number(i),
                            QRectF(left + width - kRatioWidth, top + 4 + 5.0 * static_cast<double>(i), kRatioWidth, 5),
                            lines[i],
                            {8}});
    top += chart_height + 2;
    ui::ReportTable table;
    table.name = c.name + "Table";
    table.column_widths_mm = {14, 34, 32, 36, 30, 24};
    // The last argument is true for every chart whose name is not "RRI".
    for (const auto& row : spectral::BandTableRows(c.bands, c.powers, limits, c.name != "RRI")) {
      std::vector<QString> cells;
      for (const auto& cell : row) cells.push_back(ui::FromUtf8(cell));
      table.rows.push_back(cells);
    }
    // The absolute powers with their unit.
    if (!table.rows.empty() && table.rows.front().size() > 3)
      table.rows.front()[3] = ui::FromUtf8(" Power (" + c.power_unit + ")");
    // The drawn height comes from the actual row count, which may differ from the table_height
    // reserved above.
    table.rect_mm = QRectF(left, top, width, kRowHeight * static_cast<double>(table.rows.size()));
    table.font = {8};
    table.fixed_pitch = true;
    page.tables.push_back(table);
    top += table.rect_mm.height() + 2;
  }
  if (!note.isEmpty()) {
    page.texts.push_back({"NoteCaption", QRectF(left, top, 20, 5), "Note:", {9, true}});
    page.texts.push_back({"Note", QRectF(left + 20, top, width - 20, 5), note, {9}});
  }
}

}  // namespace vx::varlab
