// The main window's "RRI Chart Editor" and "BP Chart Editor": the chart
// properties edited there stand on the chart and reach the report.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "common/ui/chart_widget.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/beatgen/beat_list_generator.h"
#include "tools/program_folder/program_folder.h"
#include "varlab/ui/main_form.h"

namespace vx::varlab {

// Writes a 300 s generated beat list and opens it in the main window on start. It then fills the
// "Chart Properties" dialog reached from the RRI chart editor action, and checks that the title,
// the left axis title and the y range land on Chart1 and that the time-diagram report draws that
// same widget. The BP chart editor's dialog is cancelled after a title is typed, and Chart4 must
// keep its title. ModalScript hands each queued step the next modal dialog, so every step is
// queued before the action that opens its dialog.
class MainChartEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void EditorsChangeTheChartsAndTheReport();
};

void MainChartEditorTest::EditorsChangeTheChartsAndTheReport() {
  QTemporaryDir dir;
  const auto root = PathFromUtf8(dir.path().toStdString());
  tools::InstallVarLabProgramFolder(root / "program", root / "registry.ini");
  tools::BeatListParameters parameters;
  parameters.duration_s = 300;
  tools::WriteBeatFile(root / "rec01.BRH", tools::GenerateBeatList(parameters));
  BeatSeriesStore store;
  TMainForm form(store, QStringList{QString::fromStdString(PathToUtf8(root / "rec01.BRH"))});
  form.show();
  // Lets the work queued by show run before the actions' state is checked.
  QApplication::processEvents();

  QAction* rri_editor = form.findChild<QAction*>("RRIChartEditor1");
  QAction* bp_editor = form.findChild<QAction*>("BPChartEditor1");
  QVERIFY(rri_editor->isEnabled());
  QVERIFY(bp_editor->isEnabled());
  ModalScript script;
  script.Then([](QDialog* dialog) {
    dialog->findChild<QLineEdit*>("TitleEdit")->setText("Tilt test, patient 7");
    dialog->findChild<QLineEdit*>("LeftTitleEdit")->setText("RR (ms)");
    // The y limits 500 and 1100 are expected back exactly as Chart1's y axis range.
    dialog->findChild<QDoubleSpinBox*>("YMinEdit")->setValue(500);
    dialog->findChild<QDoubleSpinBox*>("YMaxEdit")->setValue(1100);
    dialog->accept();
  });
  rri_editor->trigger();
  QCOMPARE(script.dialogs, QStringList{"Chart Properties"});
  QCOMPARE(form.Chart1()->ChartTitle(), QString("Tilt test, patient 7"));
  QCOMPARE(form.Chart1()->LeftAxisTitle(), QString("RR (ms)"));
  QCOMPARE(form.Chart1()->yAxis->range().lower, 500.0);
  QCOMPARE(form.Chart1()->yAxis->range().upper, 1100.0);

  // The report draws the chart as it stands.
  const ui::ReportPage page = form.TimeDiagramReport();
  bool found = false;
  // Pointers are compared: the report refers to the live chart widget, so the edits made in the
  // dialog appear in the report.
  for (const auto& chart : page.charts) found = found || chart.chart == form.Chart1();
  QVERIFY(found);

  script.Then([](QDialog* dialog) {
    dialog->findChild<QLineEdit*>("TitleEdit")->setText("Pressure");
    // Rejecting discards the typed title, so Chart4 must not show it.
    dialog->reject();
  });
  bp_editor->trigger();
  QVERIFY(form.Chart4()->ChartTitle() != "Pressure");
}

}  // namespace vx::varlab

QTEST_MAIN(vx::varlab::MainChartEditorTest)
#include "main_chart_editor_test.moc"
