// The recording and beat display in the real main window on the offscreen
// platform, on a real recording imported through the text window: the source
// window around a top-graph click, Full Range / Auto Scale, paging at the
// ends, zoom, the window-length dialogs, the editor's click requests, the
// viewers and the event markers.
#include <QAction>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/detection_stages.h"
#include "beatforge/detect/detector_preset.h"
#include "beatforge/display/source_samples.h"
#include "beatforge/settings/open_filter.h"
#include "beatforge/store/raw_sample_store.h"
#include "beatforge/ui/beat_display.h"
#include "beatforge/ui/beat_display_panel.h"
#include "beatforge/ui/event_marker_views.h"
#include "beatforge/ui/main_form.h"
#include "beatforge/ui/main_form_test_kit.h"
#include "beatforge/ui/source_graph.h"
#include "beatforge/ui/top_graph.h"
#include "common/text_file.h"
#include "common/ui/text_codec.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/recgen/format_writers.h"
#include "tools/recgen/synthetic_recording.h"

namespace vx::beatforge {
namespace {

using varlab::ModalScript;

// The rate typed into the text window, and the factor between samples and seconds in the checks,
// e.g. a 4 s window is 1000 samples.
constexpr int kRecordFs = 250;

// Each candidate is tried under VX_SOURCE_DIR and then relative to the working directory; the
// first that holds a "text" folder wins. An empty result makes initTestCase skip every test.
std::filesystem::path SharedData() {
  for (const char* candidate : {"../shared/data", "../../shared/data", "/work/shared/data"}) {
    // An absolute candidate replaces the prefix under std::filesystem's operator/, so the last one
    // is checked as it stands.
    const auto root = std::filesystem::path(qEnvironmentVariable("VX_SOURCE_DIR").toStdString()) / candidate;
    if (std::filesystem::exists(root / "text")) return root;
    if (std::filesystem::exists(std::filesystem::path(candidate) / "text")) return candidate;
  }
  return {};
}

// QVERIFY2 returns only from this helper on failure, so a missing button is recorded and its click
// is skipped.
void Click(QDialog* dialog, const char* button) {
  auto* found = dialog->findChild<QPushButton*>(button);
  QVERIFY2(found, button);
  found->click();
}

// x comes from the chart's own axis mapping of t, rounded to a pixel; y is the vertical middle of
// the plot area, so presses land inside it.
QPoint PixelAt(ui::ChartWidget* chart, double t) {
  const QRect area = chart->PlotArea();
  return {static_cast<int>(std::lround(chart->xAxis->coordToPixel(t))), area.center().y()};
}

void PressChart(ui::ChartWidget* chart, double t, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(chart, button, Qt::NoModifier, PixelAt(chart, t));
}

// The values the source graph plots now.
std::vector<double> Plotted(SourceGraph* graph) {
  // Graph 0 holds the source samples; its data is read in key (time) order.
  std::vector<double> values;
  for (auto it = graph->graph(0)->data()->constBegin(); it != graph->graph(0)->data()->constEnd(); ++it)
    values.push_back(it->value);
  return values;
}

}  // namespace

class BeatDisplayTest : public QObject {
  Q_OBJECT

 private:
  std::filesystem::path root_;
  std::filesystem::path program_dir_;
  std::filesystem::path record_;

  void Install() { InstallProgramFolder(root_, program_dir_); }

  // The real record (ECG in mV, BP in mmHg, 250 Hz) through the text
  // window with the human preset and the QRS detector.
  void OpenRealRecord(TMainForm& form) {
    // The detector settings are written to the ini before opening, so the detection run by the
    // import uses the human preset with the QRS method.
    DetectorSettings detector = ReadDetectorSettings(form.Settings().Ini());
    ApplyDetectorPreset(detector, DetectorPreset::kHuman);
    detector.r_wave.method = RPeakMethod::kQrs;
    WriteDetectorSettings(form.Settings().Ini(), detector);
    // The two dialogs of the text import are answered in the order they appear: the column dialog
    // first, then the window with gain and rate.
    ModalScript script;
    script.Then([](QDialog* columns) { Click(columns, "ContinueButton"); });
    script.Then([](QDialog* window) {
      window->findChild<QDoubleSpinBox*>("EcgGain")->setValue(1000);
      window->findChild<QSpinBox*>("RateEdit")->setValue(kRecordFs);
      Click(window, "ContinueButton");
    });
    OpenThrough(form, InputFormat::kText, record_);
    // Any message box shown during the import would appear here and fail the test.
    QCOMPARE(script.messages, QStringList{});
  }

  static void Show(TMainForm& form) {
    form.resize(1200, 760);
    form.show();
    // Processing events lets the shown window lay out, so axis-to-pixel mapping in PressChart
    // works on real sizes.
    QCoreApplication::processEvents();
  }

 private slots:
  void initTestCase() {
    root_ = std::filesystem::temp_directory_path() / "beatforge_beat_display";
    program_dir_ = root_ / "program";
    const auto data = SharedData();
    // A skip in initTestCase skips every test of the class.
    if (data.empty()) QSKIP("the shared recordings are not here");
    record_ = data / "text" / "cinc2014_setp_101.txt";
  }

  void cleanupTestCase() {
    // With screenshots requested the folder stays, so the saved images are kept.
    if (qEnvironmentVariableIsEmpty("VX_SCREENSHOT_DIR")) std::filesystem::remove_all(root_);
  }

  // A click on the top graph centres the source window on the snapped
  // cursor; the plotted values are the store's samples, the arrows the R
  // peaks inside the window, the points the beats around the cursor.
  void TopGraphClickLoadsTheWindowAroundTheCursor() {
    Install();
    TMainForm form;
    Show(form);
    OpenRealRecord(form);
    QCOMPARE(form.windowTitle(), QString("RR Interval Editor - cinc2014_setp_101.txt"));
    QVERIFY(form.RrList().RRCount() > 700);
    BeatDisplay* display = form.Display();
    QVERIFY(display->isVisible());
    QCOMPARE(display->Top()->xAxis->range().upper, 600.0);

    PressChart(display->Top(), 100.4);
    // 250 Hz: the cursor falls on the 0.25 s grid, within a pixel of the click.
    const double cursor = display->CursorTime();
    // A time on the 0.25 s grid times 4 is a whole number, e.g. 100.25 * 4 = 401.0, whose
    // fractional part is 0.
    QCOMPARE(std::fmod(cursor * 4, 1.0), 0.0);
    QVERIFY(std::abs(cursor - 100.4) < 1.0);
    // Only the start is checked, since the snapped cursor may be 100.x or 100.y within a pixel.
    QVERIFY(display->Panel()->MarkerTime()->text().startsWith("X1= 10"));
    const SourceWindow window = display->Window();
    QCOMPARE(window.length, 4 * kRecordFs);
    // The window is centred on the cursor's sample: with cursor 100.25, llround(25062.5) = 25063,
    // minus 500 gives first = 24563.
    QCOMPARE(window.first, std::llround(cursor * kRecordFs) - 4 * kRecordFs / 2);
    QCOMPARE(display->Source()->CenterBar().value(), cursor);
    // The shown range is the window's first and last sample divided by the rate.
    QCOMPARE(display->ShownRange().min, window.first / double(kRecordFs));
    QCOMPARE(display->ShownRange().max, window.Last() / double(kRecordFs));

    // The store's samples times the detector's "scale" (3 in the human preset).
    const double scale = ReadDetectorSettings(form.Settings().Ini()).r_wave.scale;
    QCOMPARE(scale, 3.0);
    StoreSampleFile ecg(form.Work().EcgStore(), true);
    const std::vector<int16_t> samples = ecg.Read(window);
    const std::vector<double> plotted = Plotted(display->Source());
    QCOMPARE(plotted.size(), samples.size());
    // Every 97th sample is checked: each plotted value is the stored sample times the scale,
    // rounded to a whole number.
    for (size_t i = 0; i < samples.size(); i += 97) QCOMPARE(plotted[i], std::nearbyint(samples[i] * scale));

    const auto& peaks = form.RrList().RPeakTime;
    // Counts R peaks in the closed interval [from, to], in seconds.
    const auto inside = [&](double from, double to) {
      return static_cast<int>(
          std::count_if(peaks.begin(), peaks.end(), [&](double t) { return t >= from && t <= to; }));
    };
    QVERIFY(display->Source()->PeakMarkCount() >= 3);
    // Exactly the peaks inside the window carry a mark, none from outside.
    QCOMPARE(display->Source()->PeakMarkCount(), inside(window.first / 250.0, window.Last() / 250.0));
    // The viewer length (10 s) around the cursor as points.
    QCOMPARE(display->Top()->LowerPartPoints(), inside(cursor - 5, cursor + 5));
    QCOMPARE(display->Top()->CursorLine().value(), cursor);

    // Another button moves no cursor.
    PressChart(display->Top(), 300, Qt::RightButton);
    QCOMPARE(display->CursorTime(), cursor);
  }

  void FullRangeIsExactlyTheStoreRangeAndAutoScaleFitsTheWindow() {
    Install();
    TMainForm form;
    Show(form);
    OpenRealRecord(form);
    BeatDisplay* display = form.Display();
    PressChart(display->Top(), 200);
    form.findChild<QAction*>("FullRange")->trigger();
    QVERIFY(form.findChild<QAction*>("FullRange")->isChecked());
    // Full Range fixes the source axis to -2048..2048 and stores 1 in the active layout.
    QCOMPARE(display->Source()->yAxis->range().lower, -2048.0);
    QCOMPARE(display->Source()->yAxis->range().upper, 2048.0);
    QCOMPARE(form.Settings().ActiveLayout()[kSourceFullRange], 1);
    // Another cursor keeps the full range.
    PressChart(display->Top(), 300);
    QCOMPARE(display->Source()->yAxis->range().lower, -2048.0);

    form.findChild<QAction*>("AutoScale")->trigger();
    QVERIFY(form.findChild<QAction*>("AutoScale")->isChecked());
    const std::vector<double> plotted = Plotted(display->Source());
    const auto [min, max] = std::minmax_element(plotted.begin(), plotted.end());
    // Auto Scale adds a twentieth of the span below; the upper margin is measured from that
    // lowered minimum, e.g. min -100, max 300 gives lo -120 and upper 300 + 420/20 = 321.
    const double lo = *min - (*max - *min) / 20;
    QCOMPARE(display->Source()->yAxis->range().lower, lo);
    QCOMPARE(display->Source()->yAxis->range().upper, *max + (*max - lo) / 20);
  }

  // The first seconds of the recording can be shown; "<<" and ">>" page by
  // five seconds while their rules allow, and stop at the ends.
  void PagingAtTheStartAndTheEnd() {
    Install();
    TMainForm form;
    Show(form);
    OpenRealRecord(form);
    BeatDisplay* display = form.Display();
    BeatDisplayPanel* panel = display->Panel();
    // A click at 0.6 s cannot centre a 4 s window, so the window starts at sample 0 and "<<" is
    // disabled.
    PressChart(display->Top(), 0.6);
    QCOMPARE(display->Window().first, 0);
    QVERIFY(!panel->BackButton()->isEnabled());
    QVERIFY(panel->ForwardButton()->isEnabled());
    QTest::mouseClick(panel->ForwardButton(), Qt::LeftButton);
    // ">>" moves the window by 5 s and the cursor with it to the new centre: 5 s plus half of 4 s
    // gives 7.0.
    QCOMPARE(display->ShownRange().min, 5.0);
    QCOMPARE(display->CursorTime(), 7.0);
    // The marker read-out follows the paged cursor, formatted by TimeReadout.
    QCOMPARE(panel->MarkerTime()->text(), QString("X1= 7.0 s"));
    QVERIFY(panel->BackButton()->isEnabled());
    QTest::mouseClick(panel->BackButton(), Qt::LeftButton);
    QCOMPARE(display->Window().first, 0);

    // Near the end the window is held back so its last sample is the store's last, and ">>" is
    // disabled there.
    const int64_t count = StoreSampleFile(form.Work().EcgStore(), true).SampleCount();
    PressChart(display->Top(), 598);
    QCOMPARE(display->Window().Last(), count - 1);
    QVERIFY(!panel->ForwardButton()->isEnabled());
    QVERIFY(panel->BackButton()->isEnabled());
  }

  void ZoomNarrowsTheWindowAndStopsPaging() {
    Install();
    TMainForm form;
    Show(form);
    // The zoom factor is set in the layout before opening so the display applies it with the
    // recording.
    form.Settings().ActiveLayout()[kEditorZoom] = 200;
    OpenRealRecord(form);
    BeatDisplay* display = form.Display();
    BeatDisplayPanel* panel = display->Panel();
    PressChart(display->Top(), 50);
    // Unzoom is disabled until a zoom is active.
    QVERIFY(!panel->UnzoomButton()->isEnabled());
    QTest::mouseClick(panel->ZoomButton(), Qt::LeftButton);
    // With factor 200 the 4 s window shrinks to 2 s around the cursor at 50: 49..51.
    QCOMPARE(display->ShownRange().min, 49.0);
    QCOMPARE(display->ShownRange().max, 51.0);
    // While zoomed, Zoom and both paging buttons are disabled.
    QVERIFY(!panel->ZoomButton()->isEnabled());
    QVERIFY(!panel->BackButton()->isEnabled());
    QVERIFY(!panel->ForwardButton()->isEnabled());
    QTest::mouseClick(panel->UnzoomButton(), Qt::LeftButton);
    // Unzoom brings back the full 4 s window, 48..52, and paging again.
    QCOMPARE(display->ShownRange().min, 48.0);
    QCOMPARE(display->ShownRange().max, 52.0);
    QVERIFY(panel->BackButton()->isEnabled());
  }

  void WindowLengthsAreAskedAndKept() {
    Install();
    TMainForm form;
    Show(form);
    OpenRealRecord(form);
    BeatDisplay* display = form.Display();
    PressChart(display->Top(), 60);
    ModalScript script;
    QStringList titles;
    // Notes each dialog's title, allowed range and offered value before answering; the first
    // dialog sets the editor length to 7.
    script.Then([&](QDialog* dialog) {
      auto* input = qobject_cast<QInputDialog*>(dialog);
      titles << input->windowTitle() + " " + QString::number(input->intMinimum()) + ".." +
                    QString::number(input->intMaximum()) + " " + QString::number(input->intValue());
      input->setIntValue(7);
      input->accept();
    });
    // The second dialog sets the viewer length to 30.
    script.Then([&](QDialog* dialog) {
      auto* input = qobject_cast<QInputDialog*>(dialog);
      titles << input->windowTitle() + " " + QString::number(input->intMinimum()) + ".." +
                    QString::number(input->intMaximum()) + " " + QString::number(input->intValue());
      input->setIntValue(30);
      input->accept();
    });
    form.findChild<QAction*>("ECGWindow1")->trigger();
    form.findChild<QAction*>("ECGWindow2")->trigger();
    // The editor length is asked within 1..20 s offering 4, the viewer length within 2..60 s
    // offering 10.
    QCOMPARE(titles, (QStringList{"ECG Window (s) 1..20 4", "ECG Window (s) 2..60 10"}));
    QCOMPARE(form.Settings().ActiveLayout()[kEditorWindowSeconds], 7);
    QCOMPARE(form.Settings().ActiveLayout()[kViewerWindowSeconds], 30);
    QCOMPARE(display->Window().length, 7 * kRecordFs);
    // The new editor length applies at once, centred on the same cursor: 7 * 250 samples, starting
    // 875 samples before it.
    QCOMPARE(display->Window().first, std::llround(display->CursorTime() * kRecordFs) - 7 * kRecordFs / 2);
    // The points of the top graph follow the viewer length.
    PressChart(display->Top(), 300);
    const auto& peaks = form.RrList().RPeakTime;
    const double cursor = display->CursorTime();
    // The 30 s viewer length gives points within 15 s each side of the cursor.
    QCOMPARE(display->Top()->LowerPartPoints(),
             static_cast<int>(std::count_if(peaks.begin(), peaks.end(),
                                            [&](double t) { return t >= cursor - 15 && t <= cursor + 15; })));
  }

  // In the editor a click inside the plot area asks for a peak to be added
  // (left) or deleted (right); outside it, and in a viewer, nothing.
  void EditorClicksAskForPeakChanges() {
    Install();
    TMainForm form;
    Show(form);
    OpenRealRecord(form);
    BeatDisplay* display = form.Display();
    PressChart(display->Top(), 120);
    // The spies are set up after the first press, so only source-graph presses are counted.
    QSignalSpy add(display, &BeatDisplay::AddPeakRequested);
    QSignalSpy remove(display, &BeatDisplay::DeletePeakRequested);
    SourceGraph* source = display->Source();
    const size_t peaks = form.RrList().RRCount();
    // A left press in the source graph reaches the form: the RR list gains one peak and one edit
    // is recorded.
    PressChart(source, 119.3);
    // The click reaches the editor: one peak more, at the clicked time.
    QCOMPARE(form.RrList().RRCount(), peaks + 1);
    QCOMPARE(form.Edits().size(), size_t{1});
    PressChart(source, 120.7, Qt::RightButton);
    // A press 3 pixels from the left edge falls outside the plot area and emits nothing, so both
    // counts stay at 1.
    QTest::mouseClick(source, Qt::LeftButton, Qt::NoModifier, QPoint(3, source->height() / 2));
    QCOMPARE(add.size(), 1);
    QCOMPARE(remove.size(), 1);
    // The requested times are within 0.01 s of the pressed times, the error of a pixel.
    QVERIFY(std::abs(add[0][0].toDouble() - 119.3) < 0.01);
    QVERIFY(std::abs(remove[0][0].toDouble() - 120.7) < 0.01);
    // The mouse line and its read-out.
    QTest::mouseMove(source, PixelAt(source, 120.2));
    QVERIFY(display->Panel()->SourceTime()->text().startsWith("X2= 120."));
    QVERIFY(source->MarkerLine(1).has_value());
  }

  // The pressure stage shows SBP, MBP and DBP; the ECG viewer the ECG at
  // the viewer length, the BP viewer the smoothed BP in mmHg; a missing BP
  // file is reported and the button released.
  void PressureStageAndViewers() {
    Install();
    TMainForm form;
    Show(form);
    OpenRealRecord(form);
    // The pressure stage is run here from the raw store and written as the BRH work file, as the
    // form would before ShowPressureStage.
    const RawSampleStore store = LoadRawSampleStore(form.Work(), kRecordFs);
    const PressureSettings pressure = ReadDetectorSettings(form.Settings().Ini()).pressure;
    const PressureStageOutput stage = RunPressureStage(store.bp, form.RrList(), kRecordFs, pressure);
    WriteTextLines(form.Work().BrhWork(), stage.brh);
    form.ShowPressureStage(ParseBeatLines(stage.brh));
    BeatDisplay* display = form.Display();
    QCOMPARE(display->View(), DisplayView::kPressureStage);
    // The pressure stage hides the source graph and plots one point per BRH line in the top graph.
    QVERIFY(!display->Source()->isVisible());
    QCOMPARE(display->Top()->LeftAxisTitle(), QString("Blood Pressure (mmHg)"));
    QCOMPARE(display->Top()->graph(0)->dataCount(), static_cast<int>(stage.brh.size()));

    auto* ecg_button = form.findChild<QToolButton*>("sbDedi");
    auto* bp_button = form.findChild<QToolButton*>("sbdediBP");
    // The stage itself leaves these buttons to the form, so the test enables them directly.
    ecg_button->setEnabled(true);  // the pressure stage enables the viewers
    bp_button->setEnabled(true);
    ecg_button->click();
    QCOMPARE(form.windowTitle(), QString("ECG Viewer - cinc2014_setp_101.txt"));
    QCOMPARE(display->View(), DisplayView::kEcgViewer);
    QCOMPARE(display->Top()->LeftAxisTitle(), QString("RR Interval (ms)"));
    PressChart(display->Top(), 200);
    // The ECG viewer uses the 10 s viewer length and draws no R-peak marks.
    QCOMPARE(display->Window().length, 10 * kRecordFs);
    QCOMPARE(display->Source()->PeakMarkCount(), 0);

    bp_button->click();
    // The two viewer buttons exclude each other: checking BP releases ECG.
    QVERIFY(!ecg_button->isChecked());
    QCOMPARE(form.windowTitle(), QString("BP Viewer - cinc2014_setp_101.txt"));
    QCOMPARE(display->Top()->LeftAxisTitle(), QString("Blood Pressure (mmHg)"));
    // In the BP viewer a right press also moves the cursor.
    PressChart(display->Top(), 300, Qt::RightButton);  // as its help tells
    QVERIFY(std::abs(display->CursorTime() - 300) < 1);
    const std::vector<double> plotted = Plotted(display->Source());
    StoreSampleFile bp(form.Work().BpStore(), false);
    // The expected curve is the stored BP smoothed by the detector's "smooth" with factor 1.0.
    const std::vector<double> expected = SmoothedBpValues(bp.Read(display->Window()), pressure.smooth, 1.0);
    QCOMPARE(plotted.size(), expected.size());
    for (size_t i = 0; i < plotted.size(); i += 101) QCOMPARE(plotted[i], expected[i]);
    // Pressures of a real arterial line: within 20..250 mmHg.
    const auto [min, max] = std::minmax_element(plotted.begin(), plotted.end());
    QVERIFY(*min > 20 && *max < 250);

    // Clicking the checked BP button again leaves the viewer for the pressure stage.
    bp_button->click();  // released: back to the pressure stage
    QCOMPARE(display->View(), DisplayView::kPressureStage);
    QCOMPARE(form.windowTitle(), QString("SBP & DBP Detector - cinc2014_setp_101.txt"));

    // With the BP store removed the click shows its path in capitals, stays unchecked and keeps
    // the pressure stage.
    std::filesystem::remove(form.Work().BpStore());
    ModalScript script;
    bp_button->click();
    QCOMPARE(script.messages, QStringList{"Information: BP file " +
                                          ui::QStringFromPath(form.Work().BpStore()).toUpper() + " not found!"});
    QVERIFY(!bp_button->isChecked());
    QCOMPARE(display->View(), DisplayView::kPressureStage);
  }

  void GrassHasNoEcgToView() {
    Install();
    TMainForm form;
    recgen::SyntheticParameters params;
    // A 40 s synthetic recording written as a Grass file.
    params.seconds = 40;
    const auto grass = recgen::WriteGrass(recgen::MakeSyntheticRecording(params), root_ / "rec.grs");
    {
      ModalScript import;
      import.Then([](QDialog* window) { Click(window, "ContinueButton");
    });
    OpenThrough(form, InputFormat::kGrassGamma, grass.path);
  }
  // A Grass recording brings its R peaks and goes on to the pressures at once.
  QCOMPARE(form.Mode(), MainMode::kBpDetection);
  auto* ecg_button = form.findChild<QToolButton*>("sbDedi");
  QVERIFY(ecg_button->isEnabled());
  ModalScript script;
  ecg_button->click();
  // A Grass recording has no ECG source file, so the ECG viewer refuses and stays released.
  QCOMPARE(script.messages, QStringList{"Information: ECG source file is not available in this format!"});
  QVERIFY(!ecg_button->isChecked());
  QVERIFY(form.windowTitle().startsWith("SBP & DBP Detector - "));
}

  // Markers of an import: the bar names the marker whose half-way interval
  // holds the mouse, the list window holds them all; without markers the
  // button says so and stays up.
  void EventMarkers() {
  Install();
  TMainForm form;
  Show(form);
  recgen::SyntheticParameters params;
  params.seconds = 60;
  // A 60 s synthetic AcqKnowledge file carrying at least two event markers.
  const auto acq = recgen::WriteAcq(recgen::MakeSyntheticRecording(params), root_ / "rec.acq");
  QVERIFY(acq.marker_times_ms.size() >= 2);
  {
    ModalScript import;
      import.Then([](QDialog* window) { Click(window, "ContinueButton");
  });
  OpenThrough(form, InputFormat::kAcqKnowledge, acq.path);
}
BeatDisplay* display = form.Display();
// Every marker of the file reaches the display.
QCOMPARE(display->Markers().size(), acq.marker_times_ms.size());
auto* button = form.findChild<QToolButton*>("sbShowMar");
// The button is clicked only if it is still up, so the bar is shown afterwards either way.
if (!button->isChecked()) button->click();
QVERIFY(display->MarkerBar()->Shown());
QCOMPARE(display->MarkerBar()->height(), EventMarkerBar::kShownHeight);
// Showing the markers is stored in the ini as Markers/show.
QCOMPARE(form.Settings().Ini().ReadBool("Markers", "show", false), true);
QCOMPARE(display->Top()->EventLines()->Positions().size(), acq.marker_times_ms.size());
const double first = acq.marker_times_ms[0] / 1000.0, second = acq.marker_times_ms[1] / 1000.0;
const QString count = QString::number(acq.marker_times_ms.size());
// The bar's marker changes halfway between two markers: 0.4 of the way names the first, 0.6 the
// second, as "index/count".
QTest::mouseMove(display->Top(), PixelAt(display->Top(), first + (second - first) * 0.4));
QVERIFY2(display->MarkerBar()->Text().startsWith("1/" + count), qPrintable(display->MarkerBar()->Text()));
QTest::mouseMove(display->Top(), PixelAt(display->Top(), first + (second - first) * 0.6));
QVERIFY2(display->MarkerBar()->Text().startsWith("2/" + count), qPrintable(display->MarkerBar()->Text()));
// The extra screenshot is taken only when a folder is given.
if (const QString shots = qEnvironmentVariable("VX_SCREENSHOT_DIR"); !shots.isEmpty()) {
  PressChart(display->Top(), second);
  form.grab().save(shots + "/display_markers.png");
}

{
  ModalScript list;
  int rows = -1;
  list.Then([&](QDialog* window) {
    // The list window's table is read and the window closed without action.
    rows = window->findChild<QTableWidget*>("MarkerTable")->rowCount();
    window->reject();
  });
  // SpeedButton1 on the bar opens the list window.
  display->MarkerBar()->findChild<QToolButton*>("SpeedButton1")->click();
  QCOMPARE(list.dialogs, QStringList{"List of Event Markers"});
  QCOMPARE(rows, static_cast<int>(acq.marker_times_ms.size()));
}

// Hiding the markers collapses the bar to height 0.
button->click();
QVERIFY(!display->MarkerBar()->Shown());
QCOMPARE(display->MarkerBar()->height(), 0);

// The real text recording has no markers, so showing them only reports that and leaves the button
// up.
OpenRealRecord(form);
ModalScript none;
button->click();
QCOMPARE(none.messages, QStringList{"Information: No Event Markers in this file!"});
QVERIFY(!button->isChecked());
}  // namespace vx::beatforge

// With VX_SCREENSHOT_DIR set: the editor and the viewers on the real record.
void Screenshots() {
  const QString shots = qEnvironmentVariable("VX_SCREENSHOT_DIR");
  // Without the variable this slot is skipped and writes nothing.
  if (shots.isEmpty()) QSKIP("VX_SCREENSHOT_DIR not set");
  Install();
  TMainForm form;
  Show(form);
  OpenRealRecord(form);
  BeatDisplay* display = form.Display();
  PressChart(display->Top(), 250);
  QTest::mouseMove(display->Source(), PixelAt(display->Source(), 250.6));
  QCoreApplication::processEvents();
  form.grab().save(shots + "/display_editor.png");
  const RawSampleStore store = LoadRawSampleStore(form.Work(), kRecordFs);
  const PressureStageOutput stage =
      RunPressureStage(store.bp, form.RrList(), kRecordFs, ReadDetectorSettings(form.Settings().Ini()).pressure);
  WriteTextLines(form.Work().BrhWork(), stage.brh);
  form.ShowPressureStage(ParseBeatLines(stage.brh));
  QCoreApplication::processEvents();
  form.grab().save(shots + "/display_pressures.png");
  // Each viewer is entered from the pressure stage and given a cursor at 250 s before its
  // screenshot.
  for (const char* viewer : {"sbdediBP", "sbDedi"}) {
    auto* button = form.findChild<QToolButton*>(viewer);
    button->setEnabled(true);
    button->click();
    PressChart(display->Top(), 250);
    QCoreApplication::processEvents();
    form.grab().save(shots + "/display_" + viewer + ".png");
  }
}
}
;

}  // namespace vx::beatforge

QTEST_MAIN(vx::beatforge::BeatDisplayTest)
#include "beat_display_test.moc"
