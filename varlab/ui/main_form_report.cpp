// The main window's report ("Time Diagram") and the chart exports. The page
// is laid out here; the values come from the store at the moment the report
// is built, so it shows the range on screen.
//
// Layout (mm from the paper's top left corner; W and H the paper's size):
// 15 mm side margins, title 16 pt bold centred at the top, the program line
// (9 pt) with the logo (12 pt bold italic) at the right under it, a rule,
// the file name (11 pt bold), the "File Info" table at the left and the
// duration/page/zoom table at the right (9 pt, fixed pitch so the "%10.3f"
// values line up), then the RRI chart and the pressure chart sharing the rest
// of the page 0.475 : 0.525, as on screen.
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPrinter>
#include <ctime>
#include <filesystem>

#include "common/text_file.h"
#include "common/ui/chart_export.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/store/navigation.h"
#include "varlab/store/time_diagram_fields.h"
#include "varlab/ui/forms/chart_properties_dialog.h"
#include "varlab/ui/main_form.h"

namespace vx::varlab {
namespace {

constexpr double kSideMargin = 15;
constexpr double kTopMargin = 12;
constexpr double kBottomMargin = 12;
constexpr double kRowHeight = 6;
constexpr double kChartGap = 3;

}  // namespace

ui::ReportPage TMainForm::TimeDiagramReport() {
  const TimeDiagramFields fields = TimeDiagramReportFields(
      store_, ReportProgramLine(edition_.program_name, edition_.program_title, ui::ToUtf8(version_text_)), kLogoText,
      PageLabelText(page_, PageCount()));
  auto text = [](std::string_view value) { return ui::FromUtf8(value); };

  ui::ReportPage page;
  page.paper = Settings().ReportFormat(0) == 1 ? ui::PaperSize::kLetter : ui::PaperSize::kA4;
  page.title = text(fields.title);
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  const double width = paper.width() - 2 * kSideMargin;
  const double left = kSideMargin;

  page.texts.push_back({"Title",
                        QRectF(left, kTopMargin, width, 10),
                        text(fields.title),
                        {16, true},
                        Qt::AlignHCenter | Qt::AlignVCenter});
  page.texts.push_back({"ProgramLine", QRectF(left, 23, width - 40, 6), text(fields.program_line), {9}});
  page.texts.push_back({"Logo",
                        QRectF(left + width - 40, 23, 40, 6),
                        text(fields.logo),
                        {12, true, true},
                        Qt::AlignRight | Qt::AlignVCenter});
  page.rules.push_back({30, left, left + width});
  page.texts.push_back({"FileName", QRectF(left, 32, width, 7), text(fields.file_name), {11, true}});

  constexpr double kTablesTop = 47;
  constexpr double kRangeWidth = 96;
  const double info_width = width - kRangeWidth - 6;
  page.texts.push_back({"FileInfoCaption", QRectF(left, 40, info_width, 6), "File Info", {9, true}});
  ui::ReportTable info;
  info.name = "FileInfo";
  info.rect_mm = QRectF(left, kTablesTop, info_width, 3 * kRowHeight);
  info.column_widths_mm = {28, 28};
  info.rows = {
      {"Size", text(fields.size), "smpl."}, {"Created -  Date", text(fields.date)}, {"Time", text(fields.time)}};
  info.font = {9};
  page.tables.push_back(info);

  ui::ReportTable range;
  range.name = "Range";
  range.rect_mm = QRectF(left + width - kRangeWidth, kTablesTop, kRangeWidth, 3 * kRowHeight);
  range.column_widths_mm = {18, 10, 22, 6, 8, 24};
  range.rows = {{"Duration", "", text(fields.duration), "s"},
                {"Page", "", text(fields.page)},
                {"Zoom", "from", text(fields.zoom_from), "s", "to", text(fields.zoom_to), "s"}};
  range.font = {9};
  range.fixed_pitch = true;
  page.tables.push_back(range);

  const double charts_top = kTablesTop + 3 * kRowHeight + 5;
  const double room = paper.height() - kBottomMargin - charts_top - kChartGap;
  const double rri_height = room * 0.475;
  page.charts.push_back({"RRIChart", QRectF(left, charts_top, width, rri_height), chart1_});
  page.charts.push_back(
      {"BPChart", QRectF(left, charts_top + rri_height + kChartGap, width, room - rri_height), chart4_});
  page.texts.push_back({"Footer",
                        QRectF(left, paper.height() - kBottomMargin + 2, width, 5),
                        text(ReportFooterLine(edition_.program_name, ui::ToUtf8(version_text_),
                                              static_cast<int64_t>(std::time(nullptr)))),
                        {7},
                        Qt::AlignRight | Qt::AlignVCenter});
  return page;
}

QPrinter& TMainForm::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TMainForm::Print1Click() {
  if (!store_.HasData()) return;
  ui::PrintReport(this, Printer(), TimeDiagramReport());
  ShowView();
}

void TMainForm::PrintPreview1Click() {
  if (!store_.HasData()) return;
  if (!preview_.Show(this, Printer(), [this] { return TimeDiagramReport(); })) return;
  ShowView();
}

void TMainForm::PrinterSetup1Click() { ui::PrinterSetup(this, Printer()); }

bool TMainForm::SaveReportAsPdf(const QString& path) {
  if (!ui::SaveReportAsPdf(TimeDiagramReport(), path)) {
    ui::ShowError(this, ui::CannotWriteMessage(path));
    return false;
  }
  return true;
}

void TMainForm::SaveReportAsPdfClick() {
  if (!store_.HasData()) return;
  const std::filesystem::path suggested =
      PathFromUtf8(store_.ResultsDir) / PathFromUtf8(store_.DataFileTitle).replace_extension(".pdf");
  const QString path = ui::AskReportPdfPath(this, ui::QStringFromPath(suggested));
  if (!path.isEmpty()) SaveReportAsPdf(path);
  ShowView();
}

void TMainForm::SaveChartAsBmp(ui::ChartWidget* chart) {
  if (!store_.HasData()) return;
  ui::SaveChartBitmapAs(this, chart, ui::FromUtf8(store_.ResultsDir));
  ShowView();
}

void TMainForm::CopyChartToClipboard(ui::ChartWidget* chart) {
  if (!store_.HasData()) return;
  ui::CopyChartToClipboard(chart);
  ShowView();
}

void TMainForm::WireReportCommands() {
  auto command = [this](const char* name, auto handler) {
    QAction* item = findChild<QAction*>(name);
    connect(item, &QAction::triggered, this, handler);
    return item;
  };
  data_commands_.push_back(command("Print1", &TMainForm::Print1Click));
  data_commands_.push_back(command("PrintPreview1", &TMainForm::PrintPreview1Click));
  command("PrinterSetup1", &TMainForm::PrinterSetup1Click)->setEnabled(true);
  data_commands_.push_back(command("SaveReportAsPdf1", &TMainForm::SaveReportAsPdfClick));
  data_commands_.push_back(command("SaveRRIasBMP1", [this] { SaveChartAsBmp(chart1_); }));
  data_commands_.push_back(command("SaveBPasBMP1", [this] { SaveChartAsBmp(chart4_); }));
  data_commands_.push_back(command("CopyRRItoClipboard1", [this] { CopyChartToClipboard(chart1_); }));
  data_commands_.push_back(command("CopyBPtoClipboard1", [this] { CopyChartToClipboard(chart4_); }));
  // The chart editors: title, axis titles and ranges, series shown and their
  // colours, on the chart itself (the report prints it as it stands).
  data_commands_.push_back(command("RRIChartEditor1", [this] { ChartPropertiesDialog(chart1_, this).exec(); }));
  data_commands_.push_back(command("BPChartEditor1", [this] { ChartPropertiesDialog(chart4_, this).exec(); }));
}

}  // namespace vx::varlab
