/*
 * The Statistics form. On construction it finds the window's beats in the host's store and
 * computes results_ once. It shows the results in three read-only grids (all data, segmented data
 * and file info) under coloured panel labels. NarisiStat refills the grids from results_ using the
 * decimals stored in the common settings, then gives every grid and panel the width of the widest
 * fitted table. The Decimal Places menu stores new decimals and refills the grids. ApplyAppearance
 * colours the form from scheme entries 20 to 23, and the save actions write the results as text.
 */
#include "varlab/ui/forms/stat_form.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <algorithm>
#include <span>

#include "common/date_time.h"
#include "common/error.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/statistics_tables.h"
#include "varlab/settings/common_settings.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/settings/preference_pages.h"
#include "varlab/settings/win_color.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/report_time_chart.h"
#include "varlab/ui/forms/results_file.h"
#include "varlab/ui/forms/stat_dlg_form.h"
#include "varlab/ui/forms/time_domain_kit.h"

namespace vx::varlab {
namespace {

// Scheme entries of the form.
constexpr int kTablesColorEntry = 20;
constexpr int kPanelsColorEntry = 21;
constexpr int kPanelsFontEntry = 22;
constexpr int kTablesFontEntry = 23;
// Common settings: the decimals (7 is shared with Segmented Statistics).
constexpr int kDecBasicEntry = 6;
constexpr int kDecExtendedEntry = 7;
// These are the fallbacks when the stored decimals lie outside 0..kMaxDecimals.
constexpr int kDefaultDecBasic = 1, kDefaultDecExtended = 2;

// Fixed layout, pixels.
constexpr int kLeft = 8;
constexpr int kTop = 8;
constexpr int kWidth = 628;
constexpr int kPanelHeight = 22;
constexpr int kRowHeight = 20;
constexpr int kLabelColumnWidth = 120;
constexpr int kValueColumnWidth = 100;
constexpr int kInfoValueColumnWidth = 520;
constexpr int kFileInfoGap = 2;
constexpr int kCellPadding = 8;  // the cell's margins and grid line

// A label column plus five value columns, 120 + 5 × 100 = 620 px in all.
const std::vector<int> kValueWidths = {kLabelColumnWidth, kValueColumnWidth, kValueColumnWidth,
                                       kValueColumnWidth, kValueColumnWidth, kValueColumnWidth};
const std::vector<int> kInfoWidths = {kLabelColumnWidth, kInfoValueColumnWidth};

// Each row takes its height plus a 1 px grid line, plus 3 px in all. For example, 16 rows give 21
// × 16 + 3 = 339 px.
int TableHeight(int rows) { return (kRowHeight + 1) * rows + 3; }

QColor SchemeColor(const SettingsRow& scheme, int entry, Rgb fallback) {
  const Rgb c = ResolveWinColor(scheme[entry], fallback);
  return QColor(c.r, c.g, c.b);
}

int StoredDecimals(const CommonSettings& common, int entry, int fallback) {
  const int value = common[entry];
  // A stored value such as -1 or 11 falls back. For example, -1 in entry 6 gives 1 basic decimal.
  return value >= 0 && value <= kMaxDecimals ? value : fallback;
}

QTableWidget* NewGrid(const QString& name, int rows, const std::vector<int>& widths, QWidget* parent) {
  auto* grid = new QTableWidget(rows, static_cast<int>(widths.size()), parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->setTextElideMode(Qt::ElideNone);
  grid->setWordWrap(false);
  QFont font = grid->font();
  font.setPointSizeF(std::min(font.pointSizeF(), 8.5));
  grid->setFont(font);
  // These widths are only the starting minimum; FitColumns may widen the columns later.
  for (size_t c = 0; c < widths.size(); ++c) grid->setColumnWidth(static_cast<int>(c), widths[c]);
  return grid;
}

void FillGrid(QTableWidget* grid, const TextTable& table, bool values_right) {
  for (size_t r = 0; r < table.size(); ++r) {
    for (size_t c = 0; c < table[r].size(); ++c) {
      auto* item = new QTableWidgetItem(ui::FromUtf8(table[r][c]));
      // The first column always stays left-aligned, and with values_right false every column is.
      const bool right = values_right && c > 0;
      item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
}

// Widens every column to its widest cell, so that no digit is cut at any
// decimal places (the widths above stay the least); returns the table's width.
int FitColumns(QTableWidget* grid, const std::vector<int>& least) {
  const QFontMetrics metrics(grid->font());
  // The total starts with the frame on both sides, and each column's width is added to it.
  int total = 2 * grid->frameWidth();
  for (int c = 0; c < grid->columnCount(); ++c) {
    int width = least[static_cast<size_t>(c)];
    for (int r = 0; r < grid->rowCount(); ++r)
      if (const QTableWidgetItem* item = grid->item(r, c))
        width = std::max(width, metrics.horizontalAdvance(item->text()) + kCellPadding);
    grid->setColumnWidth(c, width);
    total += width;
  }
  return total;
}

}  // namespace

TStatForm::TStatForm(AnalysisHost& host, QWidget* parent)
    : AnalysisForm(host, {AnalysisKind::kStatistics, "Statistics", kStatisticsPage, ChannelButtons::kNone, true, false},
                   parent) {
  setObjectName("StatForm");
  QMenu* show = AddMenu("&Show", "Show1");
  QAction* decimals = show->addAction("&Decimal Places");
  decimals->setObjectName("DecimalPlaces1");
  connect(decimals, &QAction::triggered, this, &TStatForm::DecimalPlaces1Click);
  decimals_dialog_ = new TStatDlgForm(this);

  // LayOut must create the grids and panels before NarisiStat fills them. The statistics are
  // computed only here, so a change of decimals only reformats the same results_.
  LayOut();
  {
    ui::BusyCursor busy;
    BeatSeriesStore& store = host.Store();
    // The window's beats are located in the store first, because WindowStatisticsInput reads the
    // store after that.
    FindWindowBeats(store);
    results_ = ComputeStatistics(WindowStatisticsInput(store));
  }
  report_chart_ = NewReportTimeChart(Client(), "StatChart", host.Store(), host.AppSettings().Common());
  // report_chart_ must exist before appearance is applied, because ApplyAppearance sets its pens.
  Opcija();
  NarisiStat();
}

void TStatForm::LayOut() {
  const char* titles[] = {"All Data", "Segmented Data", "File Info"};
  const char* names[] = {"Panel1", "Panel2", "Panel3"};
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(titles[i], Client());
    panels_[i]->setObjectName(names[i]);
    panels_[i]->setAlignment(Qt::AlignCenter);
    panels_[i]->setAutoFillBackground(true);
  }
  // The row counts 16, 3 and 5 also fix the grids' heights through TableHeight below.
  grids_[0] = NewGrid("SGrid1", 16, kValueWidths, Client());
  grids_[1] = NewGrid("SGrid2", 3, kValueWidths, Client());
  grids_[2] = NewGrid("SGrid3", 5, kInfoWidths, Client());

  // Panels and grids are stacked from the top, and only the File Info panel gets an extra
  // kFileInfoGap above it.
  int top = kTop;
  panels_[0]->setGeometry(kLeft, top, kWidth, kPanelHeight);
  top += kPanelHeight;
  grids_[0]->setGeometry(kLeft, top, kWidth, TableHeight(16));
  top += TableHeight(16);
  panels_[1]->setGeometry(kLeft, top, kWidth, kPanelHeight);
  top += kPanelHeight;
  grids_[1]->setGeometry(kLeft, top, kWidth, TableHeight(3));
  top += TableHeight(3) + kFileInfoGap;
  panels_[2]->setGeometry(kLeft, top, kWidth, kPanelHeight);
  top += kPanelHeight;
  grids_[2]->setGeometry(kLeft, top, kWidth, TableHeight(5));
}

int TStatForm::DecBasic() const {
  return StoredDecimals(Host().AppSettings().Common(), kDecBasicEntry, kDefaultDecBasic);
}

int TStatForm::DecExtended() const {
  return StoredDecimals(Host().AppSettings().Common(), kDecExtendedEntry, kDefaultDecExtended);
}

// The number is one-based: Grid(1) returns grids_[0].
QTableWidget* TStatForm::Grid(int number) const { return grids_[number - 1]; }

StatisticsFileInfo TStatForm::FileInfo() const {
  const BeatSeriesStore& store = Host().Store();
  return {store.DataFileTitle,
          LocalDateText(store.DataFileModified),
          LocalTimeText(store.DataFileModified),
          store.Tmin,
          store.WinEnd,
          store.Tseg};
}

void TStatForm::NarisiStat() {
  FillGrid(grids_[0], AllDataTable(results_, DecBasic(), DecExtended()), true);
  FillGrid(grids_[1], SegmentedDataTable(results_, DecExtended()), true);
  FillGrid(grids_[2], FileInfoTable(results_, FileInfo()), false);
  const std::string note = SegmentedDataNote(results_);
  // When SegmentedDataNote returns text, it is shown in the panel title and a tooltip explains it.
  panels_[1]->setText(note.empty() ? QString("Segmented Data") : ui::FromUtf8("Segmented Data  (" + note + ")"));
  panels_[1]->setToolTip(note.empty() ? QString() : "Choose a longer time segment (Tseg) for the segment indices.");
  // Wide values widen the tables; the panels and tables keep one width.
  const int width = std::max({kWidth, FitColumns(grids_[0], kValueWidths), FitColumns(grids_[1], kValueWidths),
                              FitColumns(grids_[2], {kLabelColumnWidth, 0})});
  // The file info's text column runs to the table's right edge.
  grids_[2]->setColumnWidth(1, std::max(grids_[2]->columnWidth(1), kInfoValueColumnWidth));
  // Every panel and grid gets the common width, and each keeps its own height.
  for (QLabel* panel : panels_) panel->resize(width, panel->height());
  for (QTableWidget* grid : grids_) grid->resize(width, grid->height());
}

void TStatForm::ApplyAppearance(const SettingsRow& scheme) {
  const QColor panel = SchemeColor(scheme, kPanelsColorEntry, {214, 224, 238});
  const QColor panel_font = SchemeColor(scheme, kPanelsFontEntry, {0, 0, 0});
  const QColor table = SchemeColor(scheme, kTablesColorEntry, {255, 255, 255});
  const QColor table_font = SchemeColor(scheme, kTablesFontEntry, {0, 0, 0});
  for (QLabel* label : panels_)
    label->setStyleSheet(
        QString("QLabel { background-color: %1; color: %2; font-weight: bold; }").arg(panel.name(), panel_font.name()));
  // The selected cell keeps the table's colours: the tables are read, not edited.
  const QString grid_style = QString(
                                 "QTableWidget { background-color: %1; color: %2; selection-background-color: %1; "
                                 "selection-color: %2; }")
                                 .arg(table.name(), table_font.name());
  for (QTableWidget* grid : grids_) grid->setStyleSheet(grid_style);
  // The report chart's series is drawn in the table font colour, and its segment lines in the
  // panel font colour.
  report_chart_->SetSeriesPen(0, table_font, 1);
  report_chart_->SegmentLines()->SetPen(QPen(panel_font, 1));
}

void TStatForm::DecimalPlaces1Click() {
  decimals_dialog_->Preset(DecBasic(), DecExtended());
  // The new decimals are stored only when the dialog is accepted.
  if (decimals_dialog_->exec() == QDialog::Accepted) {
    CommonSettings& common = Host().AppSettings().Common();
    common[kDecBasicEntry] = decimals_dialog_->Basic();
    common[kDecExtendedEntry] = decimals_dialog_->Extended();
  }
  // The grids are refilled on Cancel too, which redraws them with the unchanged decimals.
  NarisiStat();
}

std::vector<std::string> TStatForm::ResultLines() const {
  StatisticsFileInfo info = FileInfo();
  // The file is Windows-1252 text; the store keeps names as UTF-8.
  info.data_file_title = Utf8ToCp1252(info.data_file_title);
  // The results file always uses the extended decimals.
  return StatisticsResultLines(results_, info, DecExtended());
}

// Returns the result of WriteResultsFile, so the caller can tell whether the save succeeded.
bool TStatForm::SaveResultsFile(const QString& path) { return WriteResultsFile(this, path, ResultLines()); }

void TStatForm::FileSaveAsItemClick() {
  // The save dialog starts in the store's ResultsDir, and the chosen path is written through
  // SaveResultsFile.
  SaveResultsAs(this, Host().Store().ResultsDir, "Statistics files (*.txt)",
                [this](const QString& path) { return SaveResultsFile(path); });
}

}  // namespace vx::varlab
