// The main charts of the real window on the offscreen platform: mouse markers
// and zoom, the typed zoom, paging, the Segmented Statistics rule, the event
// marker in effect, the navigation dialogs' refusals, the cursor overlay, the
// report page and the exports.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <memory>

#include "common/number_format.h"
#include "common/text_file.h"
#include "common/ui/chart_export.h"
#include "common/ui/chart_widget.h"
#include "tests/varlab_ui/analysis_form_host.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/beatgen/beat_list_generator.h"
#include "tools/program_folder/program_folder.h"
#include "varlab/store/navigation.h"
#include "varlab/ui/main_form.h"
#include "varlab/ui/marker_bar.h"

namespace vx::varlab {
namespace {

// Opens generated beat lists in the real main window: 600 s with three event markers by default,
// written by WriteRecord with an .ema file beside the record. The tests drive the charts with
// mouse and wheel events placed by converting times to pixels through the current x axis. They
// then check the shared BeatSeriesStore (Tmin/Tmax analysis window, View* shown range, Win* sample
// range, Zoomed, Paging), labels found by object name, and the messages the dialogs show. Dialogs
// are answered by ModalScript steps queued before the action. A step can call accept several
// times, because a refused entry leaves the dialog open. Settle waits for queued redraws after a
// show or resize.
QString Label(QWidget* parent, const char* name) {
  auto* label = parent->findChild<QLabel*>(name);
  // A missing label yields "<no name>", so the failing compare shows which label was absent
  // instead of crashing.
  return label ? label->text() : QString("<no %1>").arg(name);
}

void SetField(QDialog* dialog, const char* name, const QString& text) {
  auto* field = dialog->findChild<QLineEdit*>(name);
  QVERIFY2(field, name);
  field->setText(text);
}

// A mouse event at pixel `at` of the chart, as the plot sees it.
void SendMouse(ui::ChartWidget* chart, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton) {
  // The button is passed as both the event's button and its buttons state. Moves use NoButton.
  QMouseEvent event(type, at, chart->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(chart, &event);
}

// The pixel of time `t_s` in the middle of the chart's plot area.
QPointF At(ui::ChartWidget* chart, double t_s) {
  // The point depends on the current x range, so it must be computed after any zoom or paging. The
  // vertical middle of the plot area keeps it inside the plot.
  return QPointF(chart->xAxis->coordToPixel(t_s), chart->PlotArea().center().y());
}

void Click(ui::ChartWidget* chart, double t_s, Qt::MouseButton button) {
  SendMouse(chart, QEvent::MouseButtonPress, At(chart, t_s), button);
  SendMouse(chart, QEvent::MouseButtonRelease, At(chart, t_s), button);
}

// Queued redraws of a fresh or resized window land before the test goes on.
void Settle() {
  // Three short waits, each processing events, so that redraws queued by other redraws also land.
  for (int i = 0; i < 3; ++i) QTest::qWait(10);
}

}  // namespace

class MainChartsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void MarkersZoomToTheSameRangeInEitherOrder();
  void SetZoomAcceptsTheRecordAndRefusesAnEmptyRange();
  void PagingShowsSegmentLongPages();
  void ShortRecordPagesZoomsAndClicksSafely();
  void SegmentedStatisticsNeedsTwoSegments();
  void MarkerBarShowsTheNearestMarkerAfterAft();
  void DialogsRefuseBadEntriesAndKeepTheState();
  void CursorMovesOnTheOverlayWithoutRedrawingTheSeries();
  void ReportCarriesTheZoomAndThePaperOfTheFormat();
  void SecondPreviewRequestIsIgnored();
  void ChartsGoToBitmapAndClipboard();
  void PressureLegendAndChartNotices();
  void WheelZoomsAroundTheMouseAndUnzoomRestores();
  void SpeedBarsFitAt1100PixelsWithIconsAndTheirHints();

 private:
  // Settle here gives the charts their final geometry, so that times convert to the pixels the
  // clicks will hit.
  std::unique_ptr<TMainForm> Open(const std::filesystem::path& file) {
    auto form = std::make_unique<TMainForm>(store_, QStringList{QString::fromStdString(PathToUtf8(file))});
    form->resize(1200, 800);
    form->show();
    Settle();
    return form;
  }
  std::filesystem::path Dir(const char* name) const { return PathFromUtf8(dir_->path().toStdString()) / name; }
  // The .ema file is written only when markers are given. The short record relies on having none.
  std::filesystem::path WriteRecord(const char* name, double duration_s, const std::vector<std::string>& markers = {}) {
    tools::BeatListParameters parameters;
    parameters.duration_s = duration_s;
    const auto path = Dir(name);
    tools::WriteBeatFile(path, tools::GenerateBeatList(parameters));
    if (!markers.empty()) {
      // A copy, because replace_extension changes the path in place, and the returned path must
      // stay the .BRH one.
      auto ema = path;
      WriteTextLines(ema.replace_extension(".ema"), markers);
    }
    return path;
  }

  std::unique_ptr<QTemporaryDir> dir_;
  std::filesystem::path record_;
  BeatSeriesStore store_;
};

void MainChartsTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  tools::InstallVarLabProgramFolder(Dir("program"), Dir("registry.ini"));
  store_ = BeatSeriesStore();
  // Marker times are in milliseconds: 30000, 240000 and 480000 appear as event lines at 30, 240
  // and 480 s.
  record_ = WriteRecord("rec01.BRH", 600, {"30000\tRest", "240000\tTilt", "480000\tRecovery"});
}

void MainChartsTest::MarkersZoomToTheSameRangeInEitherOrder() {
  auto form = Open(record_);
  ui::ChartWidget* rri = form->Chart1();
  ModalScript script;
  // One marker only: the three-step hint, nothing changes.
  Click(rri, 100, Qt::LeftButton);
  form->Zoom1Click();
  QCOMPARE(script.messages, QStringList{"Information: Zoom in 3 steps:\n\n1. Fix left marker with left mouse button.\n"
                                        "2. Fix right marker with right mouse button.\n3. Click the Zoom icon."});
  QVERIFY(!store_.Zoomed);

  // The right button on Chart4 sets marker 2 at 250 s. With marker 1 at 100 s, the difference
  // label reads 150.000.
  Click(form->Chart4(), 250, Qt::RightButton);  // either chart sets a marker
  QCOMPARE(Label(form.get(), "Marker1T"), QString("100.0"));
  QCOMPARE(Label(form.get(), "Marker2T"), QString("250.0"));
  QCOMPARE(Label(form.get(), "DifferenceT"), QString("150.000"));
  QVERIFY(rri->MarkerLine(1) && form->Chart4()->MarkerLine(2));
  form->findChild<QAction*>("Zoom1")->trigger();
  // Kept to check that zooming with the markers in reverse order gives the same window and
  // samples.
  const double tmin = store_.Tmin, tmax = store_.Tmax;
  const int32_t first = store_.WinFirstSample, last = store_.WinLastSample;
  QVERIFY(store_.Zoomed);
  // The tolerance covers the time lost in the round trip from time to pixel and back.
  QVERIFY(std::abs(tmin - 100) < 0.2 && std::abs(tmax - 250) < 0.2);
  QCOMPARE(rri->xAxis->range().lower, tmin);
  QCOMPARE(Label(form.get(), "LTmin"), QString::fromStdString(FormatFixed(tmin, 3)));
  // The zoom cleared the markers.
  QCOMPARE(Label(form.get(), "Marker1T"), QString("0"));
  QVERIFY(!rri->MarkerLine(1));

  form->Unzoom1Click();
  QCOMPARE(store_.Tmax, store_.RecordDuration);
  // Left marker at 250 s and right marker at 100 s. The zoom must order the two itself.
  Click(rri, 250, Qt::LeftButton);
  Click(rri, 100, Qt::RightButton);
  form->Zoom1Click();
  QCOMPARE(store_.Tmin, tmin);
  QCOMPARE(store_.Tmax, tmax);
  QCOMPARE(store_.WinFirstSample, first);
  QCOMPARE(store_.WinLastSample, last);
}

void MainChartsTest::SetZoomAcceptsTheRecordAndRefusesAnEmptyRange() {
  auto form = Open(record_);
  const QString duration = QString::fromStdString(FloatToStr(store_.RecordDuration));
  ModalScript script;
  // In order: an equal min and max is refused as Tmax < Tmin, -5 is an invalid minimum, and 99999
  // lies beyond the record. The final reject leaves the zoom untouched.
  script.Then([&](QDialog* dialog) {
    QCOMPARE(dialog->findChild<QLineEdit*>("MinEdit")->text(), QString("0"));
    SetField(dialog, "MinEdit", "100");
    SetField(dialog, "MaxEdit", "100");
    dialog->accept();  // refused: stays open
    QVERIFY(dialog->isVisible());
    SetField(dialog, "MinEdit", "-5");
    dialog->accept();
    SetField(dialog, "MinEdit", "100");
    SetField(dialog, "MaxEdit", "99999");
    dialog->accept();
    dialog->reject();
  });
  form->sbEdZoomClick();
  QCOMPARE(script.messages, (QStringList{"Error: Invalid ZOOM entry!   (Tmax < Tmin)", "Error: Invalid MINIMUM entry!",
                                         "Error: Invalid ZOOM entry!   (entry<Tmin or entry>Tmax)"}));
  QVERIFY(!store_.Zoomed);
  QCOMPARE(store_.Tmax, store_.RecordDuration);

  script.Then([&](QDialog* dialog) {
    SetField(dialog, "MinEdit", "0");
    // FloatToStr gives the same text the dialog uses for the record end, so the typed maximum
    // equals RecordDuration exactly.
    SetField(dialog, "MaxEdit", duration);
    dialog->accept();
  });
  form->sbEdZoomClick();
  // A zoom over the whole record still counts as zoomed, with every sample in the window.
  QVERIFY(store_.Zoomed);
  QCOMPARE(store_.Tmin, 0.0);
  QCOMPARE(store_.Tmax, store_.RecordDuration);
  QCOMPARE(store_.WinSampleCount, store_.SampleCount);

  script.Then([&](QDialog* dialog) {
    SetField(dialog, "MinEdit", "120");
    SetField(dialog, "MaxEdit", "300");
    dialog->findChild<QCheckBox*>("AutoScale")->setChecked(true);  // wins at OK
    dialog->accept();
  });
  form->sbEdZoomClick();
  // With AutoScale checked, the typed 120..300 is ignored and the window spans the whole record,
  // with no new message.
  QCOMPARE(store_.Tmax, store_.RecordDuration);
  QCOMPARE(script.messages.size(), 3);
}

void MainChartsTest::PagingShowsSegmentLongPages() {
  auto form = Open(record_);
  // Pages are one segment long, and the default segment is 60 s.
  QCOMPARE(store_.Tseg, 60);
  QVERIFY(!form->findChild<QAction*>("Next1")->isEnabled());
  form->findChild<QAction*>("Activate1")->trigger();
  QVERIFY(store_.Paging);
  QVERIFY(form->findChild<QAction*>("sbPaging")->isChecked());
  QVERIFY(!form->findChild<QAction*>("Activate1")->isEnabled());
  QVERIFY(form->findChild<QAction*>("sbPaging")->isEnabled());
  QVERIFY(!form->findChild<QAction*>("TimeSegments1")->isEnabled());
  QVERIFY(form->findChild<QAction*>("Next1")->isEnabled());
  // The number of pages is SampleCount divided by 600, rounded up: 6000 samples give 10 pages, and
  // 6001 give 11.
  const int pages = (store_.SampleCount + 599) / 600;
  QCOMPARE(form->PageCount(), pages);
  QCOMPARE(Label(form.get(), "PageLabel"), QString("1/%1").arg(pages));
  form->findChild<QAction*>("Next1")->trigger();
  // Page 2 starts at sample 600 and 60 s and spans 600 samples and 60 s. It also becomes the
  // analysis window.
  QCOMPARE(store_.ViewFirstSample, 600);
  QCOMPARE(store_.ViewLastSample - store_.ViewFirstSample + 1, 600);
  QCOMPARE(store_.ViewTmin, 60.0);
  QCOMPARE(store_.ViewTmax - store_.ViewTmin, 60.0);
  QCOMPARE(form->Chart4()->xAxis->range().lower, 60.0);
  QCOMPARE(store_.Tmin, 60.0);  // the page is the analysis window
  QCOMPARE(Label(form.get(), "PageLabel"), QString("2/%1").arg(pages));
  form->Last1Click();
  // Next on the last page stays there, and the window ends at the last sample.
  form->Next1Click();
  QCOMPARE(form->Page(), pages);
  QCOMPARE(store_.WinLastSample, store_.SampleCount - 1);
  form->Previous1Click();
  QCOMPARE(form->Page(), pages - 1);
  form->findChild<QAction*>("sbPaging")->trigger();  // the button turns paging off again
  QVERIFY(!store_.Paging);
  QVERIFY(!form->findChild<QAction*>("sbPaging")->isChecked());
  // Deactivate1 also ends paging and restores the whole record, leaving a single page.
  form->Activate1Click();
  form->findChild<QAction*>("Deactivate1")->trigger();
  QVERIFY(!store_.Paging);
  QCOMPARE(store_.Tmax, store_.RecordDuration);
  QCOMPARE(Label(form.get(), "PageLabel"), QString("1/1"));
}

void MainChartsTest::ShortRecordPagesZoomsAndClicksSafely() {
  auto form = Open(WriteRecord("short.BRH", 40));
  // 40 s is shorter than one 60 s page.
  QVERIFY(store_.RecordDuration < 60);
  {
    // No EMA file beside this one.
    ModalScript script;
    // Without an .ema file, showing markers gives only the information and leaves the action
    // unchecked.
    form->findChild<QAction*>("sbShowMar")->trigger();
    QCOMPARE(script.messages, QStringList{"Information: No Event Markers in this file!"});
    QVERIFY(!form->findChild<QAction*>("sbShowMar")->isChecked());
  }
  form->Activate1Click();
  QCOMPARE(form->PageCount(), 1);
  // With one page, Next and Last keep page 1, which covers the whole record.
  form->Next1Click();
  form->Last1Click();
  QCOMPARE(form->Page(), 1);
  QCOMPARE(store_.ViewFirstSample, 0);
  QCOMPARE(store_.WinLastSample, store_.SampleCount - 1);
  // A marker beyond the record end on the page reads zeros; the zoom keeps inside the record.
  ui::ChartWidget* rri = form->Chart1();
  Click(rri, 10, Qt::LeftButton);
  // 55 s lies on the page but past the 40 s record end, so the readout of marker 2 shows 0.
  Click(rri, 55, Qt::RightButton);
  QCOMPARE(Label(form.get(), "Marker2RR"), QString("0"));
  form->Zoom1Click();
  // Zooming ends paging. The window's end is held to the record's duration even though marker 2
  // lay beyond it.
  QVERIFY(store_.Zoomed && !store_.Paging);
  QCOMPARE(store_.ViewLastSample, store_.SampleCount - 1);
  QCOMPARE(store_.WinEnd, store_.RecordDuration);

  // Clicks and moves outside the plot areas change nothing.
  const double tmin = store_.Tmin;
  // Near the top-left corner, near the bottom-right corner and left of the widget: none of these
  // points lies in the plot area.
  for (QPointF outside : {QPointF(3, 3), QPointF(rri->width() - 2, rri->height() - 2), QPointF(-50, 20)}) {
    SendMouse(rri, QEvent::MouseButtonPress, outside, Qt::LeftButton);
    SendMouse(rri, QEvent::MouseButtonRelease, outside, Qt::LeftButton);
    SendMouse(rri, QEvent::MouseMove, outside);
  }
  QVERIFY(!rri->MarkerLine(1));
  // "cursor" is the label's text when no cursor time is shown.
  QCOMPARE(Label(form.get(), "CursorRR"), QString("cursor"));
  ModalScript script;
  form->Zoom1Click();  // only the hint
  QCOMPARE(script.messages.size(), 1);
  QCOMPARE(store_.Tmin, tmin);
}

void MainChartsTest::SegmentedStatisticsNeedsTwoSegments() {
  // The rule applies once the analysis is offered; a stand-in form offers it.
  StandInOffered segmented_form(AnalysisKind::kSegmentedStatistics);
  auto form = Open(record_);
  QAction* segmented = form->findChild<QAction*>("SegmentedStatistics1");
  ModalScript script;
  script.Then([](QDialog* dialog) {
    // Segment boundaries fall on multiples of 60 s: 30..140 holds no whole segment and 30..160
    // holds only 60..120, so the analysis stays off.
    SetField(dialog, "MinEdit", "30");  // 110 s: less than two 60 s segments
    SetField(dialog, "MaxEdit", "140");
    dialog->accept();
  });
  form->sbEdZoomClick();
  QVERIFY(!segmented->isEnabled());
  QVERIFY(!form->findChild<QAction*>("sbSegmented")->isEnabled());
  script.Then([](QDialog* dialog) {
    SetField(dialog, "MinEdit", "30");
    SetField(dialog, "MaxEdit", "160");  // 130 s but one whole segment (60..120)
    dialog->accept();
  });
  form->sbEdZoomClick();
  QVERIFY(!segmented->isEnabled());
  script.Then([](QDialog* dialog) {
    // 0..120 holds two whole segments, 0..60 and 60..120, which enables the analysis.
    SetField(dialog, "MinEdit", "0");
    SetField(dialog, "MaxEdit", "120");
    dialog->accept();
  });
  form->sbEdZoomClick();
  QVERIFY(segmented->isEnabled());
}

void MainChartsTest::MarkerBarShowsTheNearestMarkerAfterAft() {
  // The first marker's text holds "AFT", which switches the bar to the marker nearest the cursor.
  const auto aft = WriteRecord("aft.BRH", 600, {"30000\tAFT baseline", "240000\tTilt", "480000\tRecovery"});
  auto form = Open(aft);
  MarkerBar* bar = form->EventMarkerBar();
  QVERIFY(bar->isVisible());
  ui::ChartWidget* rri = form->Chart1();
  QCOMPARE(rri->EventLines()->Positions(), (std::vector<double>{30, 240, 480}));
  SendMouse(rri, QEvent::MouseMove, At(rri, 200));  // nearer to 240 than to 30
  QCOMPARE(bar->NumberText(), QString("2/3"));
  QCOMPARE(bar->TimeText(), QString("240.0"));
  QCOMPARE(bar->MarkerText(), QString("Tilt"));
  // At 120 s the marker at 30 s is 90 s away and the one at 240 s is 120 s away, so marker 1 is
  // shown.
  SendMouse(rri, QEvent::MouseMove, At(rri, 120));
  QCOMPARE(bar->NumberText(), QString("1/3"));

  // Without "AFT" the latest marker at or before the cursor is in effect.
  auto plain = Open(record_);
  // At 200 s the latest marker at or before the cursor is the one at 30 s, hence 1/3.
  SendMouse(plain->Chart1(), QEvent::MouseMove, At(plain->Chart1(), 200));
  QCOMPARE(plain->EventMarkerBar()->NumberText(), QString("1/3"));
  // Hiding the markers takes the lines away; the list still lists them.
  plain->sbShowMarClick();
  QVERIFY(plain->Chart1()->EventLines()->Positions().empty());
  QVERIFY(!plain->EventMarkerBar()->isVisible());
  ModalScript script;
  QString listed;
  script.Then([&](QDialog* dialog) {
    listed = dialog->findChild<QPlainTextEdit*>("MarkerList")->toPlainText();
    dialog->accept();
  });
  // This button opens the marker list, which still lists the hidden markers.
  plain->SpeedButton1Click();
  // Each entry gives the time in seconds with one decimal after two spaces, then a tab, " - " and
  // the text, with entries separated by newlines.
  QCOMPARE(listed, QString("  30.0\t - Rest\n  240.0\t - Tilt\n  480.0\t - Recovery"));
}

void MainChartsTest::DialogsRefuseBadEntriesAndKeepTheState() {
  auto form = Open(record_);
  ModalScript script;
  script.Then([](QDialog* dialog) {
    // 0 and 10001 are refused with the same message, and 120 is taken.
    SetField(dialog, "TsegEdit", "0");
    dialog->accept();
    SetField(dialog, "TsegEdit", "10001");
    dialog->accept();
    SetField(dialog, "TsegEdit", "120");
    dialog->accept();
  });
  form->TimeSegments1Click();
  QCOMPARE(script.messages, (QStringList{"Error: Invalid entry!", "Error: Invalid entry!"}));
  QCOMPARE(store_.Tseg, 120);
  QCOMPARE(Label(form.get(), "TsegLabel"), QString("120"));
  // Kept in the common settings: applying the appearance again keeps it.
  QCOMPARE(form->MainCommonSettings()[5], 120);
  // Applying the time-domain plot appearance again must not bring back the default 60 s.
  form->Timedomainplot1Click();
  QCOMPARE(store_.Tseg, 120);

  script.messages.clear();
  const QCPRange before = form->Chart1()->yAxis->range();
  script.Then([](QDialog* dialog) {
    // A maximum of 700 below a minimum of 900 is refused, then 20000 is an invalid maximum. The
    // final reject keeps the range and the automatic scale.
    dialog->findChild<QCheckBox*>("RriAutomatic")->setChecked(false);
    SetField(dialog, "RriMaxEdit", "700");
    SetField(dialog, "RriMinEdit", "900");
    dialog->accept();
    SetField(dialog, "RriMaxEdit", "20000");
    dialog->accept();
    dialog->reject();
  });
  form->Yscale1Click();
  QCOMPARE(script.messages,
           (QStringList{"Error: Invalid Y SCALE entry!   (max<min)", "Error: Invalid MAXIMUM entry!"}));
  QCOMPARE(form->Chart1()->yAxis->range(), before);
  QVERIFY(form->ViewSettings().rri_automatic);

  script.Then([](QDialog* dialog) {
    dialog->findChild<QCheckBox*>("RriAutomatic")->setChecked(false);
    SetField(dialog, "RriMaxEdit", "1000");
    SetField(dialog, "RriMinEdit", "600");
    dialog->accept();
  });
  form->Yscale1Click();
  // With automatic off, the y axis takes exactly the typed limits.
  QCOMPARE(form->Chart1()->yAxis->range(), QCPRange(600, 1000));
  QVERIFY(!form->ViewSettings().rri_automatic);
}

void MainChartsTest::CursorMovesOnTheOverlayWithoutRedrawingTheSeries() {
  auto form = Open(record_);
  ui::ChartWidget* rri = form->Chart1();
  ui::ChartWidget* pressure = form->Chart4();
  int redraws = 0;
  // Counts full replots of both charts. Cursor moves must leave it at 0.
  connect(rri, &QCustomPlot::afterReplot, this, [&] { ++redraws; });
  connect(pressure, &QCustomPlot::afterReplot, this, [&] { ++redraws; });
  // Moves on the pressure chart also move Chart1's cursor, and neither chart replots.
  for (double t : {50.0, 51.0, 300.0}) SendMouse(pressure, QEvent::MouseMove, At(pressure, t));
  QCOMPARE(redraws, 0);
  QVERIFY(std::abs(*rri->CursorLine() - 300) < 0.5);
  QVERIFY(std::abs(*pressure->CursorLine() - 300) < 0.5);
  // ReadoutAt gives the values the cursor labels are expected to show for the cursor's time.
  const ChartReadout expected = ReadoutAt(store_, *rri->CursorLine());
  QCOMPARE(Label(form.get(), "CursorRR"), QString::fromStdString(FormatFixed(expected.rri, 0)));
  QCOMPARE(Label(form.get(), "CursorT"), QString::fromStdString(FormatFixed(expected.time_s, 1)));
  form->SetCrossHair(true);
  SendMouse(pressure, QEvent::MouseMove, At(pressure, 310));
  QCOMPARE(redraws, 0);
  // Leaving the plots takes the cursor away.
  SendMouse(pressure, QEvent::MouseMove, QPointF(2, 2));
  QVERIFY(!rri->CursorLine());
  QCOMPARE(Label(form.get(), "CursorT"), QString("cursor"));
}

void MainChartsTest::ReportCarriesTheZoomAndThePaperOfTheFormat() {
  auto form = Open(record_);
  ModalScript script;
  script.Then([](QDialog* dialog) {
    SetField(dialog, "MinEdit", "120");
    SetField(dialog, "MaxEdit", "300");
    dialog->accept();
  });
  form->sbEdZoomClick();
  ui::ReportPage a4 = form->TimeDiagramReport();
  QCOMPARE(a4.paper, ui::PaperSize::kA4);
  const auto* zoom = a4.Table("Range")->Row("Zoom");
  QVERIFY(zoom);
  // Times are written with three decimals, right-aligned to ten characters: 120 becomes "
  // 120.000".
  QCOMPARE(*zoom, (std::vector<QString>{"Zoom", "from", "   120.000", "s", "to", "   300.000", "s"}));
  QCOMPARE(a4.Text("Title")->text, QString("Time Diagram"));
  QCOMPARE(a4.Text("FileName")->text, QString("rec01.BRH"));
  QCOMPARE(a4.Text("Logo")->text, QString("corvantis"));
  QVERIFY(a4.Text("ProgramLine")->text.startsWith("VX-ZAR - Zentra ZAR Analysis / Ver. "));
  QCOMPARE(a4.Table("FileInfo")->Row("Size")->at(1), QString::number(store_.DataFileLineCount));
  QCOMPARE(a4.charts.size(), size_t{2});
  for (const auto& chart : a4.charts) {
    QVERIFY(chart.chart);
    // 297 mm is the A4 height. Every chart ends at least 10 mm above the page's bottom.
    QVERIFY(chart.rect_mm.bottom() <= 297 - 10);
  }
  // The footer: the analysis date and the program version, under the charts, on the page.
  const ui::ReportText* footer = a4.Text("Footer");
  QVERIFY(footer);
  QVERIFY2(QRegularExpression("^Analysed \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} with VX-ZAR Ver\\. ")
               .match(footer->text)
               .hasMatch(),
           qPrintable(footer->text));
  QVERIFY(footer->font.point_size >= 7);
  // The footer starts below the last chart and ends at least 5 mm above the page's bottom.
  QVERIFY(footer->rect_mm.top() >= a4.charts.back().rect_mm.bottom() && footer->rect_mm.bottom() <= 297 - 5);

  // Format 1 selects Letter paper: the PDF's MediaBox must be 612 x 792 points, that is 8.5 x 11
  // inches.
  form->Settings().SetReportFormat(1);
  const QString pdf = QString::fromStdString(PathToUtf8(Dir("report.pdf")));
  QVERIFY(form->SaveReportAsPdf(pdf));
  QCOMPARE(form->TimeDiagramReport().paper, ui::PaperSize::kLetter);
  std::ifstream in(Dir("report.pdf"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Every PDF file starts with "%PDF".
  QVERIFY(bytes.starts_with("%PDF"));
  QVERIFY2(bytes.find("/MediaBox [0 0 612.000000 792.000000]") != std::string::npos, "Letter paper");
  QCOMPARE(store_.Tmin, 120.0);  // building the report changed nothing
}

void MainChartsTest::SecondPreviewRequestIsIgnored() {
  auto form = Open(record_);
  ModalScript script;
  bool second_ignored = false;
  script.Then([&](QDialog* preview) {
    // While the preview is open the form reports it busy, and a second request returns at once.
    // The first preview stays the active modal widget.
    QVERIFY(form->PreviewBusy());
    form->PrintPreview1Click();  // returns at once
    second_ignored = QApplication::activeModalWidget() == preview;
    preview->reject();
  });
  form->findChild<QAction*>("PrintPreview1")->trigger();
  QCOMPARE(script.dialogs, QStringList{"Print Preview"});
  QVERIFY(second_ignored);
  // Closing the preview clears the busy state.
  QVERIFY(!form->PreviewBusy());
}

void MainChartsTest::ChartsGoToBitmapAndClipboard() {
  auto form = Open(record_);
  ui::ChartWidget* rri = form->Chart1();
  const QString bmp = QString::fromStdString(PathToUtf8(Dir("rri.bmp")));
  QVERIFY(ui::SaveChartBitmap(rri, bmp));
  const QImage image(bmp);
  // The bitmap has the chart widget's size.
  QCOMPARE(image.size(), rri->size());
  std::unique_ptr<QMimeData> data(ui::ChartPictureMimeData(form->Chart4()));
  QVERIFY(data->hasImage());
  // The image placed on the clipboard is one pixel larger than the chart in each direction.
  QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), form->Chart4()->size() + QSize(1, 1));
  const QByteArray svg = data->data("image/svg+xml");
  QVERIFY(svg.contains("<svg"));
  QVERIFY(svg.contains("Blood Pressure (mmHg)"));
  // The commands open the save dialog in the results folder.
  std::filesystem::create_directories(PathFromUtf8(store_.ResultsDir));
  ModalScript script;
  QString folder;
  script.Then([&](QDialog* dialog) {
    folder = qobject_cast<QFileDialog*>(dialog)->directory().absolutePath();
    dialog->reject();
  });
  form->findChild<QAction*>("SaveRRIasBMP1")->trigger();
  QCOMPARE(script.dialogs, QStringList{"Save to Bitmap"});
  QCOMPARE(folder, QString::fromStdString(store_.ResultsDir));
}

void MainChartsTest::PressureLegendAndChartNotices() {
  {
    auto form = Open(record_);
    ui::ChartWidget* pressure = form->Chart4();
    QVERIFY(pressure->LegendShown());
    // Four legend items, in order SBP, MBP, DBP and PP, each for the graph with the same index.
    QCOMPARE(pressure->legend->itemCount(), 4);
    const char* names[] = {"SBP", "MBP", "DBP", "PP"};
    for (int i = 0; i < 4; ++i) {
      auto* item = qobject_cast<QCPPlottableLegendItem*>(pressure->legend->item(i));
      QVERIFY(item);
      QCOMPARE(item->plottable()->name(), QString(names[i]));
      QCOMPARE(item->plottable(), pressure->graph(i));
    }
    QVERIFY(!form->Chart1()->LegendShown());
    QCOMPARE(pressure->Notice(), QString());
    QCOMPARE(form->Chart1()->Notice(), QString());

    // A fixed scale above the intervals (about 850 ms) says so; automatic again clears it.
    ModalScript script;
    script.Then([](QDialog* dialog) {
      dialog->findChild<QCheckBox*>("RriAutomatic")->setChecked(false);
      // With the range set to 900..1400, the intervals fall below the scale, so Chart1 carries the
      // notice and the pressure chart does not.
      SetField(dialog, "RriMaxEdit", "1400");
      SetField(dialog, "RriMinEdit", "900");
      dialog->accept();
    });
    form->Yscale1Click();
    QVERIFY2(form->Chart1()->Notice().startsWith("Values outside the scale: "), qPrintable(form->Chart1()->Notice()));
    QVERIFY(form->Chart1()->Notice().endsWith(" ms"));
    QCOMPARE(pressure->Notice(), QString());
    script.Then([](QDialog* dialog) {
      dialog->findChild<QCheckBox*>("RriAutomatic")->setChecked(true);
      dialog->accept();
    });
    form->Yscale1Click();
    QCOMPARE(form->Chart1()->Notice(), QString());
  }

  // A beat list without pressure: no flat lines on -1 .. 1, but the notice.
  tools::BeatListParameters parameters;
  parameters.duration_s = 120;
  auto beats = tools::GenerateBeatList(parameters);
  // All three pressures are zero in every beat, so the record has no pressure.
  for (auto& beat : beats) beat.sbp = beat.mbp = beat.dbp = 0;
  const auto bare = Dir("bare.BRH");
  tools::WriteBeatFile(bare, beats);
  // A fresh store before the next form opens the bare record.
  store_ = BeatSeriesStore();
  auto form = Open(bare);
  QCOMPARE(store_.BeatCount(), static_cast<int>(beats.size()));
  ui::ChartWidget* pressure = form->Chart4();
  QCOMPARE(pressure->Notice(), QString("No blood pressure in this recording"));
  QVERIFY(!pressure->LegendShown());
  for (int i = 0; i < 4; ++i) QVERIFY(!pressure->SeriesShown(i));
  // Without data, the pressure axis is expected to stay non-negative and reach at least 100.
  QVERIFY(pressure->yAxis->range().lower >= 0 && pressure->yAxis->range().upper >= 100);
  // The next file with pressure brings the series back.
  form->OpenRecentFile(QString::fromStdString(PathToUtf8(record_)));
  QVERIFY(pressure->LegendShown());
  QVERIFY(pressure->SeriesShown(0));
  QCOMPARE(pressure->Notice(), QString());
}

void MainChartsTest::WheelZoomsAroundTheMouseAndUnzoomRestores() {
  auto form = Open(record_);
  ui::ChartWidget* rri = form->Chart1();
  // Sends a wheel event at the pixel of t_s. 120 is one notch, positive zooms in and negative
  // zooms out. The wait lets the redraw land before the store is read.
  auto wheel = [&](double t_s, int delta) {
    const QPointF at(rri->xAxis->coordToPixel(t_s), rri->PlotArea().center().y());
    QWheelEvent event(at, rri->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(rri, &event);
    Settle();
  };
  const double duration = store_.RecordDuration;
  // One notch keeps 0.8 of the record with 150 s at the same fraction. For a 600 s record the
  // window is 480 s and 150 s sits at 0.25 of it, so Tmin is 30 and Tmax 510.
  wheel(150, 120);
  QVERIFY(store_.Zoomed);
  // The window is the shown range, 0.8 of the record, with 150 s where it was.
  QCOMPARE(store_.Tmin, store_.ViewTmin);
  QCOMPARE(store_.Tmax, store_.ViewTmax);
  QVERIFY(std::abs((store_.Tmax - store_.Tmin) - 0.8 * duration) < 0.5);
  QVERIFY(std::abs((150 - store_.Tmin) / (store_.Tmax - store_.Tmin) - 150 / duration) < 0.01);
  QCOMPARE(rri->xAxis->range().lower, store_.Tmin);
  QCOMPARE(form->Chart4()->xAxis->range().upper, store_.Tmax);
  QVERIFY(store_.WinSampleCount < store_.SampleCount);
  // Two more notches multiply the window by 0.8 twice. From 480 s of a 600 s record, that gives
  // 307.2 s.
  wheel(150, 240);
  QVERIFY(std::abs((store_.Tmax - store_.Tmin) - 0.64 * 0.8 * duration) < 0.5);

  form->Unzoom1Click();
  QVERIFY(!store_.Zoomed);
  QCOMPARE(store_.Tmax, duration);
  QCOMPARE(store_.WinSampleCount, store_.SampleCount);

  // Out past the whole record is the unzoom, never a range beyond it.
  wheel(300, 120);
  wheel(300, -360);
  QVERIFY(!store_.Zoomed);
  QCOMPARE(store_.Tmin, 0.0);
  QCOMPARE(store_.Tmax, duration);
}

// Both bars of the main window show every button at 1100 px (none in the
// extension menu), each with its icon and its caption, the hints unchanged.
void MainChartsTest::SpeedBarsFitAt1100PixelsWithIconsAndTheirHints() {
  auto form = Open(record_);
  // 1100 x 760 is the size at which both bars must show every button.
  form->resize(1100, 760);
  Settle();
  for (const char* name : {"ToolBar", "SpeedBar"}) {
    auto* bar = form->findChild<QToolBar*>(name);
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // A visible extension button would mean that some actions were moved into the overflow menu.
    for (QToolButton* extension : bar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
      QVERIFY2(!extension->isVisible(), name);
    for (QAction* action : bar->actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      QWidget* button = bar->widgetForAction(action);
      QVERIFY2(button && button->isVisible(), qPrintable(action->objectName()));
      // Each button must lie fully inside its bar, not clipped at the edge.
      QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(action->objectName()));
      QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
      QVERIFY(!action->text().isEmpty());
    }
  }
  // Each action's tooltip must stay the given text.
  const std::pair<const char*, const char*> hints[] = {
      {"SbOpen", "Open"},   {"sbShowSeg", "Show Time Segments"}, {"sbExecBRS", "Start the ZUR program"},
      {"sbFirst", "First"}, {"sbDare", "DARE Screen"},           {"sbPreview", "Print Preview"}};
  for (const auto& [name, hint] : hints) QCOMPARE(form->findChild<QAction*>(name)->toolTip(), QString(hint));
}

}  // namespace vx::varlab

QTEST_MAIN(vx::varlab::MainChartsTest)
#include "main_charts_test.moc"
