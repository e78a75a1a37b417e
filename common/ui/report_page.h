#pragma once
// One report page: a paper size and elements placed in millimetres from the
// page's top left corner: labelled text blocks, tables and chart pictures.
// The page is a plain model (tests read it back by element name); rendering
// draws it on any paged device (printer, PDF writer, preview) at the
// device's own resolution, charts as vector drawings. A page whose content
// runs past the bottom margin is split into printed pages by PaginateReport.
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QCustomPlot;
class QPagedPaintDevice;
class QPainter;

namespace vx::ui {

enum class PaperSize { kA4, kLetter };
QSizeF PaperSizeMm(PaperSize paper);

struct ReportFont {
  double point_size = 10;
  bool bold = false;
  bool italic = false;
};

struct ReportText {
  QString name;
  QRectF rect_mm;
  QString text;
  ReportFont font;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// Rows of cells; column widths in mm (the last column takes what is left).
struct ReportTable {
  QString name;
  QRectF rect_mm;
  std::vector<double> column_widths_mm;
  std::vector<std::vector<QString>> rows;
  ReportFont font;
  bool fixed_pitch = false;  // numbers padded with blanks line up
  bool framed = true;
  // Leading rows repeated at the top of every page the table continues on.
  int header_rows = 0;
  // The row whose first cell is `label`, or nullptr.
  const std::vector<QString>* Row(const QString& label) const;
};

struct ReportChart {
  QString name;
  QRectF rect_mm;
  QPointer<QCustomPlot> chart;
};

struct ReportPage {
  PaperSize paper = PaperSize::kA4;
  QString title;  // the document name given to printers and PDF files
  // The head of continuation pages; the title when empty.
  QString running_head;
  // Content ends this far above the paper's bottom edge; texts placed wholly
  // inside this margin (the footer) are printed on every page.
  double bottom_margin_mm = 12;
  std::vector<ReportText> texts;
  std::vector<ReportTable> tables;
  std::vector<ReportChart> charts;
  // Horizontal rules: (y in mm, from x, to x).
  struct Rule {
    double y_mm, x1_mm, x2_mm;
  };
  std::vector<Rule> rules;

  const ReportText* Text(const QString& name) const;
  const ReportTable* Table(const QString& name) const;
};

// The printed pages of `page`: a table reaching into the bottom margin
// continues on the next page below a running head (the title), its header
// rows repeated; what followed it moves along with it, and an element that
// no longer fits starts a new page. Pages of more than one get "Page k of n"
// at the left of the footer line. Rows are never cut or lost.
std::vector<ReportPage> PaginateReport(const ReportPage& page);

// Where content starts on a continuation page (mm from the top).
inline constexpr double kContinuationTopMm = 22;

// The width in pixels a chart is laid out at before it is scaled into a
// picture `width_mm` wide: its smallest text (tick labels, axis titles,
// legend, title) comes out at 7 pt or more.
int ChartLayoutWidth(QCustomPlot& chart, double width_mm);

// Draws the page on `painter`, whose device has the page's paper size with the
// top left corner of the paper at (0, 0).
void RenderReportPage(const ReportPage& page, QPainter& painter);

// Sets the device to the page's paper, portrait, without margins.
void PreparePagedDevice(const ReportPage& page, QPagedPaintDevice& device);

// Draws the pages of PaginateReport(page) on a painter begun on `device`,
// one device page each. False when the painter cannot begin or end.
bool RenderReportPages(const ReportPage& page, QPagedPaintDevice& device);

}  // namespace vx::ui
