#include "common/ui/report_output.h"

#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <algorithm>

#include "common/ui/file_dialog.h"

namespace vx::ui {
namespace {

bool RenderOnPrinter(QPrinter& printer, const ReportPage& page) {
  printer.setFullPage(true);
  printer.setDocName(page.title);
  return RenderReportPages(page, printer);
}

// Resets a flag however the scope is left.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

bool PrintReport(QWidget* parent, QPrinter& printer, const ReportPage& page) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle("Print");
  if (dialog.exec() != QDialog::Accepted) return false;
  return RenderOnPrinter(printer, page);
}

bool SaveReportAsPdf(const ReportPage& page, const QString& path) {
  // Written beside the target and renamed over it: a failed write leaves the old file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter writer(&file);
    writer.setTitle(page.title);
    writer.setCreator(page.title);
    writer.setResolution(600);
    if (!RenderReportPages(page, writer)) return false;
  }
  return file.commit();
}

bool PrinterSetup(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle("Printer Setup");
  // Only the printer and its properties: what is printed is fixed by the report.
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  return dialog.exec() == QDialog::Accepted;
}

bool ReportPreview::Show(QWidget* parent, QPrinter& printer, const std::function<ReportPage()>& build) {
  if (busy_) return false;
  FlagGuard guard(busy_);
  const ReportPage page = build();
  printer.setFullPage(true);
  PreparePagedDevice(page, printer);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle("Print Preview");
  // Opened at a size that shows a portrait page legibly, the whole page in view
  // (fitting the width would hide the lower half of the page).
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    const int height = room.height() * 9 / 10;
    preview.resize(std::min(room.width() * 9 / 10, height * 5 / 6), height);
  }
  if (auto* fit_page = preview.findChild<QAction*>("fitPageAction"))
    fit_page->trigger();
  else if (auto* widget = preview.findChild<QPrintPreviewWidget*>())
    widget->fitInView();
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&page](QPrinter* target) { RenderOnPrinter(*target, page); });
  preview.exec();
  return true;
}

QString AskReportPdfPath(QWidget* parent, const QString& suggested) {
  const QString path = AskSaveFileName(parent, "Save Report as PDF", suggested, "PDF Files (*.pdf)");
  if (path.isEmpty()) return path;
  return path.endsWith(".pdf", Qt::CaseInsensitive) ? path : path + ".pdf";
}

}  // namespace vx::ui
