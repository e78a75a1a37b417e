// The Segmented Statistics, Histogram and Trend forms on the offscreen
// platform, hosted by a stand-in for the main window, over the example
// record (15 minutes of generated beats): what they show, their modes, and
// Save As against the command-line tool. With VX_SCREENSHOT_DIR set, each
// form is also saved there as a picture.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <memory>
#include <sstream>

#include "common/ui/text_codec.h"
#include "tests/varlab_ui/analysis_form_host.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/beatgen/beat_list_generator.h"
#include "varlab/cli/cli_commands.h"
#include "varlab/io/brh_loader.h"
#include "varlab/store/navigation.h"
#include "varlab/ui/forms/hist_form.h"
#include "varlab/ui/forms/seg_stat_form.h"
#include "varlab/ui/forms/time_domain_kit.h"
#include "varlab/ui/forms/trend_form.h"

namespace vx::varlab {
namespace {

// Reads the whole file as raw bytes; binary mode keeps the \r\n line ends, so the comparison with
// the tool's output and the histogram's "\r\nNo. of Bars = 9\r\n" search see the file exactly as
// written.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs one command-line command in-process and returns only what it wrote to its output stream.
// The error stream is dropped, and so is whatever the call returns, so a comparison against a
// saved form file sees only the report text.
std::string CliOutput(cli::CommandFunction command, std::vector<std::string> args) {
  std::ostringstream out, err;
  cli::CommandContext context{std::move(args), out, err};
  command(context);
  return out.str();
}

// Builds the --decimals argument from the form's extended decimal count, so the tool prints with
// the precision the form used; a count of 4 gives "0,4".
template <typename Form>
std::string Decimals(Form* form) {
  return "0," + std::to_string(form->DecExtended());
}

// Does nothing unless VX_SCREENSHOT_DIR is set and non-empty. The picture is written straight into
// that directory as name.png, and a failed save is not checked.
void Screenshot(QWidget* widget, const char* name) {
  const QByteArray dir = qgetenv("VX_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  widget->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace

// QtTest calls init before each slot, so every case starts from a new temporary directory, a newly
// generated example record, a new store and a new host window.
class TimeDomainFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void SegmentedOpensWithItsSegmentsAndSavesWhatTheToolWrites();
  void SegmentedTTestModePicksAndDiscards();
  void SegmentedMeasurementReadsTheNearestSegment();
  void TrendShowsTheFitsAndSavesWhatTheToolWrites();
  void TrendMeasurementShowsSegmentFits();
  void HistogramClassesFollowTheScaleAndWidth();
  void HistogramClassIntervalDialog();
  void JumpsLeaveOneFormAndGuardTheSegments();
  void SegmentTablesRunOntoFurtherPagesWhole();
  void ReportsCarryUnitsLegendsAndTheFooter();
  void SpeedBarsShowEveryButtonAt1100Pixels();

 private:
  // Builds paths inside the current case's temporary directory. Dir("") gives the directory
  // itself, which init uses as the results directory.
  std::filesystem::path Dir(const char* name) const { return PathFromUtf8(dir_->path().toStdString()) / name; }
  // Opens an analysis through the host and casts the host's current form to the expected type. The
  // cast yields null if another kind of form is open, and each caller catches that with QVERIFY.
  template <typename Form>
  Form* Open(AnalysisKind kind) {
    host_->OpenAnalysis(kind);
    return qobject_cast<Form*>(host_->OpenForm());
  }

  // Replaced in init. QTemporaryDir deletes its directory when destroyed, so each case discards
  // the previous case's files.
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<BeatSeriesStore> store_;
  std::unique_ptr<FormHost> host_;
  // UTF-8 path of the example record, passed as the tool's first argument so the tool analyses the
  // same file the store loaded.
  std::string brh_;
};

void TimeDomainFormsTest::init() {
  // The old host goes first, before the store and directory it was built over are replaced.
  host_.reset();
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  std::filesystem::create_directories(Dir("program"));
  const auto path = Dir("example.BRH");
  // Generates the beat list with default options and writes it as the record that every case
  // opens.
  tools::WriteBeatFile(path, tools::GenerateBeatList({}));
  brh_ = PathToUtf8(path);
  store_ = std::make_unique<BeatSeriesStore>();
  LoadRequest request;
  request.brh_path = path;
  // The 0.1 s sample step is set both in the load request and on the store.
  request.sample_step_s = 0.1;
  store_->SampleStep = 0.1;
  LoadBrhFile(request, *store_);
  store_->ResultsDir = PathToUtf8(Dir(""));
  host_ = std::make_unique<FormHost>(*store_, Dir("program"));
  // 1100 pixels is the width that SpeedBarsShowEveryButtonAt1100Pixels depends on.
  host_->resize(1100, 780);
  // The window must be shown. Qt reports a child as visible only when its ancestors are shown, and
  // chart pixel positions need a laid-out window.
  host_->show();
}

void TimeDomainFormsTest::SegmentedOpensWithItsSegmentsAndSavesWhatTheToolWrites() {
  auto* form = Open<TSegStatForm>(AnalysisKind::kSegmentedStatistics);
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), QString("Segmented Statistics"));
  // The first channel's segment list has the 14 segments the RRI panel reports. Later point times
  // (150 s for the third point, 390 s for the seventh) are 60 s apart, and 896.2 s holds 14 whole
  // 60 s segments.
  QCOMPARE(form->Results().segments[0].size(), size_t{14});
  QCOMPARE(form->RriPanel()->Value("No. of Segments"), QString("14"));
  QCOMPARE(form->LowerChart()->LeftAxisTitle(), QString("SBP (mmHg)"));
  QVERIFY(form->SpeedBar()->JumpButton(AnalysisKind::kStatistics)->isEnabled());
  Screenshot(host_.get(), "segmented");
  const ui::ReportPage report = form->Report();
  QCOMPARE(report.title, QString("Segmented statistics"));
  QCOMPARE(report.charts.size(), size_t{2});

  const auto plain = Dir("segm.txt");
  QVERIFY(form->SaveResultsFile(ui::QStringFromPath(plain)));
  // The saved file must be byte for byte the tool's output at the same decimals.
  QCOMPARE(FileBytes(plain), CliOutput(cli::RunSegments, {brh_, "--decimals", Decimals(form)}));

  // A test of segments 2 and 5 on DBP, then back to normal mode.
  form->SetBPChannel(3);
  form->sbtTestClick(true);
  // PointPixel takes a zero-based index, so 1 and 4 are segments 2 and 5, matching --pick "2,5". A
  // true last argument to MouseDownAt picks with the left button (group 1), and false picks group
  // 2.
  const QPointF second = form->PointPixel(1), fifth = form->PointPixel(4);
  form->MouseDownAt(second.x(), second.y(), true);
  form->MouseDownAt(fifth.x(), fifth.y(), false);
  Screenshot(host_.get(), "segmented_ttest");
  // Leaving test mode keeps the finished test, so Test() is true and the saved file includes it.
  form->sbtTestClick(false);
  QVERIFY(form->Test());
  const auto tested = Dir("segm_test.txt");
  QVERIFY(form->SaveResultsFile(ui::QStringFromPath(tested)));
  QCOMPARE(FileBytes(tested),
           CliOutput(cli::RunSegments, {brh_, "--pick", "2,5", "--channel", "DBP", "--decimals", Decimals(form)}));
}

void TimeDomainFormsTest::SegmentedTTestModePicksAndDiscards() {
  auto* form = Open<TSegStatForm>(AnalysisKind::kSegmentedStatistics);
  QVERIFY(form);
  auto* source = form->findChild<QAction*>("TimeDiagram1");
  // Unchecking first makes the following trigger() turn the action on, whatever its state was.
  source->setChecked(false);
  source->trigger();  // on
  QVERIFY(source->isChecked());
  QAction* save = form->findChild<QAction*>("FileSaveAsItem");
  QAction* jump = form->SpeedBar()->JumpButton(AnalysisKind::kStatistics);
  QAction* trend_jump = form->SpeedBar()->JumpButton(AnalysisKind::kFft);
  // Records whether the kFft jump was enabled before test mode, so the check after leaving it can
  // show that test mode does not enable it.
  const bool fft_offered = trend_jump && trend_jump->isEnabled();

  // Test mode turns the time diagram off and disables Save As, the statistics jump and values
  // mode, so nothing else runs on the form while picking.
  form->sbtTestClick(true);
  QVERIFY(!source->isChecked());
  QVERIFY(!save->isEnabled());
  QVERIFY(!jump->isEnabled());
  QVERIFY(!form->findChild<QAction*>("sbValues")->isEnabled());
  QVERIFY(form->TestPanel()->isVisible());
  // Left button only: group 1 shown, no t.
  const QPointF third = form->PointPixel(2);
  form->MouseDownAt(third.x(), third.y(), true);
  // Panel values are one-based, so index 2 shows as point 3. Its time, 150 s, is printed with
  // three decimals.
  QCOMPARE(form->TestPanel()->Value("Nearest Point 1"), QString("3"));
  QCOMPARE(form->TestPanel()->Value("Time 1"), QString("150.000"));
  // With only group 1 chosen, no t is computed yet and the panel shows a bare "0". A computed t
  // carries six decimals, as the next check shows.
  QCOMPARE(form->TestPanel()->Value("T value RRI"), QString("0"));
  QVERIFY(!form->Test());
  // The same segment twice: t = 0.
  form->MouseDownAt(third.x(), third.y(), false);
  // Picking the same segment for both groups compares a segment with itself, so t is zero.
  QCOMPARE(form->TestPanel()->Value("T value RRI"), QString("0.000000"));
  // Reverse order gives the opposite sign.
  const QPointF first = form->PointPixel(0);
  // Group 2 becomes the first segment, giving t for segment 3 against segment 1. The next two
  // clicks swap the two segments between the groups.
  form->MouseDownAt(first.x(), first.y(), false);
  const QString forward = form->TestPanel()->Value("T value RRI");
  form->MouseDownAt(first.x(), first.y(), true);
  form->MouseDownAt(third.x(), third.y(), false);
  const QString reverse = form->TestPanel()->Value("T value RRI");
  // Swapping the groups must only flip the sign, so the leading minus is added or stripped before
  // comparing.
  QCOMPARE(reverse, forward.startsWith('-') ? forward.mid(1) : "-" + forward);

  form->sbtTestClick(false);
  QVERIFY(source->isChecked());
  QVERIFY(save->isEnabled());
  QVERIFY(jump->isEnabled());
  // Only checked when the form has this jump at all; leaving test mode must restore its earlier
  // state rather than enable it.
  if (trend_jump) QCOMPARE(trend_jump->isEnabled(), fft_offered);  // a disabled jump stays disabled
  QVERIFY(form->Test());
  // The RRI panel keeps the last test, which is the reversed pair.
  QCOMPARE(form->RriPanel()->Value("T value"), reverse);
  // Another channel discards the test.
  form->SetBPChannel(3);
  QVERIFY(!form->Test());
  QCOMPARE(form->RriPanel()->Value("T value"), QString("0"));
  QCOMPARE(form->BpPanel()->Caption(), QString("DBP"));
}

void TimeDomainFormsTest::SegmentedMeasurementReadsTheNearestSegment() {
  auto* form = Open<TSegStatForm>(AnalysisKind::kSegmentedStatistics);
  QVERIFY(form);
  form->MouseMoveAt(100, 100);
  // Outside values and test modes no segment is tracked, so hovering gives -1.
  QCOMPARE(form->NearestSegment(), -1);  // no points outside the modes
  form->sbValuesClick(true);
  // Values mode and test mode exclude each other, so the test button is disabled while measuring.
  QVERIFY(!form->findChild<QAction*>("sbtTest")->isEnabled());
  const QPointF at = form->PointPixel(6);
  // The pointer is 3 pixels right of and 2 pixels above point 6 and still resolves to it. It shows
  // as point 7 at 390 s, which is 150 + 4 × 60.
  form->MouseMoveAt(at.x() + 3, at.y() - 2);
  QCOMPARE(form->NearestSegment(), 6);
  QCOMPARE(form->RriPanel()->Value("Nearest Point"), QString("7"));
  QCOMPARE(form->RriPanel()->Value("Time"), QString("390.000"));
  const SegmentValues& seg = form->Results().segments[0][6];
  // The mean is dereferenced, so the test relies on the seventh segment having one. It is printed
  // with two decimals.
  QCOMPARE(form->RriPanel()->Value("Mean Value"), QString::number(*seg.mean, 'f', 2));
  Screenshot(host_.get(), "segmented_measure");
  form->sbValuesClick(false);
  QVERIFY(form->findChild<QAction*>("sbtTest")->isEnabled());
}

void TimeDomainFormsTest::TrendShowsTheFitsAndSavesWhatTheToolWrites() {
  // The zoom is set before the form opens, so the chart title, the zoomed fits and the tool's
  // --from/--to all cover 100 to 700 s.
  ApplySetZoom(*store_, 100, 700);
  auto* form = Open<TTrendForm>(AnalysisKind::kTrend);
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), QString("Trend"));
  QCOMPARE(form->UpperChart()->ChartTitle(), QString("Trend Analysis of example.BRH from 100 to 700 s"));
  const LineFit& whole = form->Results().whole[0];
  // whole[0] is the RRI fit over the whole record. The "(zoomed)" value comes from window[0], the
  // fit over the zoom window.
  QCOMPARE(form->RriPanel()->Value("Coef. A"), QString::number(*whole.CoefA, 'f', form->DecExtended()));
  QCOMPARE(form->RriPanel()->Value("SEE (zoomed)"),
           QString::number(*form->Results().window[0].SEE, 'f', form->DecExtended()));
  // Enabled here because a zoom is set. TrendMeasurementShowsSegmentFits opens without one and
  // finds it disabled.
  QVERIFY(form->findChild<QAction*>("sbZoomed")->isEnabled());
  Screenshot(host_.get(), "trend");
  // Channel 4 is PP, and whole[] is indexed by the same channel number.
  form->SetBPChannel(4);
  QCOMPARE(form->BpPanel()->Caption(), QString("PP"));
  QCOMPARE(form->BpPanel()->Value("Coef. B"),
           QString::number(*form->Results().whole[4].CoefB, 'f', form->DecExtended()));
  const auto path = Dir("trend.txt");
  QVERIFY(form->SaveResultsFile(ui::QStringFromPath(path)));
  QCOMPARE(FileBytes(path), CliOutput(cli::RunTrend, {brh_, "--from", "100", "--to", "700", "--channel", "PP",
                                                      "--decimals", Decimals(form)}));
  QVERIFY(!form->Report().charts.empty());
}

void TimeDomainFormsTest::TrendMeasurementShowsSegmentFits() {
  auto* form = Open<TTrendForm>(AnalysisKind::kTrend);
  QVERIFY(form);
  QVERIFY(!form->findChild<QAction*>("sbZoomed")->isEnabled());  // the whole record is shown
  auto* source = form->findChild<QAction*>("TimeDiagram1");
  auto* segments = form->findChild<QAction*>("SegmentedTrend1");
  // Forces a known start state, time diagram on and segmented trend off, so the values mode switch
  // below is seen to flip both.
  if (!source->isChecked()) source->trigger();
  if (segments->isChecked()) segments->trigger();
  form->sbValuesClick(true);
  QVERIFY(!source->isChecked());
  QVERIFY(segments->isChecked());
  QVERIFY(!form->findChild<QAction*>("FileSaveAsItem")->isEnabled());
  const QPointF at = form->PointPixel(3);
  // The pointer is 4 pixels below point 3 and still picks segment index 3, shown one-based as "4".
  form->MouseMoveAt(at.x(), at.y() + 4);
  QCOMPARE(form->NearestSegment(), 3);
  QCOMPARE(form->RriPanel()->Value("Segment"), QString("4"));
  QCOMPARE(form->RriPanel()->Value("Seg. Coef. B"),
           QString::number(*form->Results().segments[0][3].CoefB, 'f', form->DecExtended()));
  Screenshot(host_.get(), "trend_measure");
  form->sbValuesClick(false);
  QVERIFY(source->isChecked());
  QVERIFY(!segments->isChecked());
  QVERIFY(form->findChild<QAction*>("FileSaveAsItem")->isEnabled());
  // Leaving values mode restores the diagram and Save As but does not enable sbZoomed, since no
  // zoom is set.
  QVERIFY(!form->findChild<QAction*>("sbZoomed")->isEnabled());
}

void TimeDomainFormsTest::HistogramClassesFollowTheScaleAndWidth() {
  // The scale limits and class widths are written before the form opens, and the class checks
  // below follow from these values.
  CommonSettings& common = host_->AppSettings().Common();
  MainViewState view = ReadMainViewState(common);
  view.rri_min = 600;
  view.rri_max = 1000;
  view.bp_min = 40;
  view.bp_max = 200;
  WriteMainViewState(common, view);
  // Widths are stored as value × 10000. The dialog test confirms this: 25 ms is stored as 250000.
  common[59] = 50 * 10000;  // RRI class width 50 ms
  common[134] = 5 * 10000;  // BP 5 mmHg
  auto* form = Open<THistForm>(AnalysisKind::kHistogram);
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), QString("Histogram"));
  const HistogramSeries& rri = form->Results()[0];
  // Centres run from 600 to 1000 in steps of 50, so (1000 − 600) / 50 + 1 = 9 classes, with edges
  // from 575 to 1025.
  QCOMPARE(rri.range.ClassCount, 9);
  QCOMPARE(rri.ClassCentre.front(), 600.0);
  QCOMPARE(rri.ClassCentre.back(), 1000.0);
  int counted = 0;
  for (int count : rri.ClassCount) counted += count;
  // The counts add up to the window's beat count, so no beat falls outside the classes.
  QCOMPARE(counted, store_->WinBeatCount);  // every beat of the example lies in 575 .. 1025
  // 11 rows: row 10 holds the "No. of Bars=" line, and row 1 shows 575, the first class's lower
  // edge (600 − 25).
  QCOMPARE(form->ClassTable(0)->rowCount(), 11);
  QCOMPARE(form->ClassTable(0)->item(10, 0)->text(), QString("No. of Bars="));
  QCOMPARE(form->ClassTable(0)->item(1, 0)->text(), QString("575"));
  QCOMPARE(form->ResultsTable()->item(11, 1)->text(), QString("50.0000"));
  // The axis spans the class edges, half a width beyond the outer centres.
  QCOMPARE(form->UpperChart()->xAxis->range().lower, 575.0);
  QCOMPARE(form->UpperChart()->xAxis->range().upper, 1025.0);
  Screenshot(host_.get(), "histogram");
  QCOMPARE(form->Report().charts.size(), size_t{3});  // both histograms and the RRI time diagram

  const auto path = Dir("hist.txt");
  QVERIFY(form->SaveResultsFile(ui::QStringFromPath(path)));
  const std::string bytes = FileBytes(path);
  QVERIFY(bytes.find("\r\nNo. of Bars = 9\r\n") != std::string::npos);
  // The tool is given the same scales and widths that were written to the settings, so both
  // outputs must match.
  QCOMPARE(bytes, CliOutput(cli::RunHistogram, {brh_, "--rri-scale", "600,1000", "--bp-scale", "40,200",
                                                "--class-width", "50,5", "--decimals", Decimals(form)}));

  // The "all" button shows the bars of channels 1 to 4. Choosing one channel afterwards leaves
  // only that channel's bars.
  form->sbAllClick();
  QVERIFY(form->AllBP());
  for (int s = 1; s < 5; ++s) QVERIFY(form->Bars(s)->visible());
  Screenshot(host_.get(), "histogram_all");
  form->SetBPChannel(2);
  QVERIFY(!form->AllBP());
  QVERIFY(form->Bars(2)->visible());
  QVERIFY(!form->Bars(1)->visible());
}

void TimeDomainFormsTest::HistogramClassIntervalDialog() {
  auto* form = Open<THistForm>(AnalysisKind::kHistogram);
  QVERIFY(form);
  ModalScript script;
  // The queued step acts on the class interval dialog once the click below opens it.
  script.Then([](QDialog* dialog) {
    // 0.5 is refused: accept leaves the dialog open and raises the one "Invalid entry!" message
    // checked below.
    dialog->findChild<QLineEdit*>("BarEdit")->setText("0.5");  // below 1 ms
    dialog->accept();
    QVERIFY(dialog->isVisible());
    dialog->findChild<QLineEdit*>("BarEdit")->setText("25");
    // A decimal comma is accepted, so "2,5" becomes a width of 2.5.
    dialog->findChild<QLineEdit*>("BloodEdit")->setText("2,5");
    dialog->accept();
  });
  form->SetClassIntervalClick();
  QCOMPARE(script.dialogs, QStringList{"Set Class Interval"});
  QCOMPARE(script.messages.size(), 1);
  QVERIFY(script.messages.front().endsWith("Invalid entry!"));
  QCOMPARE(form->RriClassWidth(), 25.0);
  QCOMPARE(form->BpClassWidth(), 2.5);
  // The accepted width is stored in the settings as 25 × 10000.
  QCOMPARE(host_->AppSettings().Common()[59], 250000);
  QCOMPARE(form->Results()[0].ClassWidth, 25.0);
  QCOMPARE(form->Results()[3].ClassWidth, 2.5);

  // Cancelling the dialog keeps the width at 25 even though 40 was typed.
  script.Then([](QDialog* dialog) {
    dialog->findChild<QLineEdit*>("BarEdit")->setText("40");
    dialog->reject();
  });
  form->SetClassIntervalClick();
  QCOMPARE(form->Results()[0].ClassWidth, 25.0);
}

void TimeDomainFormsTest::JumpsLeaveOneFormAndGuardTheSegments() {
  host_->OpenAnalysis(AnalysisKind::kStatistics);
  // Each jump replaces the open form instead of adding one, so after three jumps the host still
  // has a single form.
  QVERIFY(host_->OpenForm()->JumpTo(AnalysisKind::kHistogram));
  QVERIFY(qobject_cast<THistForm*>(host_->OpenForm()));
  QVERIFY(host_->OpenForm()->JumpTo(AnalysisKind::kTrend));
  QVERIFY(qobject_cast<TTrendForm*>(host_->OpenForm()));
  QVERIFY(host_->OpenForm()->JumpTo(AnalysisKind::kSegmentedStatistics));
  QVERIFY(qobject_cast<TSegStatForm*>(host_->OpenForm()));
  QCOMPARE(host_->FormCount(), 1);

  // 896.2 s hold one segment of 500 s: Segmented is refused with a message.
  store_->Tseg = 500;
  QVERIFY(host_->OpenForm()->JumpTo(AnalysisKind::kTrend));
  // With no step queued, the script only records the refusal message.
  ModalScript script;
  QVERIFY(!host_->OpenForm()->JumpTo(AnalysisKind::kSegmentedStatistics));
  QCOMPARE(script.messages.size(), 1);
  // A refused jump leaves the Trend form open.
  QVERIFY(qobject_cast<TTrendForm*>(host_->OpenForm()));
}

// Short segments make tables longer than a page: every row is printed once,
// whole, in order, each continuation headed by the table's name, column
// titles and units; A4 and Letter alike.
void TimeDomainFormsTest::SegmentTablesRunOntoFurtherPagesWhole() {
  // 5 s segments give 179 segments in 896.2 s, enough to overflow a page.
  store_->Tseg = 5;
  auto* form = Open<TSegStatForm>(AnalysisKind::kSegmentedStatistics);
  QVERIFY(form);
  const size_t segments = form->Results().segments[0].size();
  QVERIFY(segments >= 150);
  for (int format : {0, 1}) {
    host_->AppSettings().System().SetReportFormat(format);
    const ui::ReportPage report = form->SegmentStatisticsReport();
    // Paper height less the bottom margin. Every table piece must end at or above it, with 1e-9 of
    // slack for rounding.
    const double limit = ui::PaperSizeMm(report.paper).height() - report.bottom_margin_mm;
    const std::vector<ui::ReportPage> pages = ui::PaginateReport(report);
    QVERIFY(pages.size() > 2);
    for (const QString name : {"SegmentTable", "ChannelSegmentTable"}) {
      const ui::ReportTable& whole = *report.Table(name);
      // Three heading rows (name, column titles, units) plus one row per segment; row 2 holds the
      // units.
      QCOMPARE(whole.rows.size(), segments + 3);
      QVERIFY(whole.rows[2][0].contains(name == "SegmentTable" ? "[ms]" : "[mmHg]"));
      std::vector<std::vector<QString>> printed;
      for (size_t k = 0; k < pages.size(); ++k) {
        const ui::ReportTable* piece = pages[k].Table(name);
        if (!piece) continue;
        QVERIFY(piece->rect_mm.bottom() <= limit + 1e-9);
        // The first piece is taken whole. A continuation must repeat the three heading rows, which
        // are skipped before its rows are appended.
        const bool continued = !printed.empty();
        if (continued)
          for (size_t h = 0; h < 3; ++h) QCOMPARE(piece->rows[h], whole.rows[h]);
        printed.insert(printed.end(), piece->rows.begin() + (continued ? 3 : 0), piece->rows.end());
      }
      // Joining the pieces must rebuild the table exactly: each row once, in order.
      QCOMPARE(printed, whole.rows);
    }
    // pages[1] is the second page, where the running head first appears.
    QCOMPARE(pages[1].Text("RunningHead")->text, QString("Segmented Statistics - example.BRH"));
    for (size_t k = 0; k < pages.size(); ++k) {
      QVERIFY(pages[k].Text("Footer"));
      // Every page carries a footer and a one-based "Page k of n".
      QCOMPARE(pages[k].Text("PageNumber")->text, QString("Page %1 of %2").arg(k + 1).arg(pages.size()));
    }
  }
}

void TimeDomainFormsTest::ReportsCarryUnitsLegendsAndTheFooter() {
  // Returns an empty string when the page has no footer, so the startsWith checks fail instead of
  // dereferencing null.
  auto footer_of = [](const ui::ReportPage& page) {
    const ui::ReportText* footer = page.Text("Footer");
    return footer ? footer->text : QString();
  };
  // Only plottable legend items are collected, and a hidden legend yields an empty list.
  auto legend_names = [](const ui::ChartWidget* chart) {
    QStringList names;
    if (!chart->legend->visible()) return names;
    for (int i = 0; i < chart->legend->itemCount(); ++i)
      if (auto* item = qobject_cast<QCPPlottableLegendItem*>(chart->legend->item(i)))
        names << item->plottable()->name();
    return names;
  };

  auto* segmented = Open<TSegStatForm>(AnalysisKind::kSegmentedStatistics);
  QVERIFY(segmented);
  const ui::ReportPage indices = segmented->Report();
  QVERIFY(footer_of(indices).startsWith("Analysed "));
  QVERIFY(indices.Table("Indices")->rows[3][0].contains(" ms"));
  QVERIFY(indices.Table("Indices")->rows[3][0].contains(" mmHg"));
  QVERIFY(footer_of(segmented->SegmentStatisticsReport()).startsWith("Analysed "));
  QVERIFY(legend_names(segmented->UpperChart()).contains("RRI"));
  QVERIFY(legend_names(segmented->LowerChart()).contains("SBP"));

  auto* histogram = Open<THistForm>(AnalysisKind::kHistogram);
  QVERIFY(histogram);
  const ui::ReportPage hist = histogram->Report();
  QVERIFY(footer_of(hist).startsWith("Analysed "));
  const auto& results = hist.Table("Results")->rows;
  // simplified() collapses the spacing between the unit columns before comparing.
  QCOMPARE(results[1][0].simplified(), QString("[ms] [mmHg] [mmHg] [mmHg] [mmHg]"));
  // Kurtosis is dimensionless and must carry "[-]" wherever it appears.
  for (const auto& row : results)
    if (row[0].startsWith("Kurtosis")) QVERIFY(row[0].contains("[-]"));
  histogram->sbAllClick();
  // After the "all" button the lower legend lists the four BP channels in this order.
  QCOMPARE(legend_names(histogram->LowerChart()), QStringList({"SBP", "MBP", "DBP", "PP"}));

  auto* trend = Open<TTrendForm>(AnalysisKind::kTrend);
  QVERIFY(trend);
  const ui::ReportPage numbers = trend->Report();
  QVERIFY(footer_of(numbers).startsWith("Analysed "));
  QVERIFY(numbers.Table("TrendNumbers")->rows[1][0].startsWith("RRI"));
  QVERIFY(numbers.Table("TrendNumbers")->rows[1][0].contains("[ms/s]"));
  const ui::ReportPage tables = trend->TrendStatisticsReport();
  QVERIFY(footer_of(tables).startsWith("Analysed "));
  QVERIFY(tables.Table("ChannelTrendTables")->rows[1][0].contains("[mmHg/s]"));
  QCOMPARE(tables.Table("ChannelTrendTables")->header_rows, 2);
  // Channel 3 replaces SBP with DBP in the lower chart's legend.
  trend->SetBPChannel(3);
  QVERIFY(legend_names(trend->LowerChart()).contains("DBP"));
  QVERIFY(!legend_names(trend->LowerChart()).contains("SBP"));
}

void TimeDomainFormsTest::SpeedBarsShowEveryButtonAt1100Pixels() {
  for (AnalysisKind kind : {AnalysisKind::kSegmentedStatistics, AnalysisKind::kHistogram, AnalysisKind::kTrend}) {
    host_->OpenAnalysis(kind);
    auto* form = qobject_cast<AnalysisForm*>(host_->OpenForm());
    QVERIFY(form);
    // Lets the toolbar finish its layout before its overflow button is checked.
    QCoreApplication::processEvents();
    QToolBar* bar = form->SpeedBar();
    QCOMPARE(host_->width(), 1100);
    // Qt's toolbar extension button appears only when actions overflow the bar, so a hidden one
    // means every button fits at 1100 pixels.
    for (QToolButton* extension : bar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
      QVERIFY2(!extension->isVisible(), qPrintable(form->windowTitle()));
    QVERIFY(!bar->findChild<QAction*>("sbTD")->icon().isNull());
    QCOMPARE(bar->findChild<QAction*>("sbTD")->toolTip(), QString("DARE Screen"));
  }
}

}  // namespace vx::varlab

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(vx::varlab::TimeDomainFormsTest)
#include "time_domain_forms_test.moc"
