#include "common/ui/report_page.h"

#include <QFontInfo>

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>
#include <qcustomplot.h>

#include "common/ui/chart_widget.h"

namespace vx::ui {
namespace {

constexpr double kMmPerInch = 25.4;

// Millimetres to device pixels of the painter's device.
class PageScale {
 public:
  explicit PageScale(const QPainter& painter)
      : x_(painter.device()->logicalDpiX() / kMmPerInch), y_(painter.device()->logicalDpiY() / kMmPerInch) {}
  QRectF Rect(const QRectF& mm) const { return QRectF(mm.x() * x_, mm.y() * y_, mm.width() * x_, mm.height() * y_); }
  double X(double mm) const { return mm * x_; }
  double Y(double mm) const { return mm * y_; }

 private:
  double x_, y_;
};

QFont FontOf(const ReportFont& font, bool fixed_pitch = false) {
  QFont result(fixed_pitch ? "Courier" : "Helvetica");
  result.setStyleHint(fixed_pitch ? QFont::TypeWriter : QFont::SansSerif);
  result.setPointSizeF(font.point_size);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  return result;
}

void DrawText(QPainter& painter, const PageScale& scale, const ReportText& text) {
  painter.setFont(FontOf(text.font));
  painter.drawText(scale.Rect(text.rect_mm), static_cast<int>(text.alignment) | Qt::TextSingleLine, text.text);
}

void DrawTable(QPainter& painter, const PageScale& scale, const ReportTable& table) {
  if (table.rows.empty()) return;
  painter.setFont(FontOf(table.font, table.fixed_pitch));
  const QRectF area = scale.Rect(table.rect_mm);
  const double row_height = area.height() / static_cast<double>(table.rows.size());
  const double padding = scale.X(1.0);
  for (size_t r = 0; r < table.rows.size(); ++r) {
    double x = area.left();
    const double y = area.top() + row_height * static_cast<double>(r);
    const auto& row = table.rows[r];
    for (size_t c = 0; c < row.size(); ++c) {
      const bool last = c + 1 >= row.size() || c >= table.column_widths_mm.size();
      const double width = last ? area.right() - x : scale.X(table.column_widths_mm[c]);
      const QRectF cell(x, y, width, row_height);
      painter.drawText(cell.adjusted(padding, 0, -padding, 0), Qt::AlignLeft | Qt::AlignVCenter, row[c]);
      x += width;
    }
  }
  if (!table.framed) return;
  painter.setPen(QPen(Qt::black, scale.X(0.2)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);
  for (size_t r = 1; r < table.rows.size(); ++r) {
    const double y = area.top() + row_height * static_cast<double>(r);
    painter.drawLine(QLineF(area.left(), y, area.right(), y));
  }
}

// The chart as a vector picture, laid out at its screen size scaled to the
// target's aspect, without the cursor overlay.
void DrawChart(QPainter& painter, const PageScale& scale, const ReportChart& element) {
  QCustomPlot* chart = element.chart.data();
  if (!chart) return;
  const QRectF target = scale.Rect(element.rect_mm);
  if (target.isEmpty()) return;
  // Laid out no wider than keeps its smallest text, the tick labels, at 7 pt
  // or more on paper.
  constexpr double kSmallestTextMm = 7 * kMmPerInch / 72;
  const int label_px = std::max(1, QFontInfo(chart->xAxis->tickLabelFont()).pixelSize());
  const int readable = static_cast<int>(element.rect_mm.width() * label_px / kSmallestTextMm);
  const int width = std::max(200, std::min(std::max(chart->width(), 400), readable));
  const int height = std::max(1, static_cast<int>(width * target.height() / target.width()));
  QCPLayer* overlay = chart->layer(ChartWidget::kOverlayLayer);
  const bool overlay_shown = overlay && overlay->visible();
  if (overlay) overlay->setVisible(false);
  QPicture picture;
  {
    QCPPainter picture_painter(&picture);
    picture_painter.setMode(QCPPainter::pmVectorized);
    picture_painter.setMode(QCPPainter::pmNoCaching);
    chart->toPainter(&picture_painter, width, height);
  }
  if (overlay) overlay->setVisible(overlay_shown);
  // Playing a picture on a device of another resolution scales it by the
  // ratio of the two; the scale here only fits it into the target.
  const double resolution_x = static_cast<double>(painter.device()->logicalDpiX()) / picture.logicalDpiX();
  const double resolution_y = static_cast<double>(painter.device()->logicalDpiY()) / picture.logicalDpiY();
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / width / resolution_x, target.height() / height / resolution_y);
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

}  // namespace

QSizeF PaperSizeMm(PaperSize paper) {
  return paper == PaperSize::kLetter ? QSizeF(215.9, 279.4) : QSizeF(210.0, 297.0);
}

const std::vector<QString>* ReportTable::Row(const QString& label) const {
  for (const auto& row : rows)
    if (!row.empty() && row.front() == label) return &row;
  return nullptr;
}

const ReportText* ReportPage::Text(const QString& name) const {
  for (const ReportText& text : texts)
    if (text.name == name) return &text;
  return nullptr;
}

const ReportTable* ReportPage::Table(const QString& name) const {
  for (const ReportTable& table : tables)
    if (table.name == name) return &table;
  return nullptr;
}

void RenderReportPage(const ReportPage& page, QPainter& painter) {
  const PageScale scale(painter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const ReportChart& chart : page.charts) DrawChart(painter, scale, chart);
  painter.setPen(QPen(Qt::black, scale.X(0.3)));
  for (const auto& rule : page.rules)
    painter.drawLine(QLineF(scale.X(rule.x1_mm), scale.Y(rule.y_mm), scale.X(rule.x2_mm), scale.Y(rule.y_mm)));
  for (const ReportTable& table : page.tables) {
    painter.setPen(Qt::black);
    DrawTable(painter, scale, table);
  }
  painter.setPen(Qt::black);
  for (const ReportText& text : page.texts) DrawText(painter, scale, text);
  painter.restore();
}

void PreparePagedDevice(const ReportPage& page, QPagedPaintDevice& device) {
  const QPageSize size(page.paper == PaperSize::kLetter ? QPageSize::Letter : QPageSize::A4);
  device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

}  // namespace vx::ui
