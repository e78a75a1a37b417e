#pragma once
// One report page: a paper size and elements placed in millimetres from the
// page's top left corner: labelled text blocks, tables and chart pictures.
// The page is a plain model (tests read it back by element name); rendering
// draws it on any paged device (printer, PDF writer, preview) at the
// device's own resolution, charts as vector drawings.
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
  std::vector<ReportText> texts;
  std::vector<ReportTable> tables;
  std::vector<ReportChart> charts;
  // Horizontal rules: (y in mm, from x, to x).
  struct Rule { double y_mm, x1_mm, x2_mm; };
  std::vector<Rule> rules;

  const ReportText* Text(const QString& name) const;
  const ReportTable* Table(const QString& name) const;
};

// Draws the page on `painter`, whose device has the page's paper size with the
// top left corner of the paper at (0, 0).
void RenderReportPage(const ReportPage& page, QPainter& painter);

// Sets the device to the page's paper, portrait, without margins.
void PreparePagedDevice(const ReportPage& page, QPagedPaintDevice& device);

}  // namespace vx::ui
