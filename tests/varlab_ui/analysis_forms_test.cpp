// The analysis form frame and the Statistics form on the offscreen platform,
// hosted by a stand-in for the main window: the tables and their decimals,
// the results file, the report and its paper, the jump buttons and their
// guards, the appearance commands, the channel buttons, the chart commands,
// the movable table and the cross cursor.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>
#include <fstream>
#include <functional>
#include <memory>

#include "common/date_time.h"
#include "common/text_file.h"
#include "common/ui/text_codec.h"
#include "tests/varlab_ui/analysis_form_host.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/beatgen/beat_list_generator.h"
#include "varlab/analysis/statistics_file.h"
#include "varlab/io/brh_loader.h"
#include "varlab/store/navigation.h"
#include "varlab/ui/forms/chart_properties_dialog.h"
#include "varlab/ui/forms/cross_cursor.h"
#include "varlab/ui/forms/form_layout.h"
#include "varlab/ui/forms/jump_speed_bar.h"
#include "varlab/ui/forms/movable_table.h"
#include "varlab/ui/forms/stat_form.h"

namespace vx::varlab {
namespace {

// Text of a cell, or "<empty>" when it has no item, so a missing item fails a comparison readably
// instead of being dereferenced.
QString Cell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString("<empty>");
}

// Sends a synthetic mouse event straight to the widget at a widget-local point, the global point
// mapped from it; the held buttons are `button` except on release, when none remain held, as in a
// real press, move and release.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Whole file as raw bytes, with no newline translation, so CRLF line ends can be checked; empty
// when the file cannot be opened.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// Checks the analysis frame and the Statistics form inside FormHost instead of the main window;
// init rebuilds the temporary folder, a 300 s store and the host before every slot.
class AnalysisFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void TablesFollowTheDecimalPlaces();
  void WideValuesAreWholeOnScreenAndInTheReport();
  void TooManySegmentsAreNotedInTheFormAndTheReport();
  void SaveAsWritesTheResultsFileOfTheCommandLineTool();
  void ReportUsesThePaperOfTheReportFormat();
  void SecondPreviewRequestIsIgnored();
  void JumpLeavesExactlyOneFormAndDareReturns();
  void SegmentedGuardBeepsWithTheLongTexts();
  void PreferencesOnlyWithCustom();
  void ReturnCommandsCallTheMainWindow();
  void ChannelButtonsSetTheRunWideChannel();
  void HelpContentsWithoutTheProgram();
  void ChartCommandsAndProperties();
  void ResultsTableMovesAndResets();
  void CrossCursorFollowsTheMouseOnTheOverlay();
  void TinyWindowsStayWellFormed();

 private:
  std::filesystem::path Dir(const char* name) const { return PathFromUtf8(dir_->path().toStdString()) / name; }
  // Generates `duration_s` of synthetic beats, lets `change` edit them before they are written,
  // then loads the file into a new store with a 0.1 s sample step; results files are written to
  // the temporary folder.
  void Load(double duration_s, const std::function<void(std::vector<tools::SyntheticBeat>&)>& change = {}) {
    tools::BeatListParameters parameters;
    parameters.duration_s = duration_s;
    const auto path = Dir("rec01.BRH");
    auto beats = tools::GenerateBeatList(parameters);
    if (change) change(beats);
    tools::WriteBeatFile(path, beats);
    // A new store replaces the old one, and FormHost keeps a reference to the store it was built
    // with, so any caller that reloads must build a new host too.
    store_ = std::make_unique<BeatSeriesStore>();
    LoadRequest request;
    request.brh_path = path;
    request.sample_step_s = 0.1;
    store_->SampleStep = 0.1;
    LoadBrhFile(request, *store_);
    store_->ResultsDir = PathToUtf8(Dir(""));
  }
  // Opens Statistics through the host; null when the one open form is not a TStatForm.
  TStatForm* OpenStatistics() {
    host_->OpenAnalysis(AnalysisKind::kStatistics);
    return qobject_cast<TStatForm*>(host_->OpenForm());
  }

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<BeatSeriesStore> store_;
  std::unique_ptr<FormHost> host_;
};

void AnalysisFormsTest::init() {
  // The old host goes first, because it refers to the store that Load is about to replace.
  host_.reset();
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // An empty program folder gives the host the settings of a fresh installation.
  std::filesystem::create_directories(Dir("program"));
  Load(300);
  host_ = std::make_unique<FormHost>(*store_, Dir("program"));
  host_->resize(1000, 750);
  host_->show();
}

void AnalysisFormsTest::TablesFollowTheDecimalPlaces() {
  TStatForm* form = OpenStatistics();
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), QString("Statistics"));
  // Grid 1 holds the results of the whole window: row 0 carries the column headers and column 0
  // the row labels.
  QTableWidget* all = form->Grid(1);
  QCOMPARE(all->rowCount(), 16);
  QCOMPARE(all->columnCount(), 6);
  QCOMPARE(Cell(all, 0, 1), QString("RRI (ms)"));
  QCOMPARE(Cell(all, 1, 0), QString("Maximum:"));
  QCOMPARE(form->Grid(2)->rowCount(), 3);
  QCOMPARE(form->Grid(3)->rowCount(), 5);
  QCOMPARE(Cell(form->Grid(3), 0, 1), QString("   rec01.BRH"));
  // Widths are pinned in pixels, so a change of font, padding or column count shows up here.
  QCOMPARE(all->columnWidth(0), 120);
  QCOMPARE(all->columnWidth(3), 100);
  QCOMPARE(all->width(), 628);

  // Basic 0, Extended 4: Maximum whole, the mean with four decimals.
  ModalScript script;
  // The handler runs on the Decimal Places dialog: Basic goes to 0, Extended to 4, then OK.
  script.Then([](QDialog* dialog) {
    dialog->findChild<QSpinBox*>("stdec1Edit")->setValue(0);
    dialog->findChild<QSpinBox*>("stdec2Edit")->setValue(4);
    dialog->accept();
  });
  form->DecimalPlaces1Click();
  QCOMPARE(script.dialogs, QStringList{"Decimal Places"});
  const StatResults& r = form->Results();
  // Value cells carry three trailing spaces as right padding; Maximum follows the Basic count (0)
  // and the mean the Extended count (4).
  QCOMPARE(Cell(all, 1, 1), QString::number(*r.Maximum[0], 'f', 0) + "   ");
  QCOMPARE(Cell(all, 5, 1), QString::number(*r.MeanNN[0], 'f', 4) + "   ");
  QVERIFY(Cell(all, 10, 1).endsWith(" %"));
  // The choice is stored in entries 6 and 7 of the common settings, which the next test sets
  // directly.
  QCOMPARE(host_->AppSettings().Common()[6], 0);
  QCOMPARE(host_->AppSettings().Common()[7], 4);

  // Cancel keeps them.
  script.Then([](QDialog* dialog) {
    dialog->findChild<QSpinBox*>("stdec1Edit")->setValue(7);
    dialog->reject();
  });
  form->DecimalPlaces1Click();
  QCOMPARE(form->DecBasic(), 0);
  QCOMPARE(Cell(all, 1, 1), QString::number(*r.Maximum[0], 'f', 0) + "   ");
}

void AnalysisFormsTest::WideValuesAreWholeOnScreenAndInTheReport() {
  // A 1850 ms interval and a beat with a pulse pressure of 0, whose
  // Max./Min. is the sentinel 99999999; ten decimals everywhere.
  host_.reset();
  // Beat 50's interval becomes the largest; beat 60 gets a systolic equal to its diastolic
  // pressure, so its pulse pressure is 0.
  Load(300, [](std::vector<tools::SyntheticBeat>& beats) {
    beats[50].rri_ms = 1850;
    beats[60].sbp = beats[60].dbp;
  });
  // A new host on the new store, since the old host referred to the replaced store.
  host_ = std::make_unique<FormHost>(*store_, Dir("program"));
  host_->resize(1000, 750);
  host_->show();
  // Basic and Extended decimals set to 10 before the form opens, so its tables are built with the
  // widest numbers.
  host_->AppSettings().Common()[6] = 10;
  host_->AppSettings().Common()[7] = 10;
  TStatForm* form = OpenStatistics();
  QVERIFY(form);
  QTableWidget* all = form->Grid(1);
  QCOMPARE(Cell(all, 1, 1), QString("1850.0000000000   "));
  // Row 3, column 5 holds 99999999 with ten decimals, the widest text any table must fit.
  QCOMPARE(Cell(all, 3, 5), QString("99999999.0000000000   "));
  for (int number = 1; number <= 3; ++number) {
    QTableWidget* grid = form->Grid(number);
    const QFontMetrics metrics(grid->font());
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
      columns += grid->columnWidth(c);
      // Each cell's text plus 6 pixels of margin must fit its column; a failure names the table,
      // the cell and its text.
      for (int r = 0; r < grid->rowCount(); ++r)
        QVERIFY2(metrics.horizontalAdvance(Cell(grid, r, c)) + 6 <= grid->columnWidth(c),
                 qPrintable(QString("table %1 cell %2,%3: %4").arg(number).arg(r).arg(c).arg(Cell(grid, r, c))));
    }
    // Each table is at least as wide as its columns, and all three tables share the width of the
    // first.
    QVERIFY(grid->width() >= columns);
    QCOMPARE(grid->width(), all->width());
  }

  const ui::ReportPage page = form->Report();
  QPdfWriter writer(ui::QStringFromPath(Dir("measure.pdf")));
  // A high resolution keeps the font measurement fine-grained, so the millimetre widths below
  // carry little rounding.
  writer.setResolution(1200);
  for (const char* name : {"AllData", "SegmentedData"}) {
    const ui::ReportTable* table = page.Table(name);
    QVERIFY(table);
    // Report tables keep text of at least 7 pt and stay within 8 mm margins of a 210 mm wide page.
    QVERIFY(table->font.point_size >= 7);
    QVERIFY(table->rect_mm.left() >= 8 && table->rect_mm.right() <= 210 - 8);
    QFont font("Courier");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(table->font.point_size);
    const QFontMetricsF metrics(font, &writer);
    for (const auto& row : table->rows)
      for (size_t c = 0; c < row.size(); ++c) {
        // Advance in device dots divided by dots per inch gives inches, times 25.4 gives mm: 600
        // dots at 1200 dpi is 0.5 in, 12.7 mm.
        const double text_mm = metrics.horizontalAdvance(row[c]) / writer.logicalDpiX() * 25.4;
        // Each text needs 2 mm of room in its column; the 1e-9 absorbs floating-point error in the
        // sum.
        QVERIFY2(text_mm + 2 <= table->column_widths_mm[c] + 1e-9, qPrintable(QString("%1: %2 at %3 pt, %4 mm in %5 mm")
                                                                                  .arg(name, row[c])
                                                                                  .arg(table->font.point_size)
                                                                                  .arg(text_mm)
                                                                                  .arg(table->column_widths_mm[c])));
      }
  }
  // Report rows are found by label, and trimming drops the cell padding so the bare numbers can be
  // compared.
  QCOMPARE(page.Table("AllData")->Row("Maximum")->at(1).trimmed(), QString("1850.0000000000"));
  QCOMPARE(page.Table("AllData")->Row("Max./Min.")->at(5).trimmed(), QString("99999999.0000000000"));
}

void AnalysisFormsTest::TooManySegmentsAreNotedInTheFormAndTheReport() {
  store_->Tseg = 1;  // 300 one-second segments
  TStatForm* form = OpenStatistics();
  // With more segments than the form computes, too_many_segments is set and the note names the
  // limit of 200.
  QVERIFY(form->Results().too_many_segments);
  const QString note = QString::fromStdString(SegmentedDataNote(form->Results()));
  QVERIFY(note.contains("more than the 200"));
  // The same note appears in the segmented panel caption, as "n/a" in every value cell of that
  // table, as the last line of the results, and in the report.
  QCOMPARE(form->findChild<QLabel*>("Panel2")->text(), "Segmented Data  (" + note + ")");
  for (int c = 1; c < 6; ++c) QCOMPARE(Cell(form->Grid(2), 0, c), QString("n/a   "));
  const auto lines = form->ResultLines();
  QCOMPARE(QString::fromStdString(lines.back()), "  " + note);
  const ui::ReportPage page = form->Report();
  QCOMPARE(page.Table("SegmentedData")->Row("SDANN")->at(1).trimmed(), QString("n/a"));
  QVERIFY(page.Text("SegmentedDataNote"));
  QVERIFY(page.Text("SegmentedDataNote")->text.endsWith(note));
  // The note in the report must end above the first chart, so the two never overlap.
  QVERIFY(page.Text("SegmentedDataNote")->rect_mm.bottom() <= page.charts.front().rect_mm.top());
}

void AnalysisFormsTest::SaveAsWritesTheResultsFileOfTheCommandLineTool() {
  TStatForm* form = OpenStatistics();
  const auto path = Dir("stat.txt");
  QVERIFY(form->SaveResultsFile(ui::QStringFromPath(path)));
  const std::string bytes = FileBytes(path);
  // The file starts with the header lines and CRLF line ends, including lines of two spaces only.
  QVERIFY(bytes.starts_with("SUMMARY STATISTICS\r\n  \r\n  \r\n  File Name        = rec01.BRH\r\n"));
  const auto lines = ReadTextLines(path);
  QVERIFY(lines);
  // The expected lines are built from the store with the same file info, window statistics and the
  // form's Extended decimals, so the form must write exactly what the command-line functions give.
  const StatisticsFileInfo info{"rec01.BRH",
                                LocalDateText(store_->DataFileModified),
                                LocalTimeText(store_->DataFileModified),
                                store_->Tmin,
                                store_->WinEnd,
                                store_->Tseg};
  // The window's beats are found before WindowStatisticsInput reads the window from the store.
  FindWindowBeats(*store_);
  QCOMPARE(*lines, StatisticsResultLines(ComputeStatistics(WindowStatisticsInput(*store_)), info, form->DecExtended()));
  QVERIFY(std::find(lines->begin(), lines->end(), "Segmented Data") != lines->end());
  // A folder that cannot take the file: the error, no crash.
  ModalScript script;
  // The folder "missing" does not exist, so the write fails: false comes back and one error
  // message is shown.
  QVERIFY(!form->SaveResultsFile(ui::QStringFromPath(Dir("missing") / "stat.txt")));
  QCOMPARE(script.messages.size(), 1);
  QVERIFY(script.messages.front().startsWith("Error: Cannot write the file"));
}

void AnalysisFormsTest::ReportUsesThePaperOfTheReportFormat() {
  TStatForm* form = OpenStatistics();
  // Format 0 gives A4, 297 mm high: the chart must end at least 10 mm above the bottom, and the
  // footer sits below it within 5 mm of the edge.
  host_->AppSettings().System().SetReportFormat(0);
  ui::ReportPage a4 = form->Report();
  QCOMPARE(a4.paper, ui::PaperSize::kA4);
  QCOMPARE(a4.title, QString("Summary Statistics"));
  QCOMPARE(a4.Text("Title")->text, QString("Statistics"));
  QCOMPARE(a4.Text("FileName")->text, QString("rec01.BRH"));
  const auto* maximum = a4.Table("AllData")->Row("Maximum");
  QVERIFY(maximum);
  QCOMPARE(maximum->size(), size_t{6});
  // The cell text, padding included, is 10 characters long at the default decimals.
  QCOMPARE(maximum->at(1).size(), 10);
  QVERIFY(a4.Table("AllData")->Row("Minumum"));
  QVERIFY(a4.Table("SegmentedData")->Row("SDNN Index"));
  QCOMPARE(a4.Table("FileInfo")->Row("Size")->at(1), QString::fromStdString(form->Results().BeatCountText));
  QCOMPARE(a4.charts.size(), size_t{1});
  QVERIFY(a4.charts.front().chart);
  QVERIFY(a4.charts.front().rect_mm.bottom() <= 297 - 10);
  const ui::ReportText* footer = a4.Text("Footer");
  QVERIFY(footer);
  QVERIFY2(footer->text.startsWith("Analysed ") && footer->text.endsWith(" with VX-ZAR Ver. 0.1.0"),
           qPrintable(footer->text));
  QVERIFY(footer->rect_mm.top() >= a4.charts.front().rect_mm.bottom() && footer->rect_mm.bottom() <= 297 - 5);
  ui::ChartWidget* chart = form->ReportChart();
  QCOMPARE(chart->LeftAxisTitle(), QString("RR Interval (ms)"));
  QCOMPARE(chart->BottomAxisTitle(), QString("Time (s)"));
  // The report chart plots one point per store sample.
  QCOMPARE(chart->PointCount(0), store_->SampleCount);
  // The analysed window is shaded over the whole record.
  const auto* window = chart->findChild<QCPItemRect*>("AnalysedWindow");
  QVERIFY(window);
  QCOMPARE(window->topLeft->coords().x(), store_->Tmin);
  QCOMPARE(window->bottomRight->coords().x(), store_->WinEnd);

  host_->AppSettings().System().SetReportFormat(1);
  QCOMPARE(form->Report().paper, ui::PaperSize::kLetter);
  const auto pdf = Dir("statistics.pdf");
  QVERIFY(form->SaveReportAsPdf(ui::QStringFromPath(pdf)));
  const std::string bytes = FileBytes(pdf);
  QVERIFY(bytes.starts_with("%PDF"));
  // 612 by 792 points is the Letter page.
  QVERIFY(bytes.find("/MediaBox [0 0 612.000000 792.000000]") != std::string::npos);
}

void AnalysisFormsTest::SecondPreviewRequestIsIgnored() {
  TStatForm* form = OpenStatistics();
  ModalScript script;
  // The handler runs while the preview dialog is open, so the form must report busy then and
  // ignore the second request; the one dialog title recorded shows no second preview opened.
  bool busy_inside = false;
  script.Then([&](QDialog* dialog) {
    busy_inside = form->PreviewBusy();
    form->PrintPreview1Click();  // ignored: no second preview window
    dialog->reject();
  });
  form->PrintPreview1Click();
  QVERIFY(busy_inside);
  QCOMPARE(script.dialogs, QStringList{"Print Preview"});
  QVERIFY(!form->PreviewBusy());
}

void AnalysisFormsTest::JumpLeavesExactlyOneFormAndDareReturns() {
  StandInOffered histogram(AnalysisKind::kHistogram);
  // NotOffered removes the Poincare creator for the test, so its jump button is disabled and its
  // tooltip says so.
  NotOffered poincare(AnalysisKind::kPoincare);
  TStatForm* form = OpenStatistics();
  // QPointer turns null once the Statistics form is deleted, which shows the jump replaced it
  // instead of stacking a second form.
  QPointer<TStatForm> statistics(form);
  QAction* button = form->SpeedBar()->JumpButton(AnalysisKind::kHistogram);
  QVERIFY(button->isEnabled());
  QVERIFY(!form->SpeedBar()->JumpButton(AnalysisKind::kPoincare)->isEnabled());
  QVERIFY(form->SpeedBar()->JumpButton(AnalysisKind::kPoincare)->toolTip().startsWith("Poincare (not available"));
  button->trigger();
  // OpenForm delivers deferred deletes first, so only the Histogram form can be found here.
  AnalysisForm* open = host_->OpenForm();
  QVERIFY(open);
  QCOMPARE(open->Kind(), AnalysisKind::kHistogram);
  QVERIFY(statistics.isNull());
  QCOMPARE(host_->Current(), open);

  // Back to Statistics, then "DARE Screen".
  open->SpeedBar()->JumpButton(AnalysisKind::kStatistics)->trigger();
  // Jumping back to Statistics again leaves exactly one form.
  QCOMPARE(host_->FormCount(), 1);
  host_->OpenForm()->SpeedBar()->findChild<QAction*>("sbTD")->trigger();
  QCOMPARE(host_->FormCount(), 0);
  QCOMPARE(host_->Current(), host_->ChartsPage());
  QCOMPARE(host_->windowTitle(), QString("Host - rec01.BRH"));
}

void AnalysisFormsTest::SegmentedGuardBeepsWithTheLongTexts() {
  StandInOffered segmented(AnalysisKind::kSegmentedStatistics);
  TStatForm* form = OpenStatistics();
  QAction* button = form->SpeedBar()->JumpButton(AnalysisKind::kSegmentedStatistics);
  ModalScript script;
  store_->Tseg = 200;  // 300 s: one segment
  // The first two triggers are refused with the long texts, one segment as Information and 150 as
  // Warning.
  button->trigger();
  store_->Tseg = 2;  // 150 segments
  button->trigger();
  QCOMPARE(script.messages,
           (QStringList{"Information: Time segment is too large for the selected record!\n\nTotal number of "
                        "Time Segments in the record must be more than one!",
                        "Warning: Time segment is too short for the selected record!\n\nTotal number of Time "
                        "Segments in the record must be less than 100!"}));
  QCOMPARE(host_->OpenForm(), form);  // the form stays
  store_->Tseg = 3;                   // exactly 100 segments
  // Exactly 100 segments pass the guard, so the segmented form opens in place of Statistics.
  button->trigger();
  QCOMPARE(host_->OpenForm()->Kind(), AnalysisKind::kSegmentedStatistics);

  // Another form gives the short texts.
  store_->Tseg = 300;
  host_->OpenForm()->JumpTo(AnalysisKind::kStatistics);
  store_->Tseg = 200;
  {
    // The Trend creator is replaced only inside this block.
    StandInOffered trend(AnalysisKind::kTrend);
    host_->OpenAnalysis(AnalysisKind::kTrend);
    script.messages.clear();
    // From a form other than Statistics the guard shows only the first sentence of the message.
    host_->OpenForm()->JumpTo(AnalysisKind::kSegmentedStatistics);
    QCOMPARE(script.messages, QStringList{"Information: Time segment is too large for the selected record!"});
  }
}

void AnalysisFormsTest::PreferencesOnlyWithCustom() {
  TStatForm* form = OpenStatistics();
  auto item = [form](const char* name) { return form->MenuBar()->findChild<QAction*>(name); };
  QVERIFY(item("Standard1") && item("Preferences1"));
  // Standard and Presentation leave Preferences disabled; Custom enables it and becomes the active
  // scheme.
  item("Standard1")->trigger();
  QVERIFY(item("Standard1")->isChecked());
  QVERIFY(!item("Preferences1")->isEnabled());
  item("Presentation1")->trigger();
  QVERIFY(!item("Preferences1")->isEnabled());
  item("Custom1")->trigger();
  QVERIFY(item("Custom1")->isChecked());
  QVERIFY(item("Preferences1")->isEnabled());
  QCOMPARE(host_->AppSettings().ActiveScheme(), kCustomScheme);

  // Preferences opens on the Statistics page; OK stores the page into the Custom set.
  ModalScript script;
  script.Then([](QDialog* dialog) { dialog->accept(); });
  item("Preferences1")->trigger();
  QCOMPARE(script.dialogs, QStringList{"Custom Settings"});
  // The dialog opens on the Statistics page of the Preferences dialog.
  QCOMPARE(host_->PreferencesDialog().PrefsPage(), kStatisticsPage);
  // The panels take entry 21 of the set in force.
  host_->AppSettings().Schemes().Row(kCustomScheme)[21] = WinColor(10, 20, 30);
  // Opcija reapplies the appearance, so Panel1's style sheet carries the new colour: 10, 20, 30
  // written in hex is 0a 14 1e.
  form->Opcija();
  QVERIFY(form->findChild<QLabel*>("Panel1")->styleSheet().contains("#0a141e"));
}

void AnalysisFormsTest::ReturnCommandsCallTheMainWindow() {
  TStatForm* form = OpenStatistics();
  // Open asks the main window to open a file and returns to the charts, which closes the form.
  form->MenuBar()->findChild<QAction*>("Open1")->trigger();
  QCOMPARE(host_->file_opens, 1);
  QCOMPARE(host_->returns, 1);
  QCOMPARE(host_->FormCount(), 0);

  form = OpenStatistics();
  // Exit calls ExitClick and RepaintMainCharts once each and raises returns by two, from 1 to 3,
  // so the return path runs twice; the form still ends closed.
  form->SpeedBar()->findChild<QAction*>("SbExit")->trigger();
  QCOMPARE(host_->exits, 1);
  QCOMPARE(host_->repaints, 1);
  QCOMPARE(host_->returns, 3);
  QCOMPARE(host_->FormCount(), 0);

  form = OpenStatistics();
  // Close returns once, from 3 to 4.
  form->MenuBar()->findChild<QAction*>("Close1")->trigger();
  QCOMPARE(host_->returns, 4);
  QCOMPARE(host_->FormCount(), 0);
}

void AnalysisFormsTest::ChannelButtonsSetTheRunWideChannel() {
  StandInOffered histogram(AnalysisKind::kHistogram);
  // Statistics has no channel buttons; the StandInForm asks for four.
  QVERIFY(!OpenStatistics()->SpeedBar()->findChild<QAction*>("sbS"));  // Statistics has none
  host_->OpenAnalysis(AnalysisKind::kHistogram);
  auto* form = static_cast<StandInForm*>(host_->OpenForm());
  // A fresh settings folder shows channel 1.
  QCOMPARE(form->SpeedBar()->ShownChannel(), 1);
  QAction* diastolic = form->SpeedBar()->findChild<QAction*>("sbD");
  QCOMPARE(diastolic->toolTip(), QString("Diastolic Blood Pressure"));
  // sbD stores channel 3 in the run-wide settings and tells the form through ChannelChanged.
  diastolic->trigger();
  QCOMPARE(host_->AppSettings().BPChannel(), 3);
  QCOMPARE(form->channel_changes, 1);
  // A form opened later shows the same channel.
  form->JumpTo(AnalysisKind::kStatistics);
  host_->OpenAnalysis(AnalysisKind::kHistogram);
  QCOMPARE(host_->OpenForm()->SpeedBar()->ShownChannel(), 3);
}

void AnalysisFormsTest::HelpContentsWithoutTheProgram() {
  TStatForm* form = OpenStatistics();
  ModalScript script;
  // The fresh program folder holds no help file, so Help Contents only shows an information
  // message.
  form->MenuBar()->findChild<QAction*>("HelpContents1")->trigger();
  QCOMPARE(script.messages, QStringList{"Information: Corvantis VX-ZAR Help file is NOT installed on this computer!"});
}

void AnalysisFormsTest::ChartCommandsAndProperties() {
  StandInOffered histogram(AnalysisKind::kHistogram);
  // Statistics has no chart commands; the StandInForm, which has charts, does.
  QVERIFY(!OpenStatistics()->MenuBar()->findChild<QAction*>("SaveRRIasBMPFile1"));
  host_->OpenAnalysis(AnalysisKind::kHistogram);
  auto* form = static_cast<StandInForm*>(host_->OpenForm());
  QVERIFY(form->MenuBar()->findChild<QAction*>("SaveRRIasBMPFile1"));

  form->CopyChartToClipboard(form->UpperChart());
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  // The copy offers the chart both as SVG and as a bitmap image.
  QVERIFY(copied && copied->hasFormat("image/svg+xml") && copied->hasImage());

  ModalScript script;
  // The handler sets a title, hides series 0 and colours it green, then accepts; only the lower
  // chart, edited through BPChartEditor1, may change.
  script.Then([](QDialog* dialog) {
    auto* properties = qobject_cast<ChartPropertiesDialog*>(dialog);
    QVERIFY(properties);
    dialog->findChild<QLineEdit*>("TitleEdit")->setText("Night");
    dialog->findChild<QCheckBox*>("SeriesVisible0")->setChecked(false);
    properties->SetSeriesColor(0, QColor(0, 128, 0));
    dialog->accept();
  });
  form->MenuBar()->findChild<QAction*>("BPChartEditor1")->trigger();
  QCOMPARE(script.dialogs, QStringList{"Chart Properties"});
  QCOMPARE(form->LowerChart()->ChartTitle(), QString("Night"));
  QVERIFY(!form->LowerChart()->graph(0)->visible());
  QCOMPARE(form->LowerChart()->graph(0)->pen().color(), QColor(0, 128, 0));
  QCOMPARE(form->UpperChart()->ChartTitle(), QString());

  // An empty axis range is refused and the dialog stays.
  script.Then([](QDialog* dialog) {
    // XMax equal to XMin gives an empty range: accept is refused with a warning, the dialog stays
    // visible, and the handler then rejects it.
    dialog->findChild<QDoubleSpinBox*>("XMaxEdit")->setValue(dialog->findChild<QDoubleSpinBox*>("XMinEdit")->value());
    dialog->accept();
    QVERIFY(dialog->isVisible());
    dialog->reject();
  });
  form->EditChart(form->UpperChart());
  QCOMPARE(script.messages, QStringList{"Warning: Invalid axis range!   (maximum <= minimum)"});
}

void AnalysisFormsTest::ResultsTableMovesAndResets() {
  // In a 1000 by 784 area below a 30-pixel top, each chart is 990 by 350 and the lower starts at
  // 379, one pixel over the upper's last row at 30 + 350 - 1.
  QCOMPARE(HistogramChartsLayout(1000, 784, 30).upper, (PixelRect{1, 30, 990, 350}));
  QCOMPARE(HistogramChartsLayout(1000, 784, 30).lower, (PixelRect{1, 379, 990, 350}));
  // h = 350: round(332.5) = 332 (halves to even), round(367.5) = 368.
  const TwoChartLayout panelled = PanelledChartsLayout(1000, 784, 0, 100);
  QCOMPARE(panelled.upper, (PixelRect{101, 0, 790, 333}));
  QCOMPARE(panelled.lower, (PixelRect{101, 332, 790, 369}));
  // An area too small gives a height of 0 rather than a negative one.
  QCOMPARE(HistogramChartsLayout(50, 40, 0).upper.height, 0);
  // For a 1000 by 800 area and a 200-wide table: results centred at x 400 = 1000 / 2 - 100, y 40 =
  // 800 / 40 + 20; the first table at the right edge, x 800; the second table 20 pixels higher, y
  // 20.
  QCOMPARE(ResultsResetPosition(1000, 800, 200), (PixelPoint{400, 40}));
  QCOMPARE(FirstTableResetPosition(1000, 800, 200), (PixelPoint{800, 40}));
  QCOMPARE(SecondTableResetPosition(1000, 800, 200), (PixelPoint{800, 20}));
  // Home puts the table's bottom-right corner at the area's: 1000 - 200, 800 - 100.
  QCOMPARE(ResultsHomePosition(1000, 800, 200, 100), (PixelPoint{800, 700}));

  QWidget area;
  area.resize(800, 600);
  auto* table = new QTableWidget(3, 2, &area);
  table->setGeometry(100, 100, 200, 120);
  area.show();
  // MovableTable lets the table be dragged by its viewport.
  MovableTable movable(table);
  QWidget* viewport = table->viewport();
  const QPoint press(20, 20);
  SendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton);
  QVERIFY(movable.Dragging());
  QCOMPARE(table->cursor().shape(), Qt::PointingHandCursor);
  // Moving 30, 15 from the press moves the table by the same amount, from 100, 100 to 130, 115.
  SendMouse(viewport, QEvent::MouseMove, press + QPoint(30, 15), Qt::LeftButton);
  QCOMPARE(table->pos(), QPoint(130, 115));
  SendMouse(viewport, QEvent::MouseButtonRelease, press + QPoint(5, 5), Qt::LeftButton);
  QVERIFY(!movable.Dragging());
  // Mouse points are viewport-local and the viewport moved with the table, so releasing 5, 5 past
  // the press point moves it 5, 5 further: 135, 120.
  QCOMPARE(table->pos(), QPoint(135, 120));

  // The frame's reset commands work in the form's client area.
  StandInOffered histogram(AnalysisKind::kHistogram);
  host_->OpenAnalysis(AnalysisKind::kHistogram);
  AnalysisForm* form = host_->OpenForm();
  QWidget* client = form->Client();
  auto* results = new QTableWidget(2, 2, client);
  results->resize(200, 100);
  auto* second = new QTableWidget(2, 2, client);
  second->resize(150, 80);
  form->ResetResultsPosition(results);
  // Half the client width minus 100 centres the 200-wide table; the same y formula as for a
  // 800-high area above.
  QCOMPARE(results->pos(), QPoint(client->width() / 2 - 100, client->height() / 40 + 20));
  form->PlaceResultsHome(results);
  // Home places the table's bottom-right corner on the client's last pixel.
  QCOMPARE(results->geometry().bottomRight(), QPoint(client->width() - 1, client->height() - 1));
  form->ResetTablePositions(results, second);
  QCOMPARE(results->pos(), QPoint(client->width() - 200, client->height() / 40 + 20));
  QCOMPARE(second->pos(), QPoint(client->width() - 150, client->height() / 40));
}

void AnalysisFormsTest::CrossCursorFollowsTheMouseOnTheOverlay() {
  StandInOffered histogram(AnalysisKind::kHistogram);
  host_->OpenAnalysis(AnalysisKind::kHistogram);
  auto* form = static_cast<StandInForm*>(host_->OpenForm());
  ui::ChartWidget* upper = form->UpperChart();
  ui::ChartWidget* lower = form->LowerChart();
  upper->replot();
  lower->replot();
  CrossCursor cross({upper, lower});
  cross.SetHorizontal(true);
  SettingsRow scheme;
  // Scheme entries 154 and 147 give the cross pen: red with white gives cyan, 0, 255, 255.
  scheme[154] = WinColor(255, 0, 0);
  scheme[147] = WinColor(255, 255, 255);
  QCOMPARE(CrossPen(scheme, 154, 147).color(), QColor(0, 255, 255));
  cross.SetPen(CrossPen(scheme, 154, 147));
  int moves = 0;
  // The slot adds chart index + 1, so a move over the upper chart adds 1 and one over the lower
  // adds 2: 1 first, 3 after the lower move.
  connect(&cross, &CrossCursor::moved, this, [&moves](int chart, double, double) { moves += chart + 1; });

  const QPoint inside = upper->PlotArea().center();
  SendMouse(upper, QEvent::MouseMove, inside);
  QCOMPARE(cross.CrossX(), inside.x());
  QCOMPARE(moves, 1);
  QVERIFY(upper->CursorLine().has_value());
  QVERIFY(lower->CursorLine().has_value());
  // Both charts get the same cursor line, so the cross spans them.
  QCOMPARE(*upper->CursorLine(), *lower->CursorLine());
  // Outside the plot areas: the cross is erased and not drawn again.
  SendMouse(upper, QEvent::MouseMove, QPoint(1, 1));
  // CrossX of -1 means no cross is drawn.
  QCOMPARE(cross.CrossX(), -1);
  QVERIFY(!upper->CursorLine().has_value());
  // Dragging a results table erases it too.
  SendMouse(lower, QEvent::MouseMove, lower->PlotArea().center());
  QCOMPARE(moves, 3);
  auto* table = new QTableWidget(2, 2, form->Client());
  MovableTable movable(table, &cross);
  // A press on the table starts a drag, and the MovableTable given the cross erases it.
  SendMouse(table->viewport(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
  QCOMPARE(cross.CrossX(), -1);
}

void AnalysisFormsTest::TinyWindowsStayWellFormed() {
  // 0, 1 and 2 beats in the window, and a constant series.
  for (int beats : {0, 1, 2}) {
    // From just after the first beat to just after beat `beats`.
    ApplySetZoom(*store_, 0.1, beats == 0 ? 0.5 : store_->BeatTime[static_cast<size_t>(beats)] + 0.15);
    // Each pass opens Statistics again on the new zoom; the host releases the previous form first.
    TStatForm* form = OpenStatistics();
    QVERIFY(form);
    QCOMPARE(form->Results().BeatCount, beats);
    for (int row = 1; row < 16; ++row)
      for (int column = 1; column < 6; ++column) {
        const QString text = Cell(form->Grid(1), row, column);
        // No cell may show NaN or infinity for a window of 0, 1 or 2 beats.
        QVERIFY2(!text.contains("nan") && !text.contains("inf"), qPrintable(text));
      }
    // Saving the results and building the report must also work for such windows.
    QVERIFY(form->SaveResultsFile(ui::QStringFromPath(Dir("tiny.txt"))));
    QVERIFY(!form->Report().tables.empty());
  }
}

}  // namespace vx::varlab

QTEST_MAIN(vx::varlab::AnalysisFormsTest)
#include "analysis_forms_test.moc"
