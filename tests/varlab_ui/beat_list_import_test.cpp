// Opening beat lists of other systems in the real window: the open dialog, the
// format's dialog with "Back" and "Continue", the conversion and the load.
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/text_file.h"
#include "common/ui/chart_widget.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/program_folder/program_folder.h"
#include "varlab/ui/csv_file_dlg_form.h"
#include "varlab/ui/main_form.h"
#include "varlab/ui/txt_file_dlg_form.h"

namespace vx::varlab {
namespace {

// Drives the main window's import of other systems' beat lists through ModalScript. Each step
// queued with Then receives the next modal dialog that opens, so a test queues all its steps
// before triggering the action that opens the first dialog. Afterwards the test compares
// script.dialogs (the titles of the dialogs seen) and script.messages (the messages shown) with
// what it expects. The helpers pick a file by typing into the file dialog's name field, press
// buttons by object name and save dialog pictures when VX_SCREENSHOT_DIR is set. Each test starts
// from init with a new temporary folder and an empty BeatSeriesStore, which the form reads and
// fills.
void Click(QDialog* dialog, const char* button) {
  auto* push = dialog->findChild<QPushButton*>(button);
  // QVERIFY2 returns from this function on failure, so a missing button fails the test with the
  // button's name instead of dereferencing null.
  QVERIFY2(push, button);
  push->click();
}

// When filter is given, the step records the filter the dialog preselected, before the name is
// typed. The string it points to is captured by pointer, so it must outlive the step's run.
ModalScript::Step ChooseFile(const std::filesystem::path& file, QString* filter = nullptr) {
  return [file, filter](QDialog* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    QVERIFY(files);
    if (filter) *filter = files->selectedNameFilter();
    // Typed into the name field, as a user would.
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name);
    // The path goes through UTF-8 so that the data folder's name with a space reaches the dialog
    // unchanged.
    name->setText(QString::fromStdString(PathToUtf8(file)));
    static_cast<QDialog*>(files)->accept();
  };
}

// Pictures of the dialogs for a look, when the environment asks for them.
void Snapshot(QDialog* dialog, const char* name) {
  const QByteArray folder = qgetenv("VX_SCREENSHOT_DIR");
  // An unset or empty variable means no pictures, so normal runs write nothing.
  if (folder.isEmpty()) return;
  // Resizing to the size hint makes the picture show the dialog at its natural size rather than
  // the size it last had.
  dialog->resize(dialog->sizeHint());
  dialog->grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

}  // namespace

class BeatListImportTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void TextFormatOpensItsDialogAndTheConvertedFileLoads();
  void RefusalsKeepTheOpenRecording();
  void CsvDialogColoursTheChosenColumns();
  void ChartDialogStartsAtTheHeaderFound();

 private:
  // The form is built first, so a file named in arguments is opened on start. The folders are
  // written into the store afterwards, and imports triggered later convert into results_ and read
  // from data_.
  std::unique_ptr<TMainForm> NewForm(const QStringList& arguments = {}) {
    auto form = std::make_unique<TMainForm>(store_, arguments);
    form->resize(1200, 800);
    form->show();
    store_.ResultsDir = PathToUtf8(results_);
    store_.DataDir = PathToUtf8(data_);
    return form;
  }
  // Every file of a test lives inside the temporary folder that init created.
  std::filesystem::path Dir(const char* name) const { return PathFromUtf8(dir_->path().toStdString()) / name; }

  // Replaced in each init, so every test starts in an empty folder and the previous one is
  // dropped.
  std::unique_ptr<QTemporaryDir> dir_;
  std::filesystem::path results_, data_;
  BeatSeriesStore store_;
};

void BeatListImportTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // Lays out the program folder and its settings file inside the new temporary folder before any
  // form of the test is built.
  tools::InstallVarLabProgramFolder(Dir("program"), Dir("registry.ini"));
  // A fresh store, so beats, file names and zoom state never carry over from the previous test.
  store_ = BeatSeriesStore();
  results_ = Dir("results");
  // The space in the name makes every import go through a path with a space.
  data_ = Dir("my data");
  std::filesystem::create_directories(results_);
  std::filesystem::create_directories(data_);
}

void BeatListImportTest::TextFormatOpensItsDialogAndTheConvertedFileLoads() {
  std::vector<std::string> lines = {"RRI SBP MBP DBP"};
  // 400 beats after one header line, alternating by index with decimal commas. Index 0 gives "790
  // 118 92 79,5" and index 1 gives "812 121,5 94 80", which is why BeatRRI[0] is 790 and
  // BeatSBP[1] is 121.5.
  for (int i = 0; i < 400; ++i) lines.push_back(i % 2 ? "812 121,5 94 80" : "790 118 92 79,5");
  const auto source = data_ / "table.TXT";
  WriteTextLines(source, lines);
  auto form = NewForm();

  ModalScript script;
  QString filter, heading;
  script.Then(ChooseFile(source, &filter));
  // This first pass through the format's dialog only reads its heading, then presses Back. Back
  // must return to the open dialog, which gives the sequence Open, TXT Files, Open, TXT Files.
  script.Then([&](QDialog* dialog) {
    auto* label = dialog->findChild<QLabel*>("Heading");
    QVERIFY2(label, qPrintable(dialog->windowTitle()));
    heading = label->text();
    Snapshot(dialog, "txt_files");
    Click(dialog, "Back");
  });
  script.Then(ChooseFile(source));
  script.Then([&](QDialog* dialog) {
    // Offset 1 skips the header line, so all 400 data lines become beats. The value is also
    // expected to be kept in the text importer's settings.
    dialog->findChild<QLineEdit*>("Offset")->setText("1");
    Click(dialog, "Continue");
  });
  // All four queued steps run inside this call, because each dialog is modal.
  form->findChild<QAction*>("InputFormat6")->trigger();

  QVERIFY2(script.messages.isEmpty(), qPrintable(script.messages.join("|")));
  QCOMPARE(script.dialogs, (QStringList{"Open", "TXT Files", "Open", "TXT Files"}));
  QCOMPARE(filter, QString("Text Format - (*.TXT)"));
  QCOMPARE(heading, QString("Text Data File - ") + QString::fromStdString(PathToUtf8(source)));
  QVERIFY2(script.messages.isEmpty(), qPrintable(script.messages.join("|")));
  // The converted file keeps the source's base name, takes the .BRH extension and goes to the
  // results folder, not beside the source.
  const auto target = results_ / "table.BRH";
  QCOMPARE(store_.DataFileName, PathToUtf8(target));
  QCOMPARE(store_.BeatCount(), 400);
  QCOMPARE(store_.BeatRRI[0], 790.0f);
  QCOMPARE(store_.BeatSBP[1], 121.5f);
  QVERIFY(store_.SampleCount > 0);
  // Chart1's first series holds one point per sample of the store.
  QCOMPARE(form->Chart1()->PointCount(0), store_.SampleCount);
  QCOMPARE(form->windowTitle(), QString("Zentra ZAR Analysis - table.BRH"));
  QCOMPARE(form->Settings().Importer(ImportFormat::kText, {}).offset, 1);
  // Nothing beside the source; the recent list holds the converted file.
  QVERIFY(!std::filesystem::exists(data_ / "table.BRH"));
  auto* recent = form->findChild<QMenu*>("HistoryList1");
  QVERIFY(recent && !recent->actions().isEmpty());
  // The newest entry is the first action of the recent-file menu, and its text ends with the
  // converted file's path.
  QVERIFY(recent->actions().first()->text().endsWith(QString::fromStdString(PathToUtf8(target))));
}

void BeatListImportTest::RefusalsKeepTheOpenRecording() {
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) lines.push_back("800 120 93 80");
  const auto opened = data_ / "rec.BRH";
  {
    std::vector<std::string> brh;
    // Each BRH line is a time (i * 800) followed by the four values, giving a loaded recording of
    // 300 beats to compare against after the refused imports.
    for (int i = 1; i <= 300; ++i) brh.push_back(std::to_string(i * 800) + " 800 120 93 80");
    WriteTextLines(opened, brh);
  }
  auto form = NewForm({QString::fromStdString(PathToUtf8(opened))});
  QCOMPARE(store_.BeatCount(), 300);

  // A heart rate of 0 on line 3: the message names it; a bad gain first keeps the dialog open.
  lines[2] = "0 120 93 80";
  const auto source = data_ / "hr.TXT";
  WriteTextLines(source, lines);
  ModalScript script;
  script.Then([&](QDialog* dialog) {
    // A gain of 0 is out of range: Continue shows the gain message and the dialog stays open.
    dialog->findChild<QLineEdit*>("Gain")->setText("0");
    Click(dialog, "Continue");
    QVERIFY(dialog->isVisible());
    // EcgFormat1 hides the Gain field, so the second Continue passes the gain check. The
    // conversion then reaches the zero heart rate.
    dialog->findChild<QAbstractButton*>("EcgFormat1")->click();
    QVERIFY(!dialog->findChild<QLineEdit*>("Gain")->isVisibleTo(dialog));
    Click(dialog, "Continue");
  });
  // Format 6 is the one the first test reaches through InputFormat6, and the scripted dialog here
  // is that format's dialog.
  QVERIFY(!form->ImportAndLoad(source, 6));
  QCOMPARE(script.messages,
           (QStringList{"Error: Invalid GAIN entry!\n(GAIN must be in the range of 0.01 to 100000",
                        "Error: The file hr.TXT, line 3, column 1: a heart rate of 0 bpm has no R-R interval."}));
  // A file too short for a text table: the rejected-file window.
  WriteTextLines(data_ / "short.TXT", {"800 120 93 80"});
  // A single line is not enough for a text table. The import fails without any queued step.
  QVERIFY(!form->ImportAndLoad(data_ / "short.TXT", 6));
  // After both refusals the recording opened on start is still loaded with its 300 beats, and no
  // converted file was left in the results folder.
  QCOMPARE(store_.DataFileName, PathToUtf8(opened));
  QCOMPARE(store_.BeatCount(), 300);
  QVERIFY(!std::filesystem::exists(results_ / "hr.BRH"));
}

void BeatListImportTest::CsvDialogColoursTheChosenColumns() {
  // A title line, then a header row separated by semicolons, then 40 rows whose times use a
  // decimal comma ("5,000"). Only row 5 carries a marker text.
  std::vector<std::string> lines = {"T Finometer beat-to-beat", "Time;Sys;Dia;Mean;HR;Marker"};
  for (int i = 0; i < 40; ++i) lines.push_back(std::to_string(i) + ",000;120;80;93;75;" + (i == 5 ? "Tilt" : ""));
  const auto source = data_ / "fino.TXT";
  WriteTextLines(source, lines);
  auto form = NewForm();
  // The markers column is 1-based: column 6 appears as grid column 5, which the test expects in
  // the marker colour.
  form->Settings().SetImporter(ImportFormat::kFinometer, [] {
    auto s = FactoryImporterSettings(ImportFormat::kFinometer);
    s.show_markers = true;
    s.markers_column = 6;
    return s;
  }());
  ModalScript script;
  script.Then([&](QDialog* dialog) {
    auto* grid = dialog->findChild<QTableWidget*>("Preview");
    // Grid rows follow the file's lines: row 0 is the title line, row 1 the header, and row 7 is
    // data row 5 with its "Tilt".
    QCOMPARE(grid->item(1, 0)->text(), QString("Time"));
    QCOMPARE(grid->item(7, 5)->text(), QString("Tilt"));
    QCOMPARE(grid->item(0, 0)->background().color(), QColor(211, 211, 211));  // header row
    QCOMPARE(grid->item(3, 0)->background().color(), QColor(192, 220, 192));  // RRI
    QCOMPARE(grid->item(3, 5)->background().color(), QColor(166, 202, 240));  // markers
    QCOMPARE(grid->item(3, 4)->background().color(), QColor(255, 255, 225));  // other
    auto* rri = dialog->findChild<QSpinBox*>("RRIColumn");
    // From the value 32, one step up gives 1: the spin box wraps from its top value back to the
    // first column.
    rri->setValue(32);
    rri->stepUp();
    QCOMPARE(rri->value(), 1);
    Snapshot(dialog, "csv_files");
    Click(dialog, "Continue");
  });
  // Format 3 opens the CSV dialog, the only dialog expected.
  QVERIFY(form->ImportAndLoad(source, 3));
  QCOMPARE(script.dialogs, QStringList{"CSV Files"});
  QCOMPARE(store_.BeatCount(), 39);
  QCOMPARE(store_.MarkerCount(), 1);
  QCOMPARE(store_.Markers[0].text, std::string("Tilt"));
  // The marker's time is the Time cell of its row, "5,000", read with the decimal comma as 5.0 s.
  QCOMPARE(store_.Markers[0].time_s, 5.0);
}

void BeatListImportTest::ChartDialogStartsAtTheHeaderFound() {
  // Three header lines precede the data, so the dialog is expected to propose an offset of 3.
  std::vector<std::string> lines = {"Interval=\t0.01 s", "ChannelTitle=\tRRI\tSBP\tDBP", "Range=\t2 V\t2 V\t2 V"};
  for (int beat = 0; beat < 50; ++beat)
    for (int sample = 0; sample < 4; ++sample)
      lines.push_back(std::to_string(beat * 4 + sample) + "\t" + std::to_string(beat * 4 + sample) + "\t" +
                      std::to_string(780 + beat % 3 * 10) + "\t120\t80");
  const auto source = data_ / "chart.txt";
  WriteTextLines(source, lines);
  auto form = NewForm();
  ModalScript script;
  script.Then([&](QDialog* dialog) {
    QCOMPARE(dialog->findChild<QLineEdit*>("Offset")->text(), QString("3"));
    // This format offers no MBP column choice; only RRI, SBP and DBP are picked.
    QCOMPARE(dialog->findChild<QComboBox*>("RRIColumn")->count(), 16);
    QVERIFY(!dialog->findChild<QComboBox*>("MBPColumn"));
    // Index 2 of the RRI list is saved as rri_column 3, as the check at the end of the test
    // expects.
    dialog->findChild<QComboBox*>("RRIColumn")->setCurrentIndex(2);
    dialog->findChild<QComboBox*>("SBPColumn")->setCurrentIndex(3);
    dialog->findChild<QComboBox*>("DBPColumn")->setCurrentIndex(4);
    Snapshot(dialog, "chart_files");
    Click(dialog, "Continue");
  });
  QVERIFY(form->ImportAndLoad(source, 5));
  QCOMPARE(script.dialogs, QStringList{"Chart Files"});
  // One beat per change of the interval column; equal neighbours cannot be told apart.
  QCOMPARE(store_.BeatCount(), 50);
  QCOMPARE(form->Settings().Importer(ImportFormat::kChart, {}).rri_column, 3);
}

}  // namespace vx::varlab

QTEST_MAIN(vx::varlab::BeatListImportTest)
#include "beat_list_import_test.moc"
