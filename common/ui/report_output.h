#pragma once
// Where a report page goes: the printer (through the system print dialog),
// the print preview, a PDF file; and the printer setup shared by them.
#include <QString>
#include <functional>

#include "common/ui/report_page.h"

class QPrinter;
class QWidget;

namespace vx::ui {

// The system print dialog, then the page on the chosen printer. False when
// cancelled.
bool PrintReport(QWidget* parent, QPrinter& printer, const ReportPage& page);

// The page written as a PDF file of as many pages as it takes. False when the
// file cannot be written.
bool SaveReportAsPdf(const ReportPage& page, const QString& path);

// The "Save Report as PDF" dialog proposing `suggested`; the chosen path
// always ends in ".pdf", empty when cancelled.
QString AskReportPdfPath(QWidget* parent, const QString& suggested);

// The system printer-setup dialog for `printer`. False when cancelled.
bool PrinterSetup(QWidget* parent, QPrinter& printer);

// The print preview, opened showing a whole page. The page is built when the
// preview asks for it; a request that arrives while a preview is being built
// or shown is ignored.
class ReportPreview {
 public:
  // False when ignored.
  bool Show(QWidget* parent, QPrinter& printer, const std::function<ReportPage()>& build);
  bool Busy() const { return busy_; }

 private:
  bool busy_ = false;
};

}  // namespace vx::ui
