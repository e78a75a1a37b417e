// The RR Interval Editor, "Det. ", Save and the analysis programs on the real
// window, with a real recording converted through the text window: the files
// Save writes equal the command-line tool's with the same edits, and VarLab's
// command-line tool reads them.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <deque>
#include <fstream>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/detection_run.h"
#include "beatforge/detect/detector_preset.h"
#include "beatforge/detect/detector_settings_file.h"
#include "beatforge/edit/beat_pipeline.h"
#include "beatforge/settings/open_filter.h"
#include "beatforge/ui/main_form.h"
#include "beatforge/ui/main_form_test_kit.h"
#include "common/ini_file.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/recgen/synthetic_recording.h"
#include "tools/recgen_readback/readable_recording.h"

namespace vx::beatforge {
namespace {

using varlab::ModalScript;

constexpr const char* kRecord = "cinc2014_setp_101";
constexpr int kRecordFsHz = 250;

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path DataFolder() {
  if (const char* env = std::getenv("VX_DETECT_DATA")) return PathFromUtf8(env);
  return PathFromUtf8(VX_DETECT_DATA_DIR);
}

// Answers the message boxes: notes "<caption>: <text>" (CR LF as LF) and
// clicks the answer queued next, else the first button.
class MessageAnswers : public QObject {
 public:
  MessageAnswers() {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(5);
  }
  void Answer(QMessageBox::StandardButton button) { answers_.push_back(button); }
  QStringList messages;

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    messages << box->windowTitle() + ": " + box->text();
    QAbstractButton* button = nullptr;
    if (!answers_.empty()) {
      button = box->button(answers_.front());
      answers_.pop_front();
    }
    (button ? button : box->buttons().first())->click();
  }
  QTimer timer_;
  std::deque<QMessageBox::StandardButton> answers_;
};

}  // namespace

class EditorFlowTest : public QObject {
  Q_OBJECT

 private:
  std::filesystem::path root_, program_dir_, results_, source_;

  // A program folder as the installer leaves it, with VarLab beside
  // BeatForge, the human preset with the QRS detector, and results written
  // into a folder of their own.
  void Install() {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(results_);
    InstallProgramFolder(root_, program_dir_);
    { TMainForm first; }
    IniFile ini(program_dir_ / "vxFPsys.cfg", false);
    DetectorSettings detector = ReadDetectorSettings(ini);
    ApplyDetectorPreset(detector, DetectorPreset::kHuman);
    detector.r_wave.method = RPeakMethod::kQrs;
    WriteDetectorSettings(ini, detector);
    ini.WriteString("General", "BRH directory", PathToUtf8(results_));
    ini.WriteString("General", "autosave BRH", "1");
    ini.Save();
    WriteTextLines(program_dir_ / "VarLab", {"#!/bin/sh"});
  }

  // Opens the record through the text window: no header lines, its rate, an
  // ECG gain that maps its millivolts onto the detector's scale.
  void OpenRecord(TMainForm& form, const std::filesystem::path& source, const QStringList& expected_messages = {}) {
    ModalScript script;
    script.Then([](QDialog* columns) {
      columns->findChild<QSpinBox*>("OffsetEdit")->setValue(0);
      columns->findChild<QPushButton*>("ContinueButton")->click();
    });
    script.Then([](QDialog* window) {
      window->findChild<QSpinBox*>("RateEdit")->setValue(kRecordFsHz);
      window->findChild<QDoubleSpinBox*>("EcgGain")->setValue(500);
      window->findChild<QPushButton*>("ContinueButton")->click();
    });
    bool offered = false;
    form.SetSourceChooser([&](const QString&, const QStringList&, int) -> std::optional<ChosenSource> {
      if (offered) return std::nullopt;
      offered = true;
      return ChosenSource{source, FilterIndexOf(InputFormat::kText)};
    });
    form.Open1Click();
    QCOMPARE(script.messages, expected_messages);
  }

  // The command-line tool on the same recording, settings and edits.
  void RunPipeline(const std::filesystem::path& source, const QString& format, std::span<const BeatEdit> edits,
                   const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    WriteTextLines(out / "edits.txt", FormatBeatEdits(edits));
    std::filesystem::copy_file(program_dir_ / "vxFPsys.cfg", out / "settings.ini");
    QProcess cli;
    cli.start(VX_CLI, {"pipeline", ui::QStringFromPath(source), "--format", format, "--settings",
                       ui::QStringFromPath(out / "settings.ini"), "--edits", ui::QStringFromPath(out / "edits.txt"),
                       "--out", ui::QStringFromPath(out / "files")});
    QVERIFY(cli.waitForFinished(120000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
  }

 private slots:
  void initTestCase() {
    root_ = std::filesystem::temp_directory_path() / "beatforge_editor_flow";
    program_dir_ = root_ / "program";
    results_ = root_ / "results";
    source_ = DataFolder() / "text" / (std::string(kRecord) + ".txt");
    if (!std::filesystem::exists(source_)) QSKIP("the real recordings are not here");
  }

  void cleanupTestCase() {
    if (qEnvironmentVariableIsEmpty("VX_SCREENSHOT_DIR")) std::filesystem::remove_all(root_);
  }

  // The editor from detection to Save: adding and deleting peaks, undo, the
  // pressures, and files equal to the command-line tool's with the same edits.
  void EditDetectAndSaveAsTheCommandLineTool() {
    Install();
    TMainForm form;
    OpenRecord(form, source_);
    QCOMPARE(form.windowTitle(), QString("RR Interval Editor - %1.txt").arg(kRecord));
    const RRList detected = form.RrList();
    QVERIFY2(detected.RRCount() > 700 && detected.RRCount() < 900, qPrintable(QString::number(detected.RRCount())));
    // The live overview got every beat with an RR.
    auto* overview = form.findChild<ui::ChartWidget*>("Chart3");
    QCOMPARE(overview->graph(0)->dataCount(), static_cast<int>(detected.RRCount()));
    auto* undo = form.findChild<QAction*>("UndoEdit");
    QVERIFY(!undo->isEnabled());

    // A false peak 0.5 s after peak k, then a click exactly halfway between
    // the two: the later one, the false peak, goes.
    size_t k = 100;
    double added = 0, halfway = 0;
    for (;; ++k) {
      added = detected.RPeakTime[k] + 0.5;
      halfway = detected.RPeakTime[k] + 0.25;
      if (added < detected.RPeakTime[k + 1] && halfway - detected.RPeakTime[k] == added - halfway) break;
    }
    QVERIFY(form.AddPeakAt(added));
    QCOMPARE(form.RrList().RRCount(), detected.RRCount() + 1);
    QVERIFY(undo->isEnabled());
    const ShownRange shown{detected.RPeakTime[k] - 4, detected.RPeakTime[k] + 4};
    QVERIFY(form.DeletePeakNear(halfway, shown));
    QCOMPARE(form.RrList().RPeakTime, detected.RPeakTime);
    QCOMPARE(form.RrList().RRValue, detected.RRValue);
    undo->trigger();  // Ctrl+Z
    QCOMPARE(form.RrList().RRCount(), detected.RRCount() + 1);
    QCOMPARE(form.RrList().RPeakTime[k + 1], added);
    // Clicks that change nothing are not edits.
    QVERIFY(!form.AddPeakAt(detected.RPeakTime.front() - 1));
    QVERIFY(!form.DeletePeakNear(detected.RPeakTime.back()));
    // A real peak deleted, and the interval it leaves joined.
    const double deleted = detected.RPeakTime[300];
    QVERIFY(form.DeletePeakNear(deleted + 0.05));
    QCOMPARE(form.RrList().RRCount(), detected.RRCount());
    QCOMPARE(form.Edits().size(), size_t{2});

    auto* detect = form.findChild<QToolButton*>("sbBPD");
    auto* save = form.findChild<QToolButton*>("SbSave");
    QVERIFY(detect->isEnabled());
    QVERIFY(!save->isEnabled());
    {
      // Without the BP samples the detector names the source's pressure file
      // and the editor stays as it was.
      const auto bp = form.Work().BpStore();
      std::filesystem::rename(bp, root_ / "bp.away");
      MessageAnswers answers;
      detect->click();
      QCOMPARE(answers.messages, QStringList{"Error: Blood Pressure File " +
                                             ui::QStringFromPath(source_.parent_path() / kRecord) + ".txt not found!"});
      QCOMPARE(form.Mode(), MainMode::kRrEditing);
      QVERIFY(detect->isEnabled() && !detect->isChecked());
      std::filesystem::rename(root_ / "bp.away", bp);
    }
    detect->click();
    QCOMPARE(form.windowTitle(), QString("SBP & DBP Detector - %1.txt").arg(kRecord));
    QVERIFY(form.BpStageReached());
    QVERIFY(!detect->isEnabled());
    QVERIFY(save->isEnabled());
    QVERIFY(form.findChild<QAction*>("SaveBrhAs")->isEnabled());
    // No more edits once the beat list is made.
    QVERIFY(!form.AddPeakAt(added + 0.1));
    QVERIFY(!undo->isEnabled());

    const std::vector<BeatEdit> edits(form.Edits().begin(), form.Edits().end());
    MessageAnswers answers;
    form.findChild<QAction*>("SaveBrh")->trigger();
    QCOMPARE(answers.messages, QStringList{});
    const std::string base = std::string(kRecord) + ".";
    const auto brh = results_ / (base + "BRH");
    RunPipeline(source_, "text", edits, root_ / "cli");
    for (const char* extension : {"BRH", "RRI"}) {
      const auto name = base + extension;
      QVERIFY2(Bytes(results_ / name) == Bytes(root_ / "cli" / "files" / name), extension);
    }
    QVERIFY(!std::filesystem::exists(results_ / (base + "ema")));
    QVERIFY(!Bytes(brh).empty());

    // Replacing asks with the path in capitals; No writes nothing, Yes writes.
    const std::string saved = Bytes(brh);
    WriteTextLines(brh, {"older"});
    WriteTextLines(results_ / (base + "RRI"), {"older"});
    answers.Answer(QMessageBox::No);
    save->click();
    const QString question = QString("Warning: BRH file %1 already exists!\n\nDo you want to replace it?")
                                 .arg(ui::FromUtf8(ToUpperAscii(PathToUtf8(brh))));
    QCOMPARE(answers.messages, QStringList{question});
    QCOMPARE(Bytes(brh), std::string("older\r\n"));
    QCOMPARE(Bytes(results_ / (base + "RRI")), std::string("older\r\n"));
    answers.Answer(QMessageBox::Yes);
    save->click();
    QCOMPARE(Bytes(brh), saved);
    // The capitals were only shown: no file of that spelling was made.
    QVERIFY(!std::filesystem::exists(results_ / ToUpperAscii(base + "BRH")));

    // Save As: the dialog offers the results folder; the RRI file follows the chosen name.
    QString offered_folder, offered_filter;
    form.SetSaveAsChooser([&](const QString& folder, const QString& filter) -> std::optional<std::filesystem::path> {
      offered_folder = folder;
      offered_filter = filter;
      return root_ / "chosen.BRH";
    });
    form.findChild<QAction*>("SaveBrhAs")->trigger();
    QCOMPARE(offered_folder, ui::QStringFromPath(results_));
    QCOMPARE(offered_filter, QString("BRH Format (*.BRH)"));
    QCOMPARE(Bytes(root_ / "chosen.BRH"), saved);
    QCOMPARE(Bytes(root_ / "chosen.RRI"), Bytes(results_ / (base + "RRI")));
  }

  // A recording with event markers (an AcqKnowledge file of the project's
  // generator): Save writes the EMA file too, equal to the command-line tool's.
  void SaveWritesTheMarkersAsTheCommandLineTool() {
    Install();
    recgen::SyntheticParameters params;
    params.seconds = 60;
    std::filesystem::create_directories(root_ / "sources");
    const auto acq = recgen::WriteRecording(InputFormat::kAcqKnowledge, recgen::MakeSyntheticRecording(params),
                                            root_ / "sources", "rec01");
    QVERIFY(!acq.marker_times_ms.empty());
    TMainForm form;
    {
      ModalScript script;
      script.Then([](QDialog* window) { window->findChild<QPushButton*>("ContinueButton")->click(); });
      bool offered = false;
      form.SetSourceChooser([&](const QString&, const QStringList&, int) -> std::optional<ChosenSource> {
        if (offered) return std::nullopt;
        offered = true;
        return ChosenSource{acq.path, FilterIndexOf(InputFormat::kAcqKnowledge)};
      });
      form.Open1Click();
      QCOMPARE(script.messages, QStringList{});
    }
    QVERIFY(form.RrList().RRCount() > 40);
    QVERIFY(form.DeletePeakNear(form.RrList().RPeakTime[20] - 0.01));
    form.findChild<QToolButton*>("sbBPD")->click();
    MessageAnswers answers;
    form.SbSaveClick();
    QCOMPARE(answers.messages, QStringList{});
    const std::vector<BeatEdit> edits(form.Edits().begin(), form.Edits().end());
    const auto out = root_ / "cli_acq";
    RunPipeline(acq.path, "acq", edits, out);
    for (const char* name : {"rec01.BRH", "rec01.RRI", "rec01.ema"}) {
      QVERIFY2(std::filesystem::exists(results_ / name), name);
      QVERIFY2(Bytes(results_ / name) == Bytes(out / "files" / name), name);
    }
  }

  // The analysis buttons: VarLab gets exactly the BRH path as its one
  // argument; a missing program is named and nothing is saved or started.
  void LaunchButtonsStartTheProgramWithOneArgument() {
    Install();
    // A results folder with blanks and shell characters, in a path longer
    // than 255 characters, stays one argument, whole.
    results_ = root_ / "results; $(touch x) & more" / std::string(200, 'r');
    std::filesystem::create_directories(results_);
    {
      IniFile ini(program_dir_ / "vxFPsys.cfg", false);
      ini.WriteString("General", "BRH directory", PathToUtf8(results_));
      ini.Save();
    }
    TMainForm form;
    QList<QPair<QString, QStringList>> started;
    form.SetProgramLauncher([&](const QString& program, const QStringList& arguments) {
      started.append({program, arguments});
      return true;
    });
    OpenRecord(form, source_);
    form.findChild<QToolButton*>("sbBPD")->click();
    MessageAnswers answers;
    form.findChild<QToolButton*>("sbExecBRS")->click();
    form.findChild<QToolButton*>("sbExecHRV")->click();
    form.findChild<QToolButton*>("sbExecLTHRV")->click();
    QCOMPARE(answers.messages, (QStringList{"Information: Corvantis VX-ZUR is NOT installed on this computer!",
                                            "Information: Corvantis VX-HRV is NOT installed on this computer!",
                                            "Information: Corvantis VX-LTPulsana is NOT installed on this computer!"}));
    QVERIFY(started.isEmpty());
    const auto brh = results_ / (std::string(kRecord) + ".BRH");
    QVERIFY(!std::filesystem::exists(brh));
    // The HRV programs' copy of the RR work file is made all the same.
    QVERIFY(std::filesystem::exists(form.Work().HrvCopy()));

    form.findChild<QToolButton*>("sbExecBPV")->click();
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0].first, ui::QStringFromPath(program_dir_ / "VarLab"));
    QCOMPARE(started[0].second, QStringList{ui::QStringFromPath(brh)});
    QVERIFY(started[0].second[0].size() > 255);
    QVERIFY(std::filesystem::exists(brh));
    // Declining to replace it still starts VarLab, with the file as it is.
    answers.Answer(QMessageBox::No);
    form.findChild<QToolButton*>("sbExecBPV")->click();
    QCOMPARE(started.size(), 2);
    QCOMPARE(started[1].second, QStringList{ui::QStringFromPath(brh)});

    answers.messages.clear();
    form.findChild<QAction*>("HelpContents1")->trigger();
    QCOMPARE(answers.messages,
             QStringList{"Information: Corvantis VX-ZAR Help file is NOT installed on this computer!"});
    WriteTextLines(program_dir_ / "VX-BPVFPhelp_Help.exe", {"#!/bin/sh"});
    form.findChild<QAction*>("HelpContents1")->trigger();
    QCOMPARE(started.size(), 3);
    QCOMPARE(started[2],
             (QPair<QString, QStringList>{ui::QStringFromPath(program_dir_ / "VX-BPVFPhelp_Help.exe"), {}}));
    const auto work = form.Work().program_dir;
    form.close();
    QVERIFY(!std::filesystem::exists(work / "Temp.tmp"));
    results_ = root_ / "results";
  }

  // Closing after "Det. " by "autosave BRH": 0 saves without a question, but
  // asks before it replaces a BRH file; 1 saves nothing; 2 asks first.
  void ClosingSavesByAutosaveAndAsksBeforeReplacing() {
    const QString replace_question = "Warning: BRH file " + ui::FromUtf8(ToUpperAscii(PathToUtf8(results_ / kRecord))) +
                                     ".BRH already exists!\n\nDo you want to replace it?";
    const QString save_question = "Confirm: Save RR Interval File?";
    const struct {
      const char* autosave;
      bool brh_exists;
      QMessageBox::StandardButton answer;
      QStringList questions;
      bool saved;
    } cases[] = {
        {"0", false, QMessageBox::NoButton, {}, true},
        {"0", true, QMessageBox::No, {replace_question}, false},
        {"0", true, QMessageBox::Yes, {replace_question}, true},
        {"1", false, QMessageBox::NoButton, {}, false},
        {"2", false, QMessageBox::No, {save_question}, false},
        {"2", false, QMessageBox::Yes, {save_question}, true},
    };
    for (const auto& c : cases) {
      const QString name = QString("autosave %1, BRH %2").arg(c.autosave).arg(c.brh_exists ? "exists" : "missing");
      Install();
      {
        IniFile ini(program_dir_ / "vxFPsys.cfg", false);
        ini.WriteString("General", "autosave BRH", c.autosave);
        ini.Save();
      }
      const auto brh = results_ / (std::string(kRecord) + ".BRH");
      if (c.brh_exists) WriteTextLines(brh, {"kept"});
      TMainForm form;
      OpenRecord(form, source_);
      form.findChild<QToolButton*>("sbBPD")->click();
      MessageAnswers answers;
      if (c.answer != QMessageBox::NoButton) answers.Answer(c.answer);
      form.close();
      QVERIFY2(answers.messages == c.questions, qPrintable(name + ": " + answers.messages.join(" | ")));
      const std::string content = Bytes(brh);
      QVERIFY2(c.saved ? content.size() > 1000 : content == (c.brh_exists ? "kept\r\n" : ""), qPrintable(name));
    }
  }

  // A flat recording gives no R peak: the window says so, and there is
  // nothing to edit or detect.
  void RecordingWithoutRPeaksIsReported() {
    Install();
    const auto flat = root_ / "flat.txt";
    WriteTextLines(flat, std::vector<std::string>(20000, "0\t80"));
    TMainForm form;
    OpenRecord(form, flat, {"Information: " + ui::FromUtf8(kNoRPeaksMessage)});
    QCOMPARE(form.Mode(), MainMode::kRrEditing);
    QVERIFY(!form.findChild<QToolButton*>("sbBPD")->isEnabled());
    QVERIFY(!form.AddPeakAt(1.0));
  }

  // The whole way: open, detect, delete one false peak, "Det. ", Save, and
  // VarLab's statistics of the saved file.
  void WalkFromRecordingToStatistics() {
    Install();
    {
      IniFile ini(program_dir_ / "vxFPsys.cfg", false);
      ini.WriteString("General", "show R-Wave graph", "0");
      ini.Save();
    }
    TMainForm form;
    OpenRecord(form, source_);
    // No live overview: the "Processing Data ..." panel stood in for it.
    QCOMPARE(form.findChild<ui::ChartWidget*>("Chart3")->graphCount(), 0);
    // The false peak: a detected peak with no reference beat within 150 ms,
    // or, where the detection has none (this record with the QRS detector),
    // one put in by hand first.
    std::vector<double> reference;
    const auto reference_lines = ReadTextLines(DataFolder() / "ref" / (std::string(kRecord) + "_beats.txt"));
    QVERIFY(reference_lines);
    for (const auto& line : *reference_lines) {
      const auto fields = SplitBlanks(line);
      if (fields.size() == 2) reference.push_back(ParseReal(fields[1]).value() / 1000.0);
    }
    QVERIFY(reference.size() > 700);
    const auto& peaks = form.RrList().RPeakTime;
    std::optional<double> false_peak;
    for (size_t i = 1; i + 1 < peaks.size() && !false_peak; ++i) {
      const auto near = std::lower_bound(reference.begin(), reference.end(), peaks[i] - 0.15);
      if (near == reference.end() || *near > peaks[i] + 0.15) false_peak = peaks[i];
    }
    if (!false_peak) {
      false_peak = peaks[200] + 0.4;
      QVERIFY(form.AddPeakAt(*false_peak));
    }
    const size_t before = form.RrList().RRCount();
    QVERIFY(form.DeletePeakNear(*false_peak + 0.02));
    QCOMPARE(form.RrList().RRCount(), before - 1);
    form.findChild<QToolButton*>("sbBPD")->click();
    MessageAnswers answers;
    form.SbSaveClick();
    QCOMPARE(answers.messages, QStringList{});
    const auto brh = results_ / (std::string(kRecord) + ".BRH");

    QProcess varlab;
    varlab.start(VX_VARLAB_CLI, {"statistics", ui::QStringFromPath(brh)});
    QVERIFY(varlab.waitForFinished(120000));
    QVERIFY2(varlab.exitCode() == 0, varlab.readAllStandardError().constData());
    // A resting adult: mean RR and pressures in their ranges, and every beat
    // of the saved list counted.
    const QStringList out = QString::fromUtf8(varlab.readAllStandardOutput()).split("\n");
    const auto row = [&](const QString& name) {
      for (const QString& line : out)
        if (line.trimmed().startsWith(name)) return line.section('=', 1).simplified().split(' ');
      return QStringList();
    };
    const QStringList means = row("Mean of NN");
    QCOMPARE(means.size(), 5);
    const double mean_rr = means[0].toDouble(), mean_sbp = means[1].toDouble(), mean_dbp = means[3].toDouble();
    QVERIFY2(mean_rr > 600 && mean_rr < 1000, qPrintable(means.join(' ')));
    QVERIFY2(mean_sbp > 90 && mean_sbp < 200 && mean_dbp > 40 && mean_dbp < mean_sbp, qPrintable(means.join(' ')));
    const auto beats = ReadTextLines(brh);
    QVERIFY(beats);
    QCOMPARE(row("File Size (smpl.)"), QStringList{QString::number(beats->size())});
  }

  // With VX_SCREENSHOT_DIR set: the editor and the BP stage on the record.
  void Screenshots() {
    const QString shots = qEnvironmentVariable("VX_SCREENSHOT_DIR");
    if (shots.isEmpty()) QSKIP("VX_SCREENSHOT_DIR not set");
    Install();
    TMainForm form;
    form.resize(1200, 760);
    form.show();
    OpenRecord(form, source_);
    QCoreApplication::processEvents();
    form.grab().save(shots + "/editor.png");
    // The overview as the detector left it.
    form.findChild<ui::ChartWidget*>("Chart3")->grab().save(shots + "/r_wave_overview.png");
    form.findChild<QToolButton*>("sbBPD")->click();
    QCoreApplication::processEvents();
    form.grab().save(shots + "/bp_stage.png");
  }
};

}  // namespace vx::beatforge

QTEST_MAIN(vx::beatforge::EditorFlowTest)
#include "editor_flow_test.moc"
