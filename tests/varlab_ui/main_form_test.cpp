// The real main window on the offscreen platform: start-up, loading from the
// command line, refused files, the ZUR program start, Default Input Format and
// the closing sequence. Every test runs against its own registry file and
// program folder, never the user's.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <clocale>
#include <cmath>
#include <fstream>
#include <memory>

#include "common/ini_file.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/program_folder/program_folder.h"
#include "varlab/io/patient_record_file.h"
#include "varlab/ui/ex_form.h"
#include "varlab/ui/main_form.h"
#include "varlab/ui/patient_record_dialog.h"

namespace vx::varlab {
namespace {

// Records and closes every modal window while it is alive: message boxes
// (answered Yes or No as set), the open dialog (cancelled) and the rejected-file
// window.
class ModalWatcher : public QObject {
 public:
  // Starts polling every 5 ms as soon as the watcher exists; the timer is a member, so polling
  // stops when the watcher goes out of scope, and a block around a watcher limits which windows it
  // answers. answer_yes picks the button pressed on message boxes.
  explicit ModalWatcher(bool answer_yes = true) : answer_yes_(answer_yes) {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(5);
  }
  // Windows are recorded in the order they were found, so tests that compare the whole list also
  // fail on an unexpected extra window or a wrong order.
  QStringList seen;  // "<kind>: <text>"
  // Tried first; true when it dealt with the window.
  std::function<bool(QWidget*)> handle;

 private:
  // Looks only at the active modal widget, and only once it is visible. A window that handle deals
  // with is not recorded, which lets a test require an empty seen list. QFileDialog and ExForm are
  // tested before the generic QDialog branch so that each gets its own record format instead of
  // "Dialog: <title>".
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (handle && handle(modal)) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->windowTitle() + ": " + box->text();
      // Yes or No as set in the constructor; a box with neither, such as a plain information or
      // error box, falls back to Ok.
      QAbstractButton* button = box->button(answer_yes_ ? QMessageBox::Yes : QMessageBox::No);
      if (!button) button = box->button(QMessageBox::Ok);
      button->click();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      // Records the filter that is selected when the dialog appears, which is how the
      // default-format test sees which format was preselected.
      seen << "Open: " + dialog->selectedNameFilter();
      dialog->reject();
    } else if (auto* information = qobject_cast<ExForm*>(modal)) {
      // The first label's text stands for the window, and " [link]" is added when the form shows
      // its link.
      seen << "ExForm: " + information->LabelText(0) + (information->LinkShown() ? " [link]" : "");
      information->accept();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      seen << "Dialog: " + dialog->windowTitle();
      dialog->reject();
    }
  }
  // Ticks in the test's event loop, so windows are answered only while QTest or a modal exec
  // processes events.
  QTimer timer_;
  // Fixed for the watcher's lifetime; a test needing the other answer creates a second watcher.
  bool answer_yes_;
};

// A short synthetic recording: about two minutes of beats with a respiratory
// rhythm in the R-R intervals and pressures that follow it.
void WriteBeatFile(const std::filesystem::path& path, int beats) {
  // One line per beat: cumulative time in ms, R-R interval, SBP, mean pressure, DBP. The R-R
  // interval is 800 + round(50·sin(0.8·i)), so it stays between 750 and 850 ms; 150 beats give
  // roughly 120 s.
  std::vector<std::string> lines;
  double time_ms = 0;
  for (int i = 0; i < beats; ++i) {
    const int rr = 800 + static_cast<int>(std::lround(50 * std::sin(i * 0.8)));
    time_ms += rr;
    // Both pressures share the R-R sine phase. For i = 0: rr 800, time 800, sbp 120, dbp 75, mean
    // 75 + 45/3 = 90.
    const double sbp = 120 + 5 * std::sin(i * 0.8), dbp = 75 + 2 * std::sin(i * 0.8);
    // std::to_string prints doubles with six decimals, so pressures are written as "120.000000"
    // while time and R-R are plain integers.
    lines.push_back(std::to_string(static_cast<long long>(time_ms)) + " " + std::to_string(rr) + " " +
                    std::to_string(sbp) + " " + std::to_string(dbp + (sbp - dbp) / 3) + " " + std::to_string(dbp));
  }
  WriteTextLines(path, lines);
}

// Returns a "<no name>" placeholder instead of null, so a missing label appears in the QCOMPARE
// failure text instead of crashing the test.
QString Text(QWidget* parent, const char* name) {
  auto* label = parent->findChild<QLabel*>(name);
  return label ? label->text() : QString("<no %1>").arg(name);
}

}  // namespace

// Qt Test runs each private slot as a test, calling init before every one, so no test depends on
// files or store contents left by another.
class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void StartUpShowsCaptionIntroAndCommands();
  void CommandLinePathWithBlanksLoadsBothCharts();
  void RefusedFilesKeepTheOpenRecording();
  void MissingProgramsAreReported();
  void SaveAsWithTheWholeRecordWritesEveryLine();
  void ClosingWithAskAnsweredNoKeepsTheSettingsFile();
  void ZurProgramGetsTheDataFileAsOneArgument();
  void DefaultInputFormatWritesTheSettingAndPreselectsTheFilter();
  void ClosingSavesSettingsRecentFilesAndPlacement();
  void AnalysisFormTakesTheClientAreaUntilTheReturn();
  void PatientRecordIsWrittenBesideTheDataFile();
  void MissingSettingsFilesAreWrittenAndToldOnce();
  void AppearanceSetsComeFromTheOptionsMenu();
  void CustomSetColoursReachTheCharts();
  void FolderInPlaceOfAFileIsReportedAndTheWindowGoesOn();
  void DecimalCommaLocaleLeavesReadOutsAndFilesAlone();
  void RelativeCommandLinePathReopensFromAnotherFolder();
  void WithoutRegistryKeyTheProgramFolderIsTheExecutables();

 private:
  // Every form gets the test's store_, so a test can check the loaded data in store_ directly.
  // arguments are the command-line words after the program name.
  std::unique_ptr<TMainForm> NewForm(const QStringList& arguments = {}) {
    return std::make_unique<TMainForm>(store_, arguments);
  }
  // Every path a test touches lies inside the per-test temporary folder.
  std::filesystem::path Dir(const char* name) const { return PathFromUtf8(dir_->path().toStdString()) / name; }

  // Removing the folder deletes the whole tree, so the next init starts from nothing.
  std::unique_ptr<QTemporaryDir> dir_;
  std::filesystem::path registry_file_, program_dir_, data_file_;
  // Reset in init and in some tests, because a form fills it and it outlives that form.
  BeatSeriesStore store_;
};

// Installs a fresh program folder and registry file, then writes a 150-beat recording and a marker
// file beside it with two markers (at 12500 and 60000). The folder and file names contain blanks,
// which several tests depend on.
void MainFormTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  registry_file_ = Dir("registry.ini");
  program_dir_ = Dir("program folder");
  tools::InstallVarLabProgramFolder(program_dir_, registry_file_);
  std::filesystem::create_directories(Dir("my records"));
  data_file_ = Dir("my records") / "rec 01.BRH";
  WriteBeatFile(data_file_, 150);
  WriteTextLines(Dir("my records") / "rec 01.ema", {"12500\tStart", "60000\tTilt"});
  store_ = BeatSeriesStore();
}

// Before any data is loaded, the intro panels are visible, the charts are hidden but already
// titled, and only the commands that need no recording are enabled.
void MainFormTest::StartUpShowsCaptionIntroAndCommands() {
  auto form = NewForm();
  form->show();
  QCOMPARE(form->windowTitle(), QString("Zentra ZAR Analysis"));
  QWidget* intro = form->findChild<QWidget*>("Uvod");
  QWidget* hint = form->findChild<QWidget*>("Uvod1");
  QVERIFY(intro && intro->isVisible());
  QVERIFY(hint && hint->isVisible());
  QCOMPARE(Text(intro, "ProgramName"), QString("VX-ZAR"));
  QCOMPARE(Text(intro, "ProgramTitle"), QString("Zentra ZAR Analysis"));
  QVERIFY(Text(intro, "VersionLabel").startsWith("Ver. "));
  QCOMPARE(Text(intro, "LogoLabel"), QString("corvantis"));
  QCOMPARE(Text(intro, "PhysicalMemoryCaption"), QString("Physical memory available: "));
  // Grouping with commas, e.g. "1,048,576 kB", regardless of the system locale.
  QVERIFY(QRegularExpression("^\\d{1,3}(,\\d{3})* kB$").match(Text(intro, "PhysicalMemoryValue")).hasMatch());
  QCOMPARE(Text(intro, "MemoryInUseCaption"), QString("Memory in Use:"));
  QVERIFY(QRegularExpression("^\\d+ %$").match(Text(intro, "MemoryInUseValue")).hasMatch());
  QCOMPARE(Text(hint, "HintLine1"),
           QString("This is the correct VX-ZAR module if you use lists of R-to-R intervals and SBP/DBP values."));
  QCOMPARE(Text(hint, "HintLine2"),
           QString("If your files are recordings describing the complete ECG  and BP signal, "));
  QCOMPARE(Text(hint, "HintLine3"), QString("please close this module and start the CX File Preparation module. "));

  QVERIFY(!form->Chart1()->isVisible());
  QVERIFY(!form->Chart4()->isVisible());
  QCOMPARE(form->Chart1()->LeftAxisTitle(), QString("RR Interval (ms)"));
  QCOMPARE(form->Chart4()->LeftAxisTitle(), QString("Blood Pressure (mmHg)"));
  QCOMPARE(form->Chart4()->BottomAxisTitle(), QString("Time (s)"));
  auto action = [&](const char* name) { return form->findChild<QAction*>(name); };
  QVERIFY(action("Open1")->isEnabled());
  QVERIFY(!action("SaveAs1")->isEnabled());
  QVERIFY(!action("SbSaveAs")->isEnabled());
  QVERIFY(!action("PatientRecord1")->isVisible());  // edition "h"
  QVERIFY(!action("sbPatient")->isVisible());
  QVERIFY(!action("Statistics1")->isEnabled());  // wired by a later version
  QCOMPARE(action("sbExecBRS")->text(), QString("ZUR"));
  // Format 1 is checked in a fresh installation; the later tests change it through the menu.
  QVERIFY(action("InputFormat1")->isChecked());
  QVERIFY(action("InputFormat3")->text().startsWith("Finometer"));
}

// Loading moves the store from empty to a whole recording: beats, markers from the .ema file, and
// a view window that spans the full duration.
void MainFormTest::CommandLinePathWithBlanksLoadsBothCharts() {
  // The preparation program passes the path unquoted: it arrives split at its blanks.
  const QStringList arguments = QString::fromStdString(PathToUtf8(data_file_)).split(' ');
  // The temporary path has blanks in "my records" and in "rec 01.BRH", so there are at least three
  // pieces, and the form must join them back into one path.
  QVERIFY(arguments.size() >= 3);
  auto form = NewForm(arguments);
  form->show();
  QCOMPARE(form->windowTitle(), QString("Zentra ZAR Analysis - rec 01.BRH"));
  QCOMPARE(store_.DataFileName, PathToUtf8(data_file_));
  // The resampled series is denser than the 150 beats, so the charts are plotted from SampleCount
  // points, not from the beats.
  QVERIFY(store_.SampleCount > 1000);
  QCOMPARE(store_.BeatCount(), 150);
  QVERIFY(store_.EmaExists);
  QCOMPARE(store_.MarkerCount(), 2);
  QCOMPARE(store_.Tmax, store_.RecordDuration);
  QCOMPARE(store_.WinSampleCount, store_.SampleCount);

  ui::ChartWidget* rri = form->Chart1();
  ui::ChartWidget* pressure = form->Chart4();
  QVERIFY(rri->isVisible() && pressure->isVisible());
  QVERIFY(!form->findChild<QWidget*>("Uvod")->isVisible());
  QCOMPARE(rri->ChartTitle(), QString("Data File: rec 01.BRH"));
  QCOMPARE(pressure->ChartTitle(), QString("Data File: rec 01.BRH"));
  QCOMPARE(rri->SeriesCount(), 1);
  QCOMPARE(rri->PointCount(0), store_.SampleCount);
  QCOMPARE(pressure->SeriesCount(), 4);
  // Each of the four pressure curves has one point per resampled sample, the same count as the R-R
  // curve.
  for (int series = 0; series < 4; ++series) QCOMPARE(pressure->PointCount(series), store_.SampleCount);
  QCOMPARE(pressure->SeriesName(3), QString("PP"));
  // Sample i sits at (i + 1) * SampleStep.
  QCOMPARE(rri->graph(0)->data()->at(0)->key, store_.SampleStep);
  QCOMPARE(rri->xAxis->range().upper, store_.RecordDuration);
  QVERIFY(form->findChild<QAction*>("SaveAs1")->isEnabled());
  QVERIFY(form->findChild<QToolBar*>("SpeedBar")->isVisible());
  QCOMPARE(Text(form.get(), "LTmin"), QString("0.000"));
}

// Three different refusals in turn, each with its own window, after which the loaded recording
// must be unchanged down to its first R-R sample.
void MainFormTest::RefusedFilesKeepTheOpenRecording() {
  auto form = NewForm({QString::fromStdString(PathToUtf8(data_file_))});
  form->show();
  const int32_t samples = store_.SampleCount;
  const float first_rri = store_.SampRRI[0];
  QVERIFY(samples > 0);

  // A file the loader refuses: its message, and nothing of the open recording changes.
  const auto broken = Dir("my records") / "broken.BRH";
  // The first two lines parse, but the third holds no numbers, so the loader refuses the file
  // after it has begun reading it.
  WriteTextLines(broken, {"1000 800 120 90 80", "1800 800 120 90 80", "abc def ghi jkl mno"});
  {
    ModalWatcher watcher;
    // FileNalozi returns false and raises a single error box; the store must not be left
    // half-overwritten.
    QVERIFY(!form->FileNalozi(LoadRequest{broken, std::nullopt, std::nullopt, 0.1}));
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY(watcher.seen[0].startsWith("Error: "));
  }
  // A file that fails the ten-line check: the rejected-file window, then the dialog again.
  const auto short_file = Dir("my records") / "short.BRH";
  // Nine beats, one short of the ten-line minimum.
  WriteBeatFile(short_file, 9);
  {
    ModalWatcher watcher;
    // The refusal message for format 1 names the BRH format and carries the link.
    QVERIFY(!form->OpenChosenFile(QString::fromStdString(PathToUtf8(short_file)), 1));
    QCOMPARE(watcher.seen, QStringList{"ExForm: Selected file is not a Corvantis BRH format compatible file. [link]"});
  }
  // A file that is no export of the chosen foreign format.
  {
    ModalWatcher watcher;
    // The same file under format 2 is checked as a foreign export and rejected with the Nexfin CSV
    // message instead.
    QVERIFY(!form->OpenChosenFile(QString::fromStdString(PathToUtf8(short_file)), 2));
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY(watcher.seen[0].contains("Selected file is not a BMEYE™ Nexfin™ CSV format compatible file."));
  }
  QCOMPARE(store_.SampleCount, samples);
  QCOMPARE(store_.SampRRI[0], first_rri);
  QCOMPARE(store_.DataFileName, PathToUtf8(data_file_));
  QCOMPARE(form->windowTitle(), QString("Zentra ZAR Analysis - rec 01.BRH"));
  QCOMPARE(form->Chart1()->PointCount(0), samples);
  QVERIFY(form->Chart1()->isVisible());
}

// The fresh registry has no entry for the ZUR program and the program folder has no help file, so
// each command reports its absence in order.
void MainFormTest::MissingProgramsAreReported() {
  auto form = NewForm();
  ModalWatcher watcher;
  form->findChild<QAction*>("sbExecBRS")->trigger();
  form->findChild<QAction*>("HelpContents1")->trigger();
  QCOMPARE(watcher.seen, (QStringList{"Information: Corvantis VX-ZUR is NOT installed on this computer!",
                                      "Information: Corvantis VX-ZAR Help file is NOT installed on this computer!"}));
}

void MainFormTest::SaveAsWithTheWholeRecordWritesEveryLine() {
  auto form = NewForm({QString::fromStdString(PathToUtf8(data_file_))});
  const auto target = Dir("my records") / "saved copy.BRH";
  form->SaveWindowAs(QString::fromStdString(PathToUtf8(target)));
  const auto lines = ReadTextLines(target);
  QVERIFY(lines.has_value());
  // One line per beat (150), not per resampled sample.
  QCOMPARE(lines->size(), size_t{150});
}

// With this settings file the form asks on closing; answering No must leave the file identical,
// even though the data directory changed in memory when a file was opened.
void MainFormTest::ClosingWithAskAnsweredNoKeepsTheSettingsFile() {
  const auto settings_file = program_dir_ / "vxBPVsys.cfg";
  WriteTextLines(settings_file,
                 {"[settings]", "savesett.=2", "[System]", "default format=1", "Data directory=/nowhere"});
  const auto start = ReadTextLines(settings_file);
  {
    auto form = NewForm();
    ModalWatcher watcher(/*answer_yes=*/false);
    form->OpenChosenFile(QString::fromStdString(PathToUtf8(data_file_)), 1);
    // Opening a file moves the data directory to that file's folder in memory only.
    QCOMPARE(form->Settings().DataDirectory(), PathToUtf8(data_file_.parent_path()));
    form->close();
    QCOMPARE(watcher.seen, QStringList{"Confirm: Save Setting Changes?"});
  }
  QCOMPARE(ReadTextLines(settings_file), start);
}

// The script writes the argument count followed by each argument, each ending in "|". The expected
// "1|<path>|" shows that the path with blanks reaches the program as one argument.
void MainFormTest::ZurProgramGetsTheDataFileAsOneArgument() {
  // The program is installed under its family name "VXBRS.EXE"; here it is a
  // script without the suffix that writes down what it was given.
  const auto zur_dir = Dir("zur folder");
  std::filesystem::create_directories(zur_dir);
  const auto output = Dir("zur-arguments.txt");
  {
    std::ofstream script(zur_dir / "VXBRS");
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << PathToUtf8(output) << "'\n";
  }
  // owner_all makes the script executable; otherwise it could not be started.
  std::filesystem::permissions(zur_dir / "VXBRS", std::filesystem::perms::owner_all);
  {
    IniFile registry(registry_file_);
    // The scope closes the IniFile before the form reads the registry.
    registry.WriteString("Software\\Corvantis\\VX-ZUR", "ProgramDir", PathToUtf8(zur_dir));
  }
  auto form = NewForm({QString::fromStdString(PathToUtf8(data_file_))});
  form->findChild<QAction*>("sbExecBRS")->trigger();
  // Polls for up to 5 s, since the output appears only once the started script has run.
  QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(output) && std::filesystem::file_size(output) > 0, 5000);
  std::ifstream in(output);
  std::string written((std::istreambuf_iterator<char>(in)), {});
  QCOMPARE(QString::fromStdString(written), QString::fromStdString("1|" + PathToUtf8(data_file_) + "|"));
}

// Choosing a format stores it in the form and in the settings, and at once shows the Open dialog
// with that format's filter, which the watcher cancels.
void MainFormTest::DefaultInputFormatWritesTheSettingAndPreselectsTheFilter() {
  auto form = NewForm();
  ModalWatcher watcher;
  form->findChild<QAction*>("InputFormat3")->trigger();
  QCOMPARE(form->DefaultFormat(), 3);
  QCOMPARE(form->Settings().DefaultFormat(), 3);
  QCOMPARE(watcher.seen.size(), 1);
  QVERIFY2(watcher.seen[0].startsWith("Open: Finometer"), qPrintable(watcher.seen[0]));
  form->findChild<QAction*>("InputFormat4")->trigger();
  QCOMPARE(form->Settings().DefaultFormat(), 4);
  // The format actions act as a group: checking 4 clears 3.
  QVERIFY(form->findChild<QAction*>("InputFormat4")->isChecked());
  QVERIFY(!form->findChild<QAction*>("InputFormat3")->isChecked());
}

// Closing writes the recent file list and the window placement to the registry and the default
// folders and frequency limits to the settings file; a second form then reads the recent list
// back.
void MainFormTest::ClosingSavesSettingsRecentFilesAndPlacement() {
  {
    auto form = NewForm({QString::fromStdString(PathToUtf8(data_file_))});
    form->show();
    form->close();
  }
  IniFile registry(registry_file_, /*auto_save=*/false);
  QCOMPARE(registry.ReadString("Software\\Corvantis\\VX-ZAR", "BPVList0"), PathToUtf8(data_file_));
  QVERIFY(!registry.ReadString("Software\\Corvantis\\VX-ZAR", "Width").empty());
  QVERIFY(!registry.ReadString("Software\\Corvantis\\VX-ZAR", "State").empty());
  IniFile settings(program_dir_ / "vxBPVsys.cfg", /*auto_save=*/false);
  // With no results directory set, the saved value is the BRHsamples folder inside the program
  // folder.
  QCOMPARE(settings.ReadString("System", "Results directory"), PathToUtf8(program_dir_ / "BRHsamples"));
  QVERIFY(settings.ValueExists("Freq. Limits", "f-hf-max"));

  // The next start offers the file again in Recent Files.
  auto again = NewForm();
  const auto entries = again->findChild<QMenu*>("HistoryList1")->actions();
  QCOMPARE(entries.size(), 1);
  QVERIFY(entries[0]->text().endsWith("rec 01.BRH"));
}

// The analysis view replaces the charts page in the stack. Returning to the time plot deletes it
// and restores the charts, the speed bar and the menu check marks.
void MainFormTest::AnalysisFormTakesTheClientAreaUntilTheReturn() {
  auto form = NewForm({QString::fromStdString(PathToUtf8(data_file_))});
  form->show();
  auto* stack = form->findChild<QStackedWidget*>();
  QWidget* charts = form->findChild<QWidget*>("ChartsPage");
  QAction* fft_item = form->findChild<QAction*>("FFTSpectrum1");
  QPointer<QWidget> analysis;
  // The factory receives the parent for the view; QPointer lets the test see when that widget is
  // deleted.
  QVERIFY(form->OpenAnalysisForm(AnalysisKind::kFft, 0, [&](QWidget* parent) {
    analysis = new QLabel("FFT", parent);
    return analysis.data();
  }));
  QCOMPARE(stack->currentWidget(), analysis.data());
  QVERIFY(!charts->isVisible());
  QVERIFY(!form->findChild<QToolBar*>("SpeedBar")->isVisible());
  QVERIFY(fft_item->isChecked());

  form->Timedomainplot1Click();
  // The view is removed with a deferred delete, so posted deletions must be processed before
  // analysis can be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(analysis.isNull());
  QCOMPARE(stack->currentWidget(), charts);
  QVERIFY(form->Chart1()->isVisible() && form->Chart4()->isVisible());
  QVERIFY(form->findChild<QToolBar*>("SpeedBar")->isVisible());
  QVERIFY(!fft_item->isChecked());
  QCOMPARE(form->windowTitle(), QString("Zentra ZAR Analysis - rec 01.BRH"));

  // A range of 64 samples is too short for a spectrum.
  store_.ViewLastSample = store_.ViewFirstSample + 63;
  ModalWatcher watcher;
  QVERIFY(
      !form->OpenAnalysisForm(AnalysisKind::kAutoregressive, 0, [](QWidget* parent) { return new QLabel(parent); }));
  QCOMPARE(watcher.seen, QStringList{"Warning: Selected file is too short for Spectrum Analysis!\n\n"
                                     "Record Duration must be more than 32 seconds!"});
  QCOMPARE(stack->currentWidget(), charts);
}

// The handle fills the dialog's first and twelfth line edits in findChildren order and accepts it.
// The record file beside the data file and the store then hold the text in single-byte form.
void MainFormTest::PatientRecordIsWrittenBesideTheDataFile() {
  auto form = NewForm({QString::fromStdString(PathToUtf8(data_file_))});
  ModalWatcher watcher;
  watcher.handle = [](QWidget* modal) {
    auto* dialog = qobject_cast<PatientRecordDialog*>(modal);
    if (!dialog) return false;
    const auto fields = dialog->findChildren<QLineEdit*>();
    fields[0]->setText(QString::fromUtf8("Anna M\u00fcller"));
    fields[11]->setText("last note line");
    dialog->accept();
    return true;
  };
  form->sbPatientClick();
  const auto record = ReadRecFile(Dir("my records") / "rec 01.rec");
  QVERIFY(record.has_value());
  // The UTF-8 "ü" is stored as the single byte 0xFC.
  QCOMPARE((*record)[0], std::string("Anna M\xfcller"));  // Windows-1252 in the file
  QCOMPARE((*record)[11], std::string("last note line"));
  QCOMPARE(store_.PatientRecord[0], std::string("Anna M\xfcller"));
  // The dialog was answered by handle, which records nothing, so no other modal window appeared.
  QVERIFY(watcher.seen.isEmpty());
}

// Both settings files are missing; the first form writes them and gives one message, and the
// second form finds them and adds none.
void MainFormTest::MissingSettingsFilesAreWrittenAndToldOnce() {
  std::filesystem::remove(program_dir_ / "vxBPVcom.cfg");
  std::filesystem::remove(program_dir_ / "vxBPVsys.cfg");
  ModalScript script;
  auto form = NewForm();
  QCOMPARE(script.messages.size(), 1);
  QVERIFY(script.messages.front().contains("vxBPVcom.cfg"));
  QVERIFY(std::filesystem::exists(program_dir_ / "vxBPVcom.cfg"));
  QVERIFY(std::filesystem::exists(program_dir_ / "vxBPVsys.cfg"));
  form.reset();
  auto second = NewForm();
  QCOMPARE(script.messages.size(), 1);
}

void MainFormTest::AppearanceSetsComeFromTheOptionsMenu() {
  auto form = NewForm();
  QAction* presentation = form->findChild<QAction*>("Presentation1");
  QAction* custom = form->findChild<QAction*>("Custom1");
  QAction* preferences = form->findChild<QAction*>("Preferences1");
  QVERIFY(presentation && custom && preferences);
  QVERIFY(presentation->isEnabled());
  presentation->trigger();
  QVERIFY(presentation->isChecked());
  QVERIFY(!preferences->isEnabled());
  // Presentation stores screen = 2 in the settings and locks Preferences until Custom is chosen
  // again.
  QCOMPARE(form->Settings().Ini().ReadInteger("System", "screen", 0), 2LL);
  custom->trigger();
  QVERIFY(preferences->isEnabled());
}

// Colours are read from the scheme only when Opcija applies the settings, so the test calls it
// after each change.
void MainFormTest::CustomSetColoursReachTheCharts() {
  auto form = NewForm({QString::fromStdString(PathToUtf8(data_file_))});
  form->AllSettings().ChooseScheme(kCustomScheme);
  // Windows colour values are 0x00BBGGRR: pure red.
  form->AllSettings().Schemes().Row(kCustomScheme)[kMainRriColor] = 0x0000FF;
  form->Opcija();
  QCOMPARE(form->Chart1()->graph(0)->pen().color(), QColor(255, 0, 0));
  form->AllSettings().ChooseScheme(kStandardScheme);
  form->Opcija();
  QVERIFY(form->Chart1()->graph(0)->pen().color() != QColor(255, 0, 0));
}

// A folder given on the command line, through Open and through Recent Files gives the same error
// each time, three in all. The window stays up with an empty store, and a real file still loads
// afterwards.
void MainFormTest::FolderInPlaceOfAFileIsReportedAndTheWindowGoesOn() {
  const auto folder = Dir("my records");
  const QString expected = "Error: " + QString::fromStdString(PathToUtf8(folder)) + " is a folder, not a file.";
  ModalWatcher watcher;
  auto form = NewForm({QString::fromStdString(PathToUtf8(folder))});
  form->show();
  QVERIFY(!form->OpenChosenFile(QString::fromStdString(PathToUtf8(folder)), 1));
  form->OpenRecentFile(QString::fromStdString(PathToUtf8(folder)));
  QCOMPARE(watcher.seen, (QStringList{expected, expected, expected}));
  QVERIFY(form->isVisible());
  QVERIFY(!store_.HasData());
  // The window goes on: a real file opens after the refusals.
  QVERIFY(form->FileNalozi(LoadRequest{data_file_, std::nullopt, std::nullopt, 0.1}));
}

// A Qt program takes the user's locale (setlocale(LC_ALL, "") in QApplication):
// read-outs and written files must still use the decimal point.
void MainFormTest::DecimalCommaLocaleLeavesReadOutsAndFilesAlone() {
  // The current locale is saved first and restored before any check, so a failing comparison
  // cannot leave the process in German formatting.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) QSKIP("no de_DE.UTF-8 locale (localedef -i de_DE -f UTF-8 de_DE.UTF-8)");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto form = NewForm({QString::fromStdString(PathToUtf8(data_file_))});
  form->show();
  // Read while the comma locale is active, and compared only after the locale is restored.
  const QString duration = Text(form.get(), "LTmax");
  const auto target = Dir("my records") / "saved under comma.BRH";
  form->SaveWindowAs(QString::fromStdString(PathToUtf8(target)));
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, saved.c_str());

  QCOMPARE(Text(form.get(), "LTmin"), QString("0.000"));
  QCOMPARE(duration, QString::fromStdString(FormatFixed(store_.RecordDuration, 3)));
  QVERIFY2(duration.contains('.') && !duration.contains(','), qPrintable(duration));
  const auto lines = ReadTextLines(target);
  QVERIFY(lines && !lines->empty());
  // The first saved line has no comma, and a value written as "<n>.000 " shows that three-decimal
  // numbers still use a point.
  QVERIFY2(lines->front().find(',') == std::string::npos, lines->front().c_str());
  QVERIFY2(lines->front().find(".000 ") != std::string::npos, lines->front().c_str());
}

// Sets the current folder for the test's lifetime.
class CurrentFolder {
 public:
  // Restores the previous current folder on destruction, so a failing test cannot leave the
  // process in a temporary folder.
  explicit CurrentFolder(const std::filesystem::path& folder) : previous_(QDir::currentPath()) {
    QDir::setCurrent(QString::fromStdString(PathToUtf8(folder)));
  }
  ~CurrentFolder() { QDir::setCurrent(previous_); }

 private:
  QString previous_;
};

// From inside "my records", the two words "rec" and "01.BRH" are joined and resolved to the
// absolute path. The recent list keeps that absolute path, so the entry still opens from another
// folder with no message.
void MainFormTest::RelativeCommandLinePathReopensFromAnotherFolder() {
  {
    CurrentFolder in_records(Dir("my records"));
    auto form = NewForm({"rec", "01.BRH"});
    QCOMPARE(store_.BeatCount(), 150);
    QCOMPARE(store_.DataFileName, PathToUtf8(data_file_));
    QVERIFY(store_.EmaExists);
    form->close();
  }
  std::filesystem::create_directories(Dir("elsewhere"));
  CurrentFolder elsewhere(Dir("elsewhere"));
  // The store is cleared so that the BeatCount check proves the recent entry really loaded the
  // file.
  store_ = BeatSeriesStore();
  auto again = NewForm();
  const auto entries = again->findChild<QMenu*>("HistoryList1")->actions();
  QCOMPARE(entries.size(), 1);
  QVERIFY2(entries[0]->text().endsWith(QString::fromStdString(PathToUtf8(data_file_))), qPrintable(entries[0]->text()));
  ModalWatcher watcher;
  entries[0]->trigger();
  QVERIFY2(watcher.seen.isEmpty(), qPrintable(watcher.seen.join("; ")));
  QCOMPARE(store_.BeatCount(), 150);
}

void MainFormTest::WithoutRegistryKeyTheProgramFolderIsTheExecutables() {
  // The registry has a Corvantis section but no VX-ZAR key.
  WriteTextLines(registry_file_, {"[Software\\Corvantis]", "Product version=1"});
  std::filesystem::create_directories(Dir("start folder"));
  CurrentFolder start(Dir("start folder"));
  ModalWatcher watcher;
  auto form = NewForm();
  const auto executable_dir = ui::PathFromQString(QCoreApplication::applicationDirPath());
  QCOMPARE(QString::fromStdString(PathToUtf8(form->ProgramFolder())),
           QString::fromStdString(PathToUtf8(executable_dir)));
  // Without the key, the program folder falls back to the executable's folder, both in the form
  // and in the store.
  QCOMPARE(store_.ProgramDir, PathToUtf8(executable_dir));
  form->close();
  // Neither start-up nor closing writes anything into the current folder.
  QVERIFY(std::filesystem::is_empty(Dir("start folder")));
}

}  // namespace vx::varlab

// Builds the QApplication and runs every private slot. The .moc include supplies the meta-object
// code that the Q_OBJECT class in this .cpp needs.
QTEST_MAIN(vx::varlab::MainFormTest)
#include "main_form_test.moc"
