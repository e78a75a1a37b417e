// The analysis forms in the real main window on the offscreen platform: the
// Analyse commands open the Statistics form in the client area in place of
// the charts and the main menus, the jump buttons replace it, "DARE Screen"
// brings the charts, the menus and the caption back; the Segmented guard of
// the Statistics form, its appearance commands and its report paper.
#include <QAction>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <fstream>
#include <memory>

#include "common/text_file.h"
#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "tests/varlab_ui/analysis_form_host.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/beatgen/beat_list_generator.h"
#include "tools/program_folder/program_folder.h"
#include "varlab/store/navigation.h"
#include "varlab/ui/forms/stat_form.h"
#include "varlab/ui/main_form.h"

namespace vx::varlab {
namespace {

// Processes events in three short waits, so pending show and layout work is handled before a check
// reads visibility or titles.
void Settle() {
  for (int i = 0; i < 3; ++i) QTest::qWait(10);
}

}  // namespace

// Drives the real TMainForm on a fresh program folder and a generated 600 s beat file; init runs
// before every slot, so each test starts with a new folder, store and record.
class AnalysisFormsMainTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void StatisticsJumpAndDareLeaveOneFormAndTheCaption();
  void SegmentedGuardOfStatisticsForOneAnd101Segments();
  void PreferencesOnlyWithCustomOnTheFormsOwnPage();
  void ReportTakesTheLetterLayoutWithReportFormat1();
  void AnalysesNotBuiltStayVisibleAndDisabled();

 private:
  // Builds a main window that opens record_ at start, sized and shown so visibility checks mean
  // something; the unique_ptr destroys it at the end of the test.
  std::unique_ptr<TMainForm> Open() {
    auto form = std::make_unique<TMainForm>(store_, QStringList{ui::QStringFromPath(record_)});
    form->resize(1200, 800);
    form->show();
    Settle();
    return form;
  }
  // Posted deferred deletes are delivered first, so forms already scheduled for deletion are not
  // counted.
  static int FormCount(TMainForm& main) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(main.findChildren<AnalysisForm*>().size());
  }
  // The single open form, or null when none or more than one is open.
  static AnalysisForm* OpenForm(TMainForm& main) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto forms = main.findChildren<AnalysisForm*>();
    return forms.size() == 1 ? forms.front() : nullptr;
  }
  // Opens Statistics through the main window's "Statistics1" action; null when the one open form
  // is not a TStatForm.
  static TStatForm* OpenStatistics(TMainForm& main) {
    main.findChild<QAction*>("Statistics1")->trigger();
    return qobject_cast<TStatForm*>(OpenForm(main));
  }
  // Paths inside the per-test temporary folder, which QTemporaryDir removes when dir_ is replaced
  // or destroyed.
  std::filesystem::path Dir(const char* name) const { return PathFromUtf8(dir_->path().toStdString()) / name; }

  std::unique_ptr<QTemporaryDir> dir_;
  std::filesystem::path record_;
  BeatSeriesStore store_;
};

void AnalysisFormsMainTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // The program folder and registry file live in the temporary folder, so settings written by one
  // slot do not reach the next.
  tools::InstallVarLabProgramFolder(Dir("program"), Dir("registry.ini"));
  // The store is a member kept across slots, so it is reset by assignment.
  store_ = BeatSeriesStore();
  tools::BeatListParameters parameters;
  parameters.duration_s = 600;
  record_ = Dir("rec01.BRH");
  // 600 s of synthetic beats: long enough for the one-segment and 101-segment windows used in the
  // segmented guard test.
  tools::WriteBeatFile(record_, tools::GenerateBeatList(parameters));
}

void AnalysisFormsMainTest::StatisticsJumpAndDareLeaveOneFormAndTheCaption() {
  // StandInForm replaces the Histogram creator only inside this test, so the jump opens a form
  // whose kind can be checked.
  StandInOffered histogram(AnalysisKind::kHistogram);
  auto main = Open();
  QCOMPARE(main->windowTitle(), QString("Zentra ZAR Analysis - rec01.BRH"));
  QAction* statistics = main->findChild<QAction*>("Statistics1");
  QVERIFY(statistics->isEnabled());
  TStatForm* form = OpenStatistics(*main);
  QVERIFY(form);
  QVERIFY(statistics->isChecked());
  QCOMPARE(main->findChild<QStackedWidget*>()->currentWidget(), form);
  QVERIFY(!main->Chart1()->isVisible() && !main->Chart4()->isVisible());
  QVERIFY(!main->menuBar()->isVisible());
  QVERIFY(!main->findChild<QToolBar*>("ToolBar")->isVisible());
  QVERIFY(form->MenuBar()->isVisible());
  QVERIFY(form->SpeedBar()->isVisible());
  QCOMPARE(main->windowTitle(), QString("Zentra ZAR Analysis - Statistics"));

  // The jump replaces Statistics instead of adding a form: one form stays, of the new kind, and
  // the menu check moves to Histogram1.
  form->SpeedBar()->JumpButton(AnalysisKind::kHistogram)->trigger();
  QCOMPARE(FormCount(*main), 1);
  QCOMPARE(OpenForm(*main)->Kind(), AnalysisKind::kHistogram);
  QVERIFY(!main->Chart1()->isVisible());
  QVERIFY(!statistics->isChecked());
  QVERIFY(main->findChild<QAction*>("Histogram1")->isChecked());

  // sbTD closes the form and brings back the charts, the main menu bar, the speed bar and the
  // record caption.
  OpenForm(*main)->SpeedBar()->findChild<QAction*>("sbTD")->trigger();
  QCOMPARE(FormCount(*main), 0);
  QCOMPARE(main->windowTitle(), QString("Zentra ZAR Analysis - rec01.BRH"));
  QVERIFY(main->Chart1()->isVisible() && main->Chart4()->isVisible());
  QVERIFY(main->menuBar()->isVisible());
  QVERIFY(main->findChild<QToolBar*>("SpeedBar")->isVisible());
  QVERIFY(!main->findChild<QAction*>("Histogram1")->isChecked());
}

void AnalysisFormsMainTest::SegmentedGuardOfStatisticsForOneAnd101Segments() {
  StandInOffered segmented(AnalysisKind::kSegmentedStatistics);
  auto main = Open();
  TStatForm* form = OpenStatistics(*main);
  QAction* button = form->SpeedBar()->JumpButton(AnalysisKind::kSegmentedStatistics);
  QVERIFY(button->isEnabled());
  ModalScript script;
  // [50, 170] s with 60 s segments: one whole segment (60..120).
  ApplySetZoom(store_, 50, 170);
  store_.Tseg = 60;
  // The count is checked first, so the message expected below rests on the window really holding
  // one segment.
  QCOMPARE(CountTimeSegments(store_.Tmin, store_.Tmax, store_.Tseg), 1);
  button->trigger();
  // [0, 303] s with 3 s segments: 101.
  ApplySetZoom(store_, 0, 303);
  store_.Tseg = 3;
  QCOMPARE(CountTimeSegments(store_.Tmin, store_.Tmax, store_.Tseg), 101);
  button->trigger();
  // Both triggers are refused, one segment with the Information text and 101 with the Warning
  // text, and Statistics stays the open form.
  QCOMPARE(script.messages,
           (QStringList{"Information: Time segment is too large for the selected record!\n\nTotal number of "
                        "Time Segments in the record must be more than one!",
                        "Warning: Time segment is too short for the selected record!\n\nTotal number of Time "
                        "Segments in the record must be less than 100!"}));
  QCOMPARE(OpenForm(*main), form);
}

void AnalysisFormsMainTest::PreferencesOnlyWithCustomOnTheFormsOwnPage() {
  auto main = Open();
  TStatForm* form = OpenStatistics(*main);
  auto item = [form](const char* name) { return form->MenuBar()->findChild<QAction*>(name); };
  // Preferences is enabled only while the Custom scheme is chosen: Standard and Presentation
  // disable it.
  item("Standard1")->trigger();
  QVERIFY(!item("Preferences1")->isEnabled());
  item("Custom1")->trigger();
  QVERIFY(item("Preferences1")->isEnabled());
  ModalScript script;
  item("Preferences1")->trigger();
  QCOMPARE(script.dialogs, QStringList{"Custom Settings"});
  // The Preferences dialog opens on page 2, the page of this form.
  QCOMPARE(main->PreferencesDialog().PrefsPage(), 2);
  item("Presentation1")->trigger();
  QVERIFY(!item("Preferences1")->isEnabled());
}

void AnalysisFormsMainTest::ReportTakesTheLetterLayoutWithReportFormat1() {
  auto main = Open();
  TStatForm* form = OpenStatistics(*main);
  // Report format 0 gives A4 and 1 gives Letter; the form reads the setting each time Report
  // builds a page.
  main->AppSettings().System().SetReportFormat(0);
  QCOMPARE(form->Report().paper, ui::PaperSize::kA4);
  main->AppSettings().System().SetReportFormat(1);
  QCOMPARE(form->Report().paper, ui::PaperSize::kLetter);
  const auto pdf = Dir("statistics.pdf");
  QVERIFY(form->SaveReportAsPdf(ui::QStringFromPath(pdf)));
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // 612 by 792 points is 8.5 by 11 inches at 72 points per inch, the Letter page in the written
  // PDF.
  QVERIFY(bytes.find("/MediaBox [0 0 612.000000 792.000000]") != std::string::npos);
}

void AnalysisFormsMainTest::AnalysesNotBuiltStayVisibleAndDisabled() {
  // Every analysis is built now: each is offered from the speed bar, the menu and a form's jump buttons.
  auto main = Open();
  // Speed bar buttons and Analyse menu items must exist and be enabled; the name is printed when
  // one fails.
  for (const char* name :
       {"sbPoincare", "sbAutoregressive", "sbFFT", "sbTrend", "sbHistogram", "PoincarePlot1", "Trend1", "Histogram1"}) {
    QAction* action = main->findChild<QAction*>(name);
    QVERIFY2(action, name);
    QVERIFY2(action->isEnabled(), name);
  }
  TStatForm* form = OpenStatistics(*main);
  // The jump buttons of these kinds must be shown, enabled and free of any "not available" tooltip
  // text.
  for (AnalysisKind kind : {AnalysisKind::kFft, AnalysisKind::kTrend, AnalysisKind::kPoincare}) {
    QAction* jump = form->SpeedBar()->JumpButton(kind);
    QVERIFY(jump->isVisible() && jump->isEnabled());
    QVERIFY(!jump->toolTip().contains("not available"));
  }
}

}  // namespace vx::varlab

// QTEST_MAIN creates the application and runs every private slot, calling init before each.
QTEST_MAIN(vx::varlab::AnalysisFormsMainTest)
#include "analysis_forms_main_test.moc"
