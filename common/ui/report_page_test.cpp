// The report engine on a PDF page, and the pictures of a chart that leave
// the cursor overlay out.
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <vector>

#include "common/ui/chart_export.h"
#include "common/ui/chart_widget.h"
#include "common/ui/report_output.h"
#include "common/ui/report_page.h"

namespace vx::ui {

class ReportPageTest : public QObject {
  Q_OBJECT

 private slots:
  void PageWithTextTableAndChartBecomesAOnePagePdf() {
    ChartWidget chart;
    chart.AddFastLine("RRI", Qt::blue);
    const std::vector<float> values{800, 820, 810, 790};
    chart.SetSeriesValues(0, values, 0.1, 0.1);
    chart.SetXRange(0, 0.5);
    chart.FitYToData();
    chart.resize(600, 250);

    ReportPage page;
    page.paper = PaperSize::kA4;
    page.title = "Test";
    page.texts.push_back({"Title", QRectF(15, 12, 180, 10), "Test Report", {16, true}});
    ReportTable table;
    table.name = "Values";
    table.rect_mm = QRectF(15, 30, 90, 12);
    table.column_widths_mm = {30};
    table.rows = {{"Duration", "  12.500", "s"}, {"Page", "1/1"}};
    page.tables.push_back(table);
    page.charts.push_back({"Chart", QRectF(15, 50, 180, 80), &chart});
    QCOMPARE(page.Table("Values")->Row("Page")->at(1), QString("1/1"));
    QVERIFY(!page.Table("Values")->Row("Zoom"));
    QVERIFY(!page.Text("Logo"));

    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    QVERIFY(SaveReportAsPdf(page, path));
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    QVERIFY(bytes.find("/MediaBox [0 0 595.") != std::string::npos);  // A4, 595 x 842 pt
    QVERIFY(bytes.find("/Count 1") != std::string::npos);  // one page
    QVERIFY(!SaveReportAsPdf(page, dir.filePath("no such folder/page.pdf")));
    QCOMPARE(PaperSizeMm(PaperSize::kLetter), QSizeF(215.9, 279.4));
  }

  void PicturesLeaveTheCursorOut() {
    ChartWidget chart;
    chart.resize(300, 200);
    chart.SetXRange(0, 10);
    const QColor cursor(255, 0, 255);
    chart.SetOverlayPens(QPen(cursor, 3), QPen(cursor, 3), QPen(cursor, 3));
    chart.SetCursorLines(5.0, std::nullopt);
    chart.SetMarkerLine(1, 2.0);
    chart.replot();
    auto count_cursor_pixels = [&](const QImage& image) {
      int found = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) found += image.pixelColor(x, y) == cursor;
      return found;
    };
    QVERIFY(count_cursor_pixels(chart.toPixmap(300, 200).toImage()) > 0);

    QTemporaryDir dir;
    QVERIFY(SaveChartBitmap(&chart, dir.filePath("chart.bmp")));
    QCOMPARE(count_cursor_pixels(QImage(dir.filePath("chart.bmp"))), 0);
    std::unique_ptr<QMimeData> data(ChartPictureMimeData(&chart));
    QCOMPARE(count_cursor_pixels(qvariant_cast<QImage>(data->imageData())), 0);
    // The overlay comes back on screen afterwards.
    QVERIFY(chart.CursorLine());
    QVERIFY(chart.layer(ChartWidget::kOverlayLayer)->visible());
  }

  void SegmentLinesInsideTheShownRangeOnly() {
    ChartWidget chart;
    chart.resize(300, 200);
    chart.SetXRange(100, 200);
    chart.SegmentLines()->SetPen(QPen(QColor(0, 255, 0), 1));
    chart.SegmentLines()->SetPositions({240, 60, 120, 180});
    QCOMPARE(chart.SegmentLines()->Positions(), (std::vector<double>{60, 120, 180, 240}));
    const QImage image = chart.toPixmap(300, 200).toImage();
    auto column_has_line = [&](double x) {
      const int column = static_cast<int>(std::lround(chart.xAxis->coordToPixel(x)));
      return image.pixelColor(column, chart.PlotArea().center().y()) == QColor(0, 255, 0);
    };
    QVERIFY(column_has_line(120));
    QVERIFY(column_has_line(180));
  }
};

}  // namespace vx::ui

QTEST_MAIN(vx::ui::ReportPageTest)
#include "report_page_test.moc"
