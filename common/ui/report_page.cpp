/*
 * Paginates and draws report pages. PaginateReport runs Paginator over one page model: elements
 * are sorted by their top, shifted by an offset that grows as breaks occur, and moved onto
 * continuation pages, while tables are split into runs of whole rows. RenderReportPages sets the
 * device to the paper without margins, paginates and draws each page with RenderReportPage.
 * RenderReportPage converts millimetres to device pixels through PageScale and draws charts,
 * rules, tables and texts in that order, so text lands over the rest. Charts are recorded into a
 * vector QPicture with their overlay layer hidden, then scaled into their rectangle.
 */
#include "common/ui/report_page.h"

#include <qcustomplot.h>
#include <QFontInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>

#include "common/ui/chart_widget.h"

namespace vx::ui {
namespace {

constexpr double kMmPerInch = 25.4;

// Millimetres to device pixels of the painter's device.
class PageScale {
 public:
  // Pixels per millimetre from the device's logical resolution, e.g. 600 dpi gives about 23.6.
  explicit PageScale(const QPainter& painter)
      : x_(painter.device()->logicalDpiX() / kMmPerInch), y_(painter.device()->logicalDpiY() / kMmPerInch) {}
  QRectF Rect(const QRectF& mm) const { return QRectF(mm.x() * x_, mm.y() * y_, mm.width() * x_, mm.height() * y_); }
  double X(double mm) const { return mm * x_; }
  double Y(double mm) const { return mm * y_; }

 private:
  double x_, y_;
};

QFont FontOf(const ReportFont& font, bool fixed_pitch = false) {
  // Family names come with style hints, so a system without them substitutes a matching sans-serif
  // or typewriter face.
  QFont result(fixed_pitch ? "Courier" : "Helvetica");
  result.setStyleHint(fixed_pitch ? QFont::TypeWriter : QFont::SansSerif);
  result.setPointSizeF(font.point_size);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  return result;
}

void DrawText(QPainter& painter, const PageScale& scale, const ReportText& text) {
  painter.setFont(FontOf(text.font));
  // TextSingleLine keeps the text on one line inside its rectangle.
  painter.drawText(scale.Rect(text.rect_mm), static_cast<int>(text.alignment) | Qt::TextSingleLine, text.text);
}

void DrawTable(QPainter& painter, const PageScale& scale, const ReportTable& table) {
  if (table.rows.empty()) return;
  painter.setFont(FontOf(table.font, table.fixed_pitch));
  const QRectF area = scale.Rect(table.rect_mm);
  // Rows share the rectangle's height equally, e.g. 60 mm and 12 rows give 5 mm each.
  const double row_height = area.height() / static_cast<double>(table.rows.size());
  const double padding = scale.X(1.0);
  for (size_t r = 0; r < table.rows.size(); ++r) {
    double x = area.left();
    const double y = area.top() + row_height * static_cast<double>(r);
    const auto& row = table.rows[r];
    for (size_t c = 0; c < row.size(); ++c) {
      // The last cell, or any cell with no width of its own, runs to the right edge; with widths
      // {40, 30} and three cells the third takes what is left of the rectangle.
      const bool last = c + 1 >= row.size() || c >= table.column_widths_mm.size();
      const double width = last ? area.right() - x : scale.X(table.column_widths_mm[c]);
      const QRectF cell(x, y, width, row_height);
      painter.drawText(cell.adjusted(padding, 0, -padding, 0), Qt::AlignLeft | Qt::AlignVCenter, row[c]);
      x += width;
    }
  }
  if (!table.framed) return;
  // A 0.2 mm pen draws only the outer frame and the lines between rows, with no lines between
  // columns.
  painter.setPen(QPen(Qt::black, scale.X(0.2)));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);
  for (size_t r = 1; r < table.rows.size(); ++r) {
    const double y = area.top() + row_height * static_cast<double>(r);
    painter.drawLine(QLineF(area.left(), y, area.right(), y));
  }
}

// The pixel size of the smallest text the chart shows: tick labels, axis
// titles, legend entries and text elements such as the title.
int SmallestTextPixels(QCustomPlot& chart) {
  // The x axis tick-label font seeds the minimum whether or not that axis is shown.
  int smallest = QFontInfo(chart.xAxis->tickLabelFont()).pixelSize();
  auto consider = [&smallest](const QFont& font) { smallest = std::min(smallest, QFontInfo(font).pixelSize()); };
  for (QCPAxis* axis : chart.axisRect()->axes()) {
    if (!axis->visible()) continue;
    if (axis->tickLabels()) consider(axis->tickLabelFont());
    if (!axis->label().isEmpty()) consider(axis->labelFont());
  }
  if (chart.legend && chart.legend->visible()) {
    for (int i = 0; i < chart.legend->itemCount(); ++i)
      if (QCPAbstractLegendItem* item = chart.legend->item(i); item && item->visible()) consider(item->font());
  }
  for (QCPLayoutElement* element : chart.plotLayout()->elements(true))
    if (auto* text = qobject_cast<QCPTextElement*>(element); text && text->visible() && !text->text().isEmpty())
      consider(text->font());
  // Kept at 1 or more so the width computed from it in ChartLayoutWidth stays positive.
  return std::max(1, smallest);
}

// The chart as a vector picture, laid out at its screen size scaled to the
// target's aspect, without the cursor overlay.
void DrawChart(QPainter& painter, const PageScale& scale, const ReportChart& element) {
  QCustomPlot* chart = element.chart.data();
  if (!chart) return;
  const QRectF target = scale.Rect(element.rect_mm);
  if (target.isEmpty()) return;
  const int width = ChartLayoutWidth(*chart, element.rect_mm.width());
  // The layout height keeps the target's aspect, e.g. 800 px wide into 180 × 90 mm gives 400 px.
  const int height = std::max(1, static_cast<int>(width * target.height() / target.width()));
  QCPLayer* overlay = chart->layer(ChartWidget::kOverlayLayer);
  const bool overlay_shown = overlay && overlay->visible();
  // The overlay is hidden only while recording and then restored to the visibility it had.
  if (overlay) overlay->setVisible(false);
  QPicture picture;
  {
    QCPPainter picture_painter(&picture);
    // The two calls enable both modes, so the picture holds vector drawing rather than cached
    // pixmaps.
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
  // The scale maps the layout size onto the target and cancels the resolution ratio drawPicture
  // applies, e.g. a 600 dpi device and a 100 dpi picture give a ratio of 6; 4252 px over 800 px
  // becomes 4252 / 800 / 6.
  painter.scale(target.width() / width / resolution_x, target.height() / height / resolution_y);
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

}  // namespace

int ChartLayoutWidth(QCustomPlot& chart, double width_mm) {
  // No wider than keeps its smallest text at 7 pt or more on paper.
  constexpr double kSmallestTextMm = 7 * kMmPerInch / 72;
  // 7 pt is about 2.47 mm; 180 mm with 10 px smallest text gives 729 px, at which the 10 px come
  // out 2.47 mm high.
  const int readable = static_cast<int>(width_mm * SmallestTextPixels(chart) / kSmallestTextMm);
  // The screen width, at least 400, capped by the readable width, but never under 200 even when
  // that leaves text below 7 pt.
  return std::max(200, std::min(std::max(chart.width(), 400), readable));
}

QSizeF PaperSizeMm(PaperSize paper) {
  // Any value other than kLetter gives A4.
  return paper == PaperSize::kLetter ? QSizeF(215.9, 279.4) : QSizeF(210.0, 297.0);
}

// The first row whose first cell matches; empty rows are skipped.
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
  // The scale comes from the painter's device, so the same page draws at any resolution.
  const PageScale scale(painter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const ReportChart& chart : page.charts) DrawChart(painter, scale, chart);
  painter.setPen(QPen(Qt::black, scale.X(0.3)));
  for (const auto& rule : page.rules)
    painter.drawLine(QLineF(scale.X(rule.x1_mm), scale.Y(rule.y_mm), scale.X(rule.x2_mm), scale.Y(rule.y_mm)));
  for (const ReportTable& table : page.tables) {
    // Reset for each table, since a framed table leaves its 0.2 mm frame pen set.
    painter.setPen(Qt::black);
    DrawTable(painter, scale, table);
  }
  // Texts come last so they are drawn over charts, rules and tables.
  painter.setPen(Qt::black);
  for (const ReportText& text : page.texts) DrawText(painter, scale, text);
  painter.restore();
}

namespace {

// Millimetres below which two positions count as the same (float noise).
constexpr double kSameMm = 1e-6;

// An element of the page in reading order: which list, which entry, its extent.
struct FlowItem {
  // Top and bottom are in mm on the source page; a rule has equal top and bottom.
  enum Kind { kText, kTable, kChart, kRule } kind;
  size_t index;
  double top, bottom;
};

QRectF Moved(const QRectF& rect, double top) { return QRectF(rect.left(), top, rect.width(), rect.height()); }

// Used once: Run moves its pages out. offset_ is the shift added to each element not yet placed.
class Paginator {
 public:
  explicit Paginator(const ReportPage& page)
      : source_(page), limit_(PaperSizeMm(page.paper).height() - page.bottom_margin_mm) {
    // The first page exists from the start; PageTop reads a single page as the first one, whose
    // content may start at 0.
    pages_.push_back(Blank());
  }

  std::vector<ReportPage> Run() {
    std::vector<FlowItem> items;
    for (size_t i = 0; i < source_.texts.size(); ++i) {
      const QRectF& r = source_.texts[i].rect_mm;
      // Inside the bottom margin: the footer; further down: content pushed
      // past the paper by what stands above it.
      if (r.top() >= limit_ - kSameMm && r.bottom() <= PaperSizeMm(source_.paper).height() + kSameMm)
        footers_.push_back(source_.texts[i]);
      else
        items.push_back({FlowItem::kText, i, r.top(), r.bottom()});
    }
    for (size_t i = 0; i < source_.tables.size(); ++i)
      items.push_back({FlowItem::kTable, i, source_.tables[i].rect_mm.top(), source_.tables[i].rect_mm.bottom()});
    for (size_t i = 0; i < source_.charts.size(); ++i)
      items.push_back({FlowItem::kChart, i, source_.charts[i].rect_mm.top(), source_.charts[i].rect_mm.bottom()});
    for (size_t i = 0; i < source_.rules.size(); ++i)
      items.push_back({FlowItem::kRule, i, source_.rules[i].y_mm, source_.rules[i].y_mm});
    // The stable sort keeps texts, tables, charts and rules in that order among elements with
    // equal tops.
    std::stable_sort(items.begin(), items.end(), [](const FlowItem& a, const FlowItem& b) { return a.top < b.top; });
    for (const FlowItem& item : items) Place(item);
    Finish();
    return std::move(pages_);
  }

 private:
  ReportPage Blank() const {
    ReportPage blank;
    blank.paper = source_.paper;
    blank.title = source_.title;
    blank.running_head = source_.running_head;
    blank.bottom_margin_mm = source_.bottom_margin_mm;
    return blank;
  }
  double PageTop() const { return pages_.size() == 1 ? 0 : kContinuationTopMm; }
  void NewPage() { pages_.push_back(Blank()); }

  void Place(const FlowItem& item) {
    // Tables go to PlaceTable, which sets offset_ itself.
    double top = item.top + offset_;
    if (item.kind == FlowItem::kTable) return PlaceTable(source_.tables[item.index], top);
    // An element that no longer fits starts a new page, unless it is already
    // at the top of one (taller than a page: it is printed as it is).
    if (top + (item.bottom - item.top) > limit_ + kSameMm && top > PageTop() + kSameMm) {
      NewPage();
      offset_ = kContinuationTopMm - item.top;
      top = kContinuationTopMm;
    }
    ReportPage& page = pages_.back();
    switch (item.kind) {
      case FlowItem::kText: {
        // The element is copied and only its top moves; its height stays.
        ReportText text = source_.texts[item.index];
        text.rect_mm = Moved(text.rect_mm, top);
        page.texts.push_back(text);
        break;
      }
      case FlowItem::kChart: {
        ReportChart chart = source_.charts[item.index];
        chart.rect_mm = Moved(chart.rect_mm, top);
        page.charts.push_back(chart);
        break;
      }
      case FlowItem::kRule: {
        ReportPage::Rule rule = source_.rules[item.index];
        rule.y_mm = top;
        page.rules.push_back(rule);
        break;
      }
      // Tables never get here; they returned to PlaceTable above.
      case FlowItem::kTable: break;
    }
  }

  // As many whole rows as fit on each page; continuation pieces start with the
  // header rows again. Elements below the table keep their distance to its end.
  void PlaceTable(const ReportTable& table, double top) {
    const size_t rows = table.rows.size();
    // A table without rows gets a row height of 0, so it places one empty, zero-height piece and
    // ends.
    const double row_height = rows ? table.rect_mm.height() / static_cast<double>(rows) : 0;
    // header_rows is clamped to 0 through the row count.
    const size_t header = std::min(static_cast<size_t>(std::max(table.header_rows, 0)), rows);
    size_t next = 0;
    bool first_piece = true;
    while (true) {
      const size_t repeated = first_piece ? 0 : header;
      const size_t fit =
          row_height > 0 ? static_cast<size_t>(std::max(0.0, std::floor((limit_ - top) / row_height + kSameMm))) : rows;
      // On continuation pieces the repeated header rows use the room first.
      size_t take = fit > repeated ? std::min(fit - repeated, rows - next) : 0;
      // A piece shows at least one row beyond the header; a header alone at
      // the foot of a page is moved on with its rows.
      const size_t needed = std::min(first_piece ? header + 1 : size_t{1}, rows - next);
      if (take < needed) {
        // Below the top of a page: start a new page and try again; already at the top: force the
        // needed rows.
        if (top > PageTop() + kSameMm) {
          NewPage();
          top = kContinuationTopMm;
          continue;
        }
        take = needed;  // rows taller than a page: printed as they are
      }
      ReportTable piece = table;
      piece.rows.assign(table.rows.begin(), table.rows.begin() + static_cast<std::ptrdiff_t>(repeated));
      piece.rows.insert(piece.rows.end(), table.rows.begin() + static_cast<std::ptrdiff_t>(next),
                        table.rows.begin() + static_cast<std::ptrdiff_t>(next + take));
      piece.rect_mm =
          QRectF(table.rect_mm.left(), top, table.rect_mm.width(), row_height * static_cast<double>(piece.rows.size()));
      pages_.back().tables.push_back(piece);
      next += take;
      top = piece.rect_mm.bottom();
      first_piece = false;
      if (next >= rows) break;
      // Each piece but the last ends its page.
      NewPage();
      top = kContinuationTopMm;
    }
    // Later elements keep their gap below the table, e.g. a table ending at 200 mm whose last
    // piece ends at 80 mm gives an offset of −120, so an element at 210 mm lands at 90 mm.
    offset_ = top - table.rect_mm.bottom();
  }

  // The running head on continuation pages, the footer and the page numbers.
  void Finish() {
    // Sentinels: the left and right extent of all texts, tables and charts on the source page,
    // footers included.
    double left = 1e9, right = -1e9;
    auto extend = [&](const QRectF& r) {
      left = std::min(left, r.left());
      right = std::max(right, r.right());
    };
    for (const auto& text : source_.texts) extend(text.rect_mm);
    for (const auto& table : source_.tables) extend(table.rect_mm);
    for (const auto& chart : source_.charts) extend(chart.rect_mm);
    // With no such elements, 15 mm margins on both sides.
    if (left > right) {
      left = 15;
      right = PaperSizeMm(source_.paper).width() - 15;
    }
    const size_t count = pages_.size();
    for (size_t k = 0; k < count; ++k) {
      ReportPage& page = pages_[k];
      if (k > 0) {
        const QString head = source_.running_head.isEmpty() ? source_.title : source_.running_head;
        // The head spans 11 to 17 mm, bold 9 pt, with its rule at 18 mm, above content starting at
        // 22 mm.
        page.texts.push_back({"RunningHead", QRectF(left, kContinuationTopMm - 11, right - left, 6), head, {9, true}});
        page.rules.push_back({kContinuationTopMm - 4, left, right});
      }
      // Footers keep their original positions on every page.
      page.texts.insert(page.texts.end(), footers_.begin(), footers_.end());
      // Numbers appear only with two or more pages, 2 mm below the limit in 7 pt.
      if (count > 1)
        page.texts.push_back(
            {"PageNumber", QRectF(left, limit_ + 2, 40, 5), QString("Page %1 of %2").arg(k + 1).arg(count), {7}});
    }
  }

  // Held by reference, so the source page must outlive the Paginator, as it does in
  // PaginateReport.
  const ReportPage& source_;
  const double limit_;
  std::vector<ReportPage> pages_;
  std::vector<ReportText> footers_;
  double offset_ = 0;
};

}  // namespace

std::vector<ReportPage> PaginateReport(const ReportPage& page) { return Paginator(page).Run(); }

bool RenderReportPages(const ReportPage& page, QPagedPaintDevice& device) {
  // The layout is set before the painter begins, so the first page already has the paper size.
  PreparePagedDevice(page, device);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const std::vector<ReportPage> pages = PaginateReport(page);
  for (size_t k = 0; k < pages.size(); ++k) {
    // A failed newPage stops rendering and returns false.
    if (k > 0 && !device.newPage()) return false;
    RenderReportPage(pages[k], painter);
  }
  return painter.end();
}

void PreparePagedDevice(const ReportPage& page, QPagedPaintDevice& device) {
  const QPageSize size(page.paper == PaperSize::kLetter ? QPageSize::Letter : QPageSize::A4);
  // Zero margins put the painter's origin at the paper's corner, which RenderReportPage expects.
  device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

}  // namespace vx::ui
