// The chart kit with a full-size series, and the program lookup of the
// detached start.
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>
#include <vector>

#include "common/text_file.h"
#include "common/ui/chart_widget.h"
#include "common/ui/file_dialog.h"
#include "common/ui/program_start.h"
#include "common/ui/text_codec.h"

namespace vx::ui {

class CommonUiTest : public QObject {
  Q_OBJECT

 private slots:
  void ChartHoldsAFullRecordAtItsGridTimes() {
    constexpr size_t kSamples = 175001;
    std::vector<float> values(kSamples);
    for (size_t i = 0; i < kSamples; ++i) values[i] = 800.0f + static_cast<float>(i % 100);
    ChartWidget chart;
    chart.SetChartTitle("Data File: a.BRH");
    chart.SetAxisTitles("RR Interval (ms)", "Time (s)");
    const int series = chart.AddFastLine("RRI", Qt::blue);
    chart.SetSeriesValues(series, values, 0.1, 0.1);
    chart.SetXRange(0, 17500.1);
    chart.FitYToData();
    chart.resize(800, 300);
    chart.replot();

    QCOMPARE(chart.ChartTitle(), QString("Data File: a.BRH"));
    QCOMPARE(chart.LeftAxisTitle(), QString("RR Interval (ms)"));
    QCOMPARE(chart.BottomAxisTitle(), QString("Time (s)"));
    QCOMPARE(chart.PointCount(series), static_cast<int>(kSamples));
    QCOMPARE(chart.graph(series)->data()->at(0)->key, 0.1);
    QCOMPARE(chart.graph(series)->data()->at(kSamples - 1)->key, 0.1 + 175000 * 0.1);
    QCOMPARE(chart.graph(series)->data()->at(kSamples - 1)->value, 800.0 + 175000 % 100);
    QVERIFY(chart.yAxis->range().contains(800) && chart.yAxis->range().contains(899));

    // A new load replaces the points, it does not add to them.
    chart.SetSeriesValues(series, std::span<const float>(values.data(), 10), 0.1, 0.1);
    QCOMPARE(chart.PointCount(series), 10);
  }

  // Every column of the detail view shows its title and its entries whole,
  // and all of them fit the view side by side.
  void FileDialogShowsWholeColumns() {
    QTemporaryDir dir;
    for (const char* name : {"Subject 12 - supine rest 0.25 Hz.BRH", "a.BRH"})
      WriteTextLines(PathFromQString(dir.filePath(name)), {"x"});
    QFileDialog dialog(nullptr, "Open", dir.path(), "BRH Format (*.BRH)");
    FitFileDialog(dialog);
    dialog.show();
    auto* tree = dialog.findChild<QTreeView*>("treeView");
    QVERIFY(tree);
    QTRY_COMPARE(tree->model()->rowCount(tree->rootIndex()), 2);
    QHeaderView* header = tree->header();
    auto columns_whole = [&] {
      int columns = 0, shown = 0;
      for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        ++shown;
        const int content = static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(c);
        if (header->sectionSize(c) < std::max(content, header->sectionSizeHint(c))) return false;
        columns += header->sectionSize(c);
      }
      // Name, size, type and date side by side, all in view (800 px test screen).
      return shown == 4 && columns <= tree->viewport()->width();
    };
    // The refit follows the reading of the folder.
    QTRY_VERIFY(columns_whole());
  }

  void ProgramFileIsFoundWithOrWithoutItsExeSuffix() {
    QTemporaryDir dir;
    const auto folder = PathFromQString(dir.path());
    WriteTextLines(folder / "VXBRS", {"#!/bin/sh"});
    QCOMPARE(FindProgramFile(folder / "VXBRS.EXE").value(), folder / "VXBRS");
    QCOMPARE(FindProgramFile(folder / "VXBRS").value(), folder / "VXBRS");
    QVERIFY(!FindProgramFile(folder / "ZUR.EXE"));
    WriteTextLines(folder / "Help.exe", {"#!/bin/sh"});
    QCOMPARE(FindProgramFile(folder / "Help.exe").value(), folder / "Help.exe");
  }
};

}  // namespace vx::ui

QTEST_MAIN(vx::ui::CommonUiTest)
#include "common_ui_test.moc"
