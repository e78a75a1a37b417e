// The BeatForge main window on the offscreen platform: first start, the
// import of every shipped example through its windows (the store equals the
// command-line tool's), refusals, closing by the save policy, two copies.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "beatforge/import/reader_table.h"
#include "beatforge/settings/edition.h"
#include "beatforge/settings/open_filter.h"
#include "beatforge/ui/format_window.h"
#include "beatforge/ui/main_form.h"
#include "beatforge/ui/main_form_test_kit.h"
#include "beatforge/ui/processing_panel.h"
#include "common/error.h"
#include "common/registry.h"
#include "common/text_file.h"
#include "common/ui/text_codec.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/recgen/synthetic_recording.h"
#include "tools/recgen_readback/readable_recording.h"

namespace vx::beatforge {
namespace {

using varlab::ModalScript;

// Reads the whole file in binary so that the tests can compare stores and settings byte for byte.
// A file that cannot be opened reads as an empty string, so two missing files compare equal.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Finds the button by object name anywhere under the dialog and clicks it. If it is missing,
// QVERIFY2 fails the test with the button name and returns from this helper only, so the caller's
// next lines still run.
void Click(QDialog* dialog, const char* button) {
  auto* found = dialog->findChild<QPushButton*>(button);
  QVERIFY2(found, button);
  found->click();
}

}  // namespace

// QTEST_MAIN runs the private slots in declaration order, with initTestCase first and
// cleanupTestCase last. Each test calls Install again, so it starts from a freshly written program
// folder and freshly written example recordings.
class MainFormTest : public QObject {
  Q_OBJECT

 private:
  // Temporary root holding the program folder, registry.ini, the command-line tool's output and
  // the hand-made input files.
  std::filesystem::path root_;
  std::filesystem::path program_dir_;
  // The written example recordings, each with its path, format and import options. The tests use
  // examples_[3] as their plain one-window import, and the first refusal test checks its format.
  std::vector<recgen::ReadableRecording> examples_;

  // A program folder as the installer leaves it, with this test's registry.
  void Install() {
    // Lays out the program folder under root_. The registry the form uses is read back from
    // root_/registry.ini.
    InstallProgramFolder(root_, program_dir_);
    recgen::SyntheticParameters params;
    // A 40-second synthetic recording. The import test expects more than 30 RR intervals from it.
    params.seconds = 40;
    examples_ = recgen::AsReadable(
        recgen::WriteExampleFiles(recgen::MakeSyntheticRecording(params), program_dir_ / "FPsamples"));
  }

 private slots:
  // Only sets the paths. Nothing is created on disk until a test calls Install.
  void initTestCase() {
    root_ = std::filesystem::temp_directory_path() / "beatforge_main_form";
    program_dir_ = root_ / "program";
  }

  // When VX_SCREENSHOT_DIR is set, the whole tree under root_ stays on disk after the run.
  void cleanupTestCase() {
    if (qEnvironmentVariableIsEmpty("VX_SCREENSHOT_DIR")) std::filesystem::remove_all(root_);
  }

  void FirstStartMakesSettingsFromFactoryCopies() {
    Install();
    TMainForm form;
    QCOMPARE(form.ProgramDir(), program_dir_);
    for (std::string_view name : kSettingsFiles) {
      std::filesystem::path copy = program_dir_ / PathFromUtf8(name);
      const auto file = copy;
      // `file` keeps the settings file's own name, and `copy` becomes the same name with .cxc. On
      // first start each settings file must equal its .cxc copy byte for byte.
      copy.replace_extension(".cxc");
      QCOMPARE(Bytes(file), Bytes(copy));
    }
    // value_or("") turns a missing key into a failed comparison instead of an exception.
    QCOMPARE(Registry(root_ / "registry.ini").ReadString(kProgramKey, "Binst").value_or(""), std::string("0"));
    QCOMPARE(form.windowTitle(), QString("VX-ZAR"));
    QCOMPARE(form.Mode(), MainMode::kIntro);
    // The work folder is the run's own, outside the program folder.
    QVERIFY(std::filesystem::is_directory(form.Work().program_dir));
    // Checks only that the work folder's direct parent is not the program folder.
    QVERIFY(form.Work().program_dir.parent_path() != program_dir_);
    auto* menu = form.findChild<QMenu*>("FormatMenu");
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), kInputFormatCount);
    // The menu's actions follow the InputFormat values starting at 1, hence the minus one.
    QVERIFY(menu->actions()[static_cast<int>(InputFormat::kAcqKnowledge) - 1]->isChecked());
    // The third action names the text format with its default extension. The preferences test
    // later expects this caption to show DAT instead.
    QCOMPARE(menu->actions()[2]->text(), QString("Text Format (*.TXT)"));
  }

  // Every example through its windows with the factory settings: the store
  // equals what the command-line tool converts, and R peaks are found.
  void EveryExampleImportsAsTheCommandLineToolConvertsIt() {
    Install();
    TMainForm form;
    for (const auto& example : examples_) {
      const QString name = ui::QStringFromPath(example.path.filename());
      // In these tests each handler added with Then answers the next modal dialog in turn. Message
      // boxes are collected in `messages` as "Kind: text", and dialog titles are collected in
      // `dialogs`.
      ModalScript script;
      // Text and CSV files show a column window before the format window, so they need an extra
      // handler ahead of the common one.
      if (example.format == InputFormat::kText || example.format == InputFormat::kCsv)
        script.Then([](QDialog* columns) { Click(columns, "ContinueButton"); });
      // Multichannel binary files show the file separator window first.
      if (example.format == InputFormat::kMultichannelBinary)
        script.Then([](QDialog* separator) {
          QCOMPARE(separator->windowTitle(), QString("File Separator Settings"));
          // The layout marks channel 1 (entry 13 is 0) as the ECG channel.
          QVERIFY(separator->findChild<QLabel*>("ChannelLine1")->text().startsWith("ECG>"));
          QVERIFY(separator->findChild<QLabel*>("ChannelLine1")->text().contains("(work folder)/"));
          Click(separator, "ContinueButton");
        });
      // This format needs a separate BP file. The first SetBpFile call passes the ECG file itself,
      // is refused, and produces the one error message checked after the import.
      if (example.format == InputFormat::kDataquest) {
        // "Continue" waits for the BP file, which cannot be the ECG file.
        script.Then([&example](QDialog* dialog) {
          auto* window = qobject_cast<FormatWindow*>(dialog);
          QVERIFY(window);
          QVERIFY(!window->findChild<QPushButton*>("ContinueButton")->isEnabled());
          QVERIFY(!window->SetBpFile(example.path));
          QVERIFY(window->SetBpFile(example.options.bp_file));
          Click(window, "ContinueButton");
        });
      } else {
        // Every other format goes straight to its format window with the factory detector.
        script.Then([](QDialog* window) {
          // The factory detection is in force, and the window says so.
          QCOMPARE(window->findChild<QLabel*>("DetectorInForce")->text(),
                   QString("Small animal preset, slope detector"));
          Click(window, "ContinueButton");
        });
      }
      // Runs the open command for the format and file. The script's handlers answer each window
      // that opens during the call.
      OpenThrough(form, example.format, example.path);
      const QStringList expected_messages =
          example.format == InputFormat::kDataquest
              ? QStringList{"Error: Selected file cannot be opened. It is already in use as an ECG file."}
              : QStringList{};
      QCOMPARE(script.messages, expected_messages);
      // Grass brings its R peaks and goes on to the pressures at once.
      const bool grass = example.format == InputFormat::kGrassGamma;
      // kGrassGamma files bring their own R peaks, so the form skips RR editing and opens at BP
      // detection. Every other format stops at RR editing with BpStageReached false.
      QCOMPARE(form.Mode(), grass ? MainMode::kBpDetection : MainMode::kRrEditing);
      QVERIFY2(form.RrList().RRCount() > 30, qPrintable(name));
      QVERIFY(form.windowTitle().startsWith(grass ? "SBP & DBP Detector - " : "RR Interval Editor - "));
      QCOMPARE(form.BpStageReached(), grass);

      // The command-line tool on a copy of the factory settings.
      const auto out = root_ / "cli";
      // A fresh output folder for each example, so files left by the previous format cannot match
      // by accident.
      std::filesystem::remove_all(out);
      std::filesystem::create_directories(out);
      // The tool gets a copy of vxFPsys.cxc, the same factory settings the form copied on first
      // start.
      std::filesystem::copy_file(program_dir_ / "vxFPsys.cxc", out / "settings.ini");
      QStringList args = {"convert",    ui::QStringFromPath(example.path),
                          "--format",   ui::FromUtf8(ReaderFor(example.format).name),
                          "--settings", ui::QStringFromPath(out / "settings.ini"),
                          "--out",      ui::QStringFromPath(out / "store")};
      // The BP file is passed explicitly here, matching the file chosen in the format window.
      if (example.format == InputFormat::kDataquest)
        args << "--bp-file" << ui::QStringFromPath(example.options.bp_file);
      QProcess cli;
      cli.start(VX_CLI, args);
      // waitForFinished gives up after 60 s and returns false on a timeout or when the tool cannot
      // start.
      QVERIFY(cli.waitForFinished(60000));
      // On a nonzero exit the tool's stderr becomes the failure message.
      QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
      // WorkFiles over the tool's store folder yields the same file names the form uses for its
      // own work folder.
      const WorkFiles expected{out / "store"};
      const std::filesystem::path pairs[][2] = {{expected.EcgStore(), form.Work().EcgStore()},
                                                {expected.BpStore(), form.Work().BpStore()},
                                                {expected.Markers(), form.Work().Markers()}};
      for (const auto& [cli_file, window_file] : pairs) {
        // Existence must match first. A file that is absent on both sides then passes, because
        // both reads are empty.
        QCOMPARE(std::filesystem::exists(window_file), std::filesystem::exists(cli_file));
        QVERIFY2(Bytes(window_file) == Bytes(cli_file), qPrintable(name + " " + ui::QStringFromPath(cli_file)));
      }
      // Nothing was written beside the source.
      for (const auto& entry : std::filesystem::directory_iterator(program_dir_ / "FPsamples"))
        QVERIFY2(entry.path().extension() != ".ch1", qPrintable(ui::QStringFromPath(entry.path())));
    }
  }

  void TooShortTextFileIsRefusedAndTheStoreKept() {
    Install();
    TMainForm form;
    // One accepted import first, so that there is a store to keep.
    const auto& acq = examples_[3];
    QCOMPARE(acq.format, InputFormat::kAcqKnowledge);
    {
      ModalScript script;
      script.Then([](QDialog* window) { Click(window, "ContinueButton"); });
      OpenThrough(form, acq.format, acq.path);
    }
    // Snapshot of the accepted store. Each refusal below must leave it byte for byte unchanged.
    const std::string store = Bytes(form.Work().EcgStore());
    QVERIFY(!store.empty());

    const auto short_file = root_ / "short.TXT";
    // 9999 lines are refused as too short, while the 10000 written further down are accepted, so
    // the limit lies between the two.
    std::vector<std::string> lines(9999, "1.0 2.0");
    WriteTextLines(short_file, lines);
    {
      ModalScript script;
      QStringList captions;
      script.Then([&](QDialog* columns) {
        // The refusal keeps the column window open. The caption records that, and reject then
        // closes the window by hand.
        Click(columns, "ContinueButton");  // refused: the window stays
        captions << columns->windowTitle() + (columns->isVisible() ? " shown" : " hidden");
        columns->reject();
      });
      OpenThrough(form, InputFormat::kText, short_file);
      QCOMPARE(script.messages, QStringList{"Information: Selected file is too short!"});
      QCOMPARE(captions, QStringList{"Text Data File - short.TXT shown"});
      QVERIFY(Bytes(form.Work().EcgStore()) == store);
    }
    // One line more is enough: the format window follows.
    lines.push_back("1.0 2.0");
    // Now 10000 lines: the column window accepts and the format window follows as the second
    // dialog.
    WriteTextLines(short_file, lines);
    {
      ModalScript script;
      script.Then([](QDialog* columns) { Click(columns, "ContinueButton"); });
      // Rejecting the format window acts as Back, so no conversion runs and the store stays as it
      // was.
      script.Then([](QDialog* format_window) { format_window->reject(); });
      OpenThrough(form, InputFormat::kText, short_file);
      QCOMPARE(script.messages, QStringList{});
      QCOMPARE(script.dialogs.size(), 2);
      QVERIFY(script.dialogs[1].startsWith("Text format file - short.TXT"));
      QVERIFY(Bytes(form.Work().EcgStore()) == store);  // Back keeps the store
    }

    // A file of another format is refused with the example-file window.
    const auto not_acq = root_ / "plain.ACQ";
    // Text content under a .ACQ name, so the format check refuses it.
    WriteTextLines(not_acq, lines);
    ModalScript refusal;
    QString line1;
    // The refusal is a window titled "Information" whose first label names the expected format.
    // Accepting it closes it.
    refusal.Then([&](QDialog* window) {
      line1 = window->findChild<QLabel*>("Line1")->text();
      window->accept();
    });
    OpenThrough(form, InputFormat::kAcqKnowledge, not_acq);
    QCOMPARE(refusal.dialogs, QStringList{"Information"});
    QVERIFY(line1.startsWith("Selected file is not an AcqKnowledge"));
    QVERIFY(Bytes(form.Work().EcgStore()) == store);
  }

  void ClosingWithoutSavingKeepsTheStartSettingsAndRemovesTheWorkFiles() {
    Install();
    std::filesystem::path work;
    std::string start;
    {
      // Constructing and destroying a form creates the settings files this test then edits.
      TMainForm first;  // makes the settings files
    }
    IniFile ini(program_dir_ / "vxFPsys.cfg", false);
    // With savesett. set to 1, the test expects any settings written during the run to be gone
    // after closing. The file's bytes at this point are taken as the start state.
    ini.WriteString("settings", "savesett.", "1");
    ini.Save();
    start = Bytes(program_dir_ / "vxFPsys.cfg");
    {
      TMainForm form;
      work = form.Work().program_dir;
      ModalScript script;
      script.Then([](QDialog* window) {
        // A changed gain makes the import write settings that differ from the start state.
        window->findChild<QDoubleSpinBox*>("EcgGain")->setValue(2.5);
        Click(window, "ContinueButton");
      });
      OpenThrough(form, examples_[3].format, examples_[3].path);
      QVERIFY(std::filesystem::exists(form.Work().EcgStore()));
      QVERIFY(Bytes(program_dir_ / "vxFPsys.cfg") != start);  // the import's settings were written
      // close() runs the closing path, and the form's destructor runs at the end of this scope.
      // After both, the settings must be back to the snapshot and the work folder must be gone.
      form.close();
    }
    QCOMPARE(Bytes(program_dir_ / "vxFPsys.cfg"), start);
    QVERIFY(!std::filesystem::exists(work));
    // The window's size is kept for the next start.
    QVERIFY(Registry(root_ / "registry.ini").ReadString("\\Software\\Corvantis\\VX-ZAR\\RRposition", "Width"));
  }

  void DamagedSettingsFileIsReportedOnceAndReplaced() {
    Install();
    { TMainForm first; }
    // Overwrites the main settings file with content that is not a settings file.
    WriteTextLines(program_dir_ / "vxFPsys.cfg", {"\x01\x02 not a settings file"});
    // The layout file must come through the repair untouched.
    const std::string layout = Bytes(program_dir_ / "vxFPcus.cfg");
    {
      ModalScript script;
      TMainForm form;
      // QTRY_COMPARE keeps the event loop running until exactly one message has arrived, up to its
      // default timeout. The warning may be shown after construction returns.
      QTRY_COMPARE(script.messages.size(), 1);
      QCOMPARE(script.messages.front(),
               "Warning: The settings file vxFPsys.cfg was missing or damaged and has been replaced by the default "
               "settings.");
      // After the replacement the policy is kSave.
      QCOMPARE(form.Settings().Policy(), SavePolicy::kSave);
    }
    QCOMPARE(Bytes(program_dir_ / "vxFPsys.cfg"), Bytes(program_dir_ / "vxFPsys.cxc"));
    QCOMPARE(Bytes(program_dir_ / "vxFPcus.cfg"), layout);
  }

  void TwoCopiesDoNotShareWorkFiles() {
    Install();
    TMainForm first;
    TMainForm second;
    // Each running copy gets its own work folder.
    QVERIFY(first.Work().program_dir != second.Work().program_dir);
    ModalScript script;
    script.Then([](QDialog* window) { Click(window, "ContinueButton"); });
    OpenThrough(first, examples_[3].format, examples_[3].path);
    QVERIFY(std::filesystem::exists(first.Work().EcgStore()));
    QVERIFY(!std::filesystem::exists(second.Work().EcgStore()));
    const auto first_work = first.Work().program_dir;
    // Closing the second copy must leave the first copy's store and folder in place.
    second.close();
    QVERIFY(std::filesystem::exists(first.Work().EcgStore()));
    QVERIFY(std::filesystem::is_directory(first_work));
  }

  void DeleteSourceFileOnlyAfterASuccessfulConversion() {
    Install();
    TMainForm form;
    const auto copy = root_ / "copy.ACQ";
    // The shipped example is copied so that deleting the source does not remove it.
    // overwrite_existing covers a copy left from an earlier run.
    std::filesystem::copy_file(examples_[3].path, copy, std::filesystem::copy_options::overwrite_existing);
    ModalScript script;
    script.Then([](QDialog* window) {
      // "Delete0" is the radio button whose choice stores 0 under "delete source", as checked
      // below, and deletes the source after a successful import.
      window->findChild<QRadioButton*>("Delete0")->setChecked(true);
      Click(window, "ContinueButton");
    });
    OpenThrough(form, InputFormat::kAcqKnowledge, copy);
    QVERIFY(!std::filesystem::exists(copy));
    QVERIFY(std::filesystem::exists(form.Work().EcgStore()));
    // The choice is kept for the next file of the format.
    QCOMPARE(form.Settings().Ini().ReadInteger("AcqKnowledge Format", "delete source", 1), 0LL);

    // "Back" converts nothing and deletes nothing.
    std::filesystem::copy_file(examples_[3].path, copy);
    ModalScript back;
    // Back leaves the format window without converting, so the newly copied source must still
    // exist.
    back.Then([](QDialog* window) { Click(window, "BackButton"); });
    OpenThrough(form, InputFormat::kAcqKnowledge, copy);
    QVERIFY(std::filesystem::exists(copy));
  }

  void PreferencesAndYAxisScaleWriteTheirKeys() {
    Install();
    TMainForm form;
    ModalScript script;
    script.Then([](QDialog* dialog) {
      // The new extension must reach the ini file and the Text Format menu caption.
      dialog->findChild<QLineEdit*>("TextExtension")->setText("DAT");
      dialog->findChild<QRadioButton*>("SaveSettings2")->setChecked(true);
      // ConstR can be edited only after Advanced is pressed.
      Click(dialog, "AdvancedButton");
      auto* const_r = dialog->findChild<QSpinBox*>("ConstR");
      QVERIFY(const_r->isEnabled());
      const_r->setValue(-1500);
      dialog->accept();
    });
    // The second handler answers the Y axis scale dialog, because the actions below are triggered
    // in this order.
    script.Then([](QDialog* dialog) {
      dialog->findChild<QCheckBox*>("RrAutomatic")->setChecked(false);
      dialog->findChild<QSpinBox*>("RrMaximum")->setValue(300);
      dialog->findChild<QSpinBox*>("RrMinimum")->setValue(900);
      // A maximum of 300 below a minimum of 900 is refused with an error message, and the dialog
      // stays open for a corrected value.
      dialog->accept();  // refused: max < min
      QVERIFY(dialog->isVisible());
      // A maximum of 1300 above the minimum of 900 is accepted.
      dialog->findChild<QSpinBox*>("RrMaximum")->setValue(1300);
      dialog->accept();
    });
    form.findChild<QAction*>("Preferences1")->trigger();
    form.findChild<QAction*>("Yscale1")->trigger();
    QCOMPARE(script.messages, QStringList{"Error: Invalid Y SCALE entry!   (max<min)"});
    const IniFile& ini = form.Settings().Ini();
    QCOMPARE(ini.ReadString("Text Format", "source file extension"), std::string("DAT"));
    QCOMPARE(ini.ReadInteger("settings", "savesett.", 0), 2LL);
    QCOMPARE(ini.ReadInteger("R-wave Detector", "convalr", 0), -1500LL);
    // The RR fields of the dialog are stored under the "ECG ..." keys of the Y scale section.
    QCOMPARE(ini.ReadInteger("Y scale", "ECG maximum", 0), 1300LL);
    QCOMPARE(ini.ReadInteger("Y scale", "ECG minimum", 0), 900LL);
    QCOMPARE(ini.ReadBool("Y scale", "ECG autoscale", true), false);
    QCOMPARE(form.findChild<QMenu*>("FormatMenu")->actions()[2]->text(), QString("Text Format (*.DAT)"));
  }

  // The preset puts its time windows into the fields at once, "Default"
  // restores the chosen preset's values, and both choices reach the file.
  void PreferencesChooseTheHumanPresetAndTheQrsDetector() {
    Install();
    TMainForm form;
    ModalScript script;
    script.Then([](QDialog* dialog) {
      auto* const_rr = dialog->findChild<QSpinBox*>("ConstRR");
      auto* det_begin = dialog->findChild<QSpinBox*>("Detbegin");
      // The factory preset puts 100 in ConstRR.
      QCOMPARE(const_rr->value(), 100);
      auto* preset = dialog->findChild<QComboBox*>("DetectorPreset");
      // Choosing "Human" fills ConstRR with 500 and Detbegin with 600 at once.
      preset->setCurrentIndex(preset->findText("Human"));
      QCOMPARE(const_rr->value(), 500);
      QCOMPARE(det_begin->value(), 600);
      Click(dialog, "AdvancedButton");
      const_rr->setValue(700);
      Click(dialog, "DefaultButton");
      // Default restores the chosen Human preset's 500, not the factory 100, after the hand-typed
      // 700.
      QCOMPARE(const_rr->value(), 500);
      auto* method = dialog->findChild<QComboBox*>("RPeakMethod");
      // Index 1 of the method list is stored as "qrs".
      method->setCurrentIndex(1);
      dialog->accept();
    });
    form.findChild<QAction*>("Preferences1")->trigger();
    const IniFile& ini = form.Settings().Ini();
    QCOMPARE(ini.ReadString("R-wave Detector", "preset"), std::string("human"));
    QCOMPARE(ini.ReadString("R-wave Detector", "detector"), std::string("qrs"));
    QCOMPARE(ini.ReadInteger("R-wave Detector", "zak", 0), 500LL);
  }

  // A long conversion shows the panel; Cancel reports the run as cancelled
  // once the work has ended, and a failure of the work reaches the caller.
  void ProcessingPanelCancelsAndPassesFailuresOn() {
    // Atomic because the work function reads it in its loop while the timer on the GUI thread sets
    // it.
    std::atomic<bool> cancelled_clicked = false;
    QTimer poll;
    // Polls every 10 ms for the visible processing panel and presses its Cancel button. The work
    // loop can end only after this fires, so the event loop must keep turning while RunProcessing
    // runs.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->objectName() == "ProcessingPanel" && modal->isVisible()) {
        modal->findChild<QPushButton*>("CancelButton")->click();
        cancelled_clicked = true;
      }
    });
    poll.start(10);
    bool work_finished = false;
    const auto outcome = RunProcessing(nullptr, [&] {
      while (!cancelled_clicked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      work_finished = true;
    });
    // The outcome is kCancelled, and work_finished proves that RunProcessing returned only after
    // the work function ended.
    QCOMPARE(outcome, ProcessingOutcome::kCancelled);
    QVERIFY(work_finished);
    poll.stop();
    bool thrown = false;
    try {
      // An exception thrown by the work function comes out of RunProcessing with the same message.
      RunProcessing(nullptr, [] { throw VxError("Cannot write Temp1.tmp"); });
    } catch (const VxError& error) {
      thrown = std::string(error.what()) == "Cannot write Temp1.tmp";
    }
    QVERIFY(thrown);
  }

  // With VX_SCREENSHOT_DIR set: pictures of the main window and of the import
  // windows on the recordings in VX_SHOTS_DATA (one per format).
  void Screenshots() {
    const QString shots = qEnvironmentVariable("VX_SCREENSHOT_DIR");
    // Without a target folder the test is skipped, so normal runs write no pictures.
    if (shots.isEmpty()) QSKIP("VX_SCREENSHOT_DIR not set");
    const QString data = qEnvironmentVariable("VX_SHOTS_DATA");
    Install();
    TMainForm form;
    // A fixed size gives every picture the same window dimensions.
    form.resize(1200, 760);
    form.show();
    // Lets the shown window lay out and paint before grab().
    QCoreApplication::processEvents();
    form.grab().save(shots + "/main_intro.png");
    {
      ModalScript script;
      script.Then([shots](QDialog* dialog) {
        auto* pages = dialog->findChild<QTabWidget*>("Pages");
        // One picture for each Preferences page.
        for (int i = 0; i < pages->count(); ++i) {
          pages->setCurrentIndex(i);
          dialog->grab().save(shots + QString("/preferences_%1.png").arg(i));
        }
        dialog->reject();
      });
      script.Then([shots](QDialog* dialog) {
        dialog->grab().save(shots + "/yscale.png");
        dialog->reject();
      });
      form.findChild<QAction*>("Preferences1")->trigger();
      form.findChild<QAction*>("Yscale1")->trigger();
    }
    const struct {
      InputFormat format;
      QString file;
      QString shot;
    } cases[] = {{InputFormat::kText, data + "/text/100.txt", "text"},
                 {InputFormat::kAcqKnowledge, data + "/formats/r42_test.acq", "acq"},
                 {InputFormat::kEdf, data + "/formats/test_generator.edf", "edf"},
                 {InputFormat::kMultichannelBinary, ui::QStringFromPath(examples_[0].path), "ch2"}};
    for (const auto& c : cases) {
      ModalScript script;
      // Shared by every window of the case. Pictures are named after the case and the dialog's
      // object name, so the two windows of a case get different files.
      const auto grab_and_continue = [shot = shots + "/" + c.shot](QDialog* dialog) {
        // The text recording holds mV: the gain a user gives it.
        if (auto* gain = dialog->findChild<QDoubleSpinBox*>("EcgGain"); gain && shot.endsWith("text"))
          gain->setValue(1000);
        dialog->grab().save(shot + "_" + dialog->objectName() + ".png");
        if (auto* info = dialog->findChild<QPushButton*>("FileInfoButton")) {
          // Clicking the info button opens a modal window and blocks until it closes. This timer
          // fires inside that modal loop 200 ms later, grabs the window and accepts it so the
          // click can return.
          QTimer::singleShot(200, [shot] {
            auto* window = QApplication::activeModalWidget();
            window->grab().save(shot + "_info.png");
            static_cast<QDialog*>(window)->accept();
          });
          info->click();
        }
        Click(dialog, "ContinueButton");
      };
      // The text and multichannel cases open two windows, so the same handler is queued twice.
      if (c.format == InputFormat::kText || c.format == InputFormat::kMultichannelBinary)
        script.Then(grab_and_continue);
      script.Then(grab_and_continue);
      OpenThrough(form, c.format, ui::PathFromQString(c.file));
      QCoreApplication::processEvents();
      form.grab().save(shots + "/main_" + c.shot + ".png");
      qDebug() << c.file << script.messages << form.RrList().RRCount();
    }
  }
};

}  // namespace vx::beatforge

// QTEST_MAIN creates the application and runs the test object. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(vx::beatforge::MainFormTest)
#include "main_form_test.moc"
