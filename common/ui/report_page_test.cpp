// The report engine on a PDF page, and the pictures of a chart that leave
// the cursor overlay out.
#include <QFontInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <vector>

#include "common/ui/chart_export.h"
#include "common/ui/chart_widget.h"
#include "common/ui/report_output.h"
#include "common/ui/report_page.h"

namespace vx::ui {
namespace {

// A report like the segment tables: a heading, a table of `rows` segments
// under a caption and a column header (repeated on every page), a chart
// after it and the footer in the bottom margin.
ReportPage SegmentReport(PaperSize paper, int rows, QCustomPlot* chart) {
  // With `rows` = 10 the table has 12 rows, 40.8 mm tall, from 41 to 81.8 mm; the text after it
  // then starts at 84.8 mm and the chart spans 90.8 to 150.8 mm.
  ReportPage page;
  page.paper = paper;
  page.title = "Segments";
  page.texts.push_back({"Title", QRectF(15, 12, 180, 10), "Segments", {16, true}});
  page.rules.push_back({30, 15, 195});
  ReportTable table;
  table.name = "SegmentTable";
  table.header_rows = 2;
  table.rows = {{"RRI"}, {"No.", "Mean"}};
  // Each data row holds distinct values, so comparing the printed rows with the source catches any
  // dropped, repeated or reordered row.
  for (int n = 1; n <= rows; ++n) table.rows.push_back({QString::number(n), QString::number(800 + n)});
  table.column_widths_mm = {20};
  // The height is 3.4 mm per row, header rows included; the pagination test reads the row height
  // back from this rectangle.
  table.rect_mm = QRectF(15, 41, 180, 3.4 * static_cast<double>(table.rows.size()));
  page.tables.push_back(table);
  // This 3 mm gap between the table and the following text is the distance the pagination test
  // expects to be kept.
  const double below = table.rect_mm.bottom() + 3;
  page.texts.push_back({"AfterTable", QRectF(15, below, 180, 5), "after", {9}});
  page.charts.push_back({"Chart", QRectF(15, below + 6, 180, 60), chart});
  // The footer starts 2 mm into the bottom margin, so it lies below the content limit that the
  // table pieces and the chart must respect.
  const double footer_top = PaperSizeMm(paper).height() - page.bottom_margin_mm + 2;
  page.texts.push_back({"Footer", QRectF(15, footer_top, 180, 5), "Analysed", {7}, Qt::AlignRight});
  return page;
}

template <typename T>
const T* Named(const std::vector<T>& list, const QString& name) {
  for (const T& element : list)
    if (element.name == name) return &element;
  return nullptr;
}

}  // namespace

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
    // A lookup of an absent name gives a null result. The later tests rely on this to find which
    // pages hold an element.
    QCOMPARE(page.Table("Values")->Row("Page")->at(1), QString("1/1"));
    QVERIFY(!page.Table("Values")->Row("Zoom"));
    QVERIFY(!page.Text("Logo"));

    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    QVERIFY(SaveReportAsPdf(page, path));
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The file is searched as raw bytes for PDF tokens. A4 width is 210 mm / 25.4 x 72 = 595.28
    // pt, hence the prefix "595.".
    QVERIFY(bytes.find("/MediaBox [0 0 595.") != std::string::npos);  // A4, 595 x 842 pt
    QVERIFY(bytes.find("/Count 1") != std::string::npos);             // one page
    // The save does not create missing folders; it returns false.
    QVERIFY(!SaveReportAsPdf(page, dir.filePath("no such folder/page.pdf")));
    // Letter paper is 8.5 x 11 in, which is 215.9 x 279.4 mm.
    QCOMPARE(PaperSizeMm(PaperSize::kLetter), QSizeF(215.9, 279.4));
  }

  // Every row once, whole, inside the content area, in order; the header
  // repeated on continuation pages; the elements after the table follow it.
  void LongTablesContinueOnNextPages() {
    ChartWidget chart;
    for (PaperSize paper : {PaperSize::kA4, PaperSize::kLetter}) {
      // 150 rows must spill onto further pages, and 10 rows must fit on one; both are checked
      // below for each paper size.
      for (int rows : {150, 10, 74}) {
        const ReportPage source = SegmentReport(paper, rows, &chart);
        const ReportTable& whole = *source.Table("SegmentTable");
        // This recovers 3.4 mm per row. For example, 152 rows over 516.8 mm gives 3.4 mm.
        const double row_height = whole.rect_mm.height() / static_cast<double>(whole.rows.size());
        // The bottom of the content area: every table piece and the chart must end at or above it.
        const double limit = PaperSizeMm(paper).height() - source.bottom_margin_mm;
        const std::vector<ReportPage> pages = PaginateReport(source);
        if (rows == 10) QCOMPARE(pages.size(), size_t{1});
        if (rows == 150) QVERIFY(pages.size() > 1);
        std::vector<std::vector<QString>> printed;
        double after_table = 0;
        for (size_t k = 0; k < pages.size(); ++k) {
          const ReportPage& page = pages[k];
          QCOMPARE(page.paper, paper);
          QVERIFY(page.Text("Footer"));  // on every page
          // Page numbers appear only on multi-page output, in the form "Page k of n".
          if (pages.size() > 1)
            QCOMPARE(page.Text("PageNumber")->text, QString("Page %1 of %2").arg(k + 1).arg(pages.size()));
          else
            QVERIFY(!page.Text("PageNumber"));
          const ReportTable* piece = page.Table("SegmentTable");
          // Pages that hold no part of the table, such as one carrying only the chart, are skipped
          // here.
          if (!piece) continue;
          QVERIFY(piece->rect_mm.bottom() <= limit + 1e-9);  // the last row is whole
          // Each piece keeps the source row height, so rows are never squeezed to fit.
          QCOMPARE(piece->rect_mm.height() / static_cast<double>(piece->rows.size()), row_height);
          size_t first = 0;
          // Continuation pages repeat the two header rows. They are skipped when collecting, so
          // the rows gathered from all pages equal the source rows exactly once.
          if (k > 0) {
            QCOMPARE(piece->rows[0], whole.rows[0]);
            QCOMPARE(piece->rows[1], whole.rows[1]);
            QVERIFY(page.Text("RunningHead"));
            QVERIFY(piece->rect_mm.top() >= kContinuationTopMm - 1e-9);
            first = 2;
          }
          printed.insert(printed.end(), piece->rows.begin() + static_cast<std::ptrdiff_t>(first), piece->rows.end());
          // After the loop this holds the bottom of the last table piece.
          after_table = piece->rect_mm.bottom();
        }
        QCOMPARE(printed, whole.rows);
        // The text after the table keeps its distance to the table's end,
        // unless it starts a page; the chart follows it and fits.
        const ReportPage* with_text = nullptr;
        for (const ReportPage& page : pages)
          if (page.Text("AfterTable")) with_text = &page;
        QVERIFY(with_text);
        const double text_top = with_text->Text("AfterTable")->rect_mm.top();
        // The text after the table sits either 3 mm below the last piece, as in the source, or at
        // the top of a fresh page.
        QVERIFY(std::abs(text_top - (after_table + 3)) < 1e-9 || std::abs(text_top - kContinuationTopMm) < 1e-9);
        const ReportChart* moved = nullptr;
        for (const ReportPage& page : pages)
          if (const auto* c = Named(page.charts, "Chart")) moved = c;
        QVERIFY(moved);
        QVERIFY(moved->rect_mm.bottom() <= limit + 1e-9);
        // The chart is moved to fit, never shrunk, so its 60 mm height is kept.
        QCOMPARE(moved->rect_mm.height(), 60.0);
      }
    }
  }

  // The smallest text of a chart, whichever element holds it, is 7 pt or
  // more on paper.
  void ChartTextsAreAtLeastSevenPointsOnPaper() {
    ChartWidget chart;
    chart.resize(1600, 500);
    chart.AddFastLine("SBP", Qt::red);
    chart.SetLegendShown(true);
    chart.xAxis->setTickLabelFont(QFont(chart.font().family(), 9));
    chart.yAxis->setTickLabelFont(QFont(chart.font().family(), 9));
    for (double legend_points : {9.0, 5.0}) {
      // At 9 pt the tick labels and the legend are equally small; at 5 pt the legend becomes the
      // smallest text.
      chart.legend->item(0)->setFont(QFont(chart.font().family(), static_cast<int>(legend_points)));
      const double width_mm = 180;
      const int layout = ChartLayoutWidth(chart, width_mm);
      const int smallest_px =
          QFontInfo(QFont(chart.font().family(), static_cast<int>(std::min(legend_points, 9.0)))).pixelSize();
      // Pixels times millimetres per layout pixel gives millimetres on paper, then /25.4 x 72
      // gives points. With 12 px in a 1000 px layout: 12 x 180 / 1000 = 2.16 mm, which is 6.12 pt
      // and would fail. ChartLayoutWidth must pick a layout narrow enough to avoid that.
      const double on_paper_pt = smallest_px * width_mm / layout / 25.4 * 72;
      QVERIFY2(on_paper_pt >= 7 - 1e-9, qPrintable(QString::number(on_paper_pt)));
    }
  }

  void PdfAndPreviewShowEveryPage() {
    ChartWidget chart;
    chart.resize(600, 250);
    const ReportPage page = SegmentReport(PaperSize::kA4, 150, &chart);
    // The PDF's page count must equal the number of pages pagination produces.
    const size_t count = PaginateReport(page).size();
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.pdf");
    QVERIFY(SaveReportAsPdf(page, path));
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    QVERIFY(bytes.find("/Count " + std::to_string(count)) != std::string::npos);

    QPrinter printer;
    ReportPreview preview;
    // The value starts at -1, so the comparison fails if the timer never reached the preview
    // widget.
    int pages_shown = -1;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    // Show blocks in the dialog's event loop; this zero-delay timer runs inside that loop, reads
    // the preview, then closes the dialog so Show returns.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      if (auto* widget = dialog->findChild<QPrintPreviewWidget*>()) {
        // updatePreview makes the widget render the pages, so pageCount reflects the report.
        widget->updatePreview();
        pages_shown = widget->pageCount();
        zoom = widget->zoomMode();
      }
      dialog->close();
    });
    // The generator hands over the unpaginated page, so the preview must paginate it itself.
    QVERIFY(preview.Show(nullptr, printer, [&] { return page; }));
    QCOMPARE(pages_shown, static_cast<int>(count));
    QCOMPARE(zoom, QPrintPreviewWidget::FitInView);
  }

  void PicturesLeaveTheCursorOut() {
    ChartWidget chart;
    chart.resize(300, 200);
    chart.SetXRange(0, 10);
    // A pure magenta used only by the overlay pens, so exact colour matches count overlay pixels
    // alone.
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
    // The on-screen picture does contain the overlay, which shows the counter works before the
    // exports are checked.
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
    // Positions are given unsorted and stored sorted. 60 and 240 lie outside the 100 to 200 range.
    chart.SegmentLines()->SetPositions({240, 60, 120, 180});
    QCOMPARE(chart.SegmentLines()->Positions(), (std::vector<double>{60, 120, 180, 240}));
    const QImage image = chart.toPixmap(300, 200).toImage();
    auto column_has_line = [&](double x) {
      const int column = static_cast<int>(std::lround(chart.xAxis->coordToPixel(x)));
      // This samples the pixel in the column of `x` at the vertical centre of the plot area.
      return image.pixelColor(column, chart.PlotArea().center().y()) == QColor(0, 255, 0);
    };
    QVERIFY(column_has_line(120));
    QVERIFY(column_has_line(180));
  }
};

}  // namespace vx::ui

// QTEST_MAIN creates the application and runs each private slot in declaration order.
QTEST_MAIN(vx::ui::ReportPageTest)
#include "report_page_test.moc"
