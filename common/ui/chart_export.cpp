/*
 * Renders a QCustomPlot into a BMP file or into clipboard data, with the cursor overlay layer
 * hidden for the duration and its visibility restored afterwards. The bitmap has the widget's size
 * and is written through QSaveFile. The clipboard data holds an SVG drawn by a vector painter plus
 * a pixmap image, both one pixel larger than the widget. SaveChartBitmapAs wraps SaveChartBitmap
 * with the save dialog and the error message.
 */
#include "common/ui/chart_export.h"

#include <qcustomplot.h>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSaveFile>
#include <QSvgGenerator>

#include "common/ui/chart_widget.h"
#include "common/ui/file_dialog.h"
#include "common/ui/message_box.h"

namespace vx::ui {
namespace {

// Hides the cursor overlay for the length of a scope.
class OverlayHidden {
 public:
  // A chart without the overlay layer gives a null layer; then nothing is hidden or restored.
  explicit OverlayHidden(QCustomPlot* chart) : layer_(chart->layer(ChartWidget::kOverlayLayer)) {
    if (layer_) {
      // The earlier visibility is restored rather than forced on, so an overlay that was already
      // hidden stays hidden.
      was_visible_ = layer_->visible();
      layer_->setVisible(false);
    }
  }
  ~OverlayHidden() {
    if (layer_) layer_->setVisible(was_visible_);
  }
  OverlayHidden(const OverlayHidden&) = delete;
  OverlayHidden& operator=(const OverlayHidden&) = delete;

 private:
  QCPLayer* layer_;
  bool was_visible_ = false;
};

QByteArray SvgOf(QCustomPlot* chart, int width, int height) {
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(width, height));
  // The view box equals the size, so one SVG unit is one pixel of the chart.
  generator.setViewBox(QRect(0, 0, width, height));
  QCPPainter painter(&generator);
  painter.setMode(QCPPainter::pmVectorized);
  chart->toPainter(&painter, width, height);
  // The painter must end before the buffer's bytes are returned, or the SVG would be incomplete.
  painter.end();
  return svg;
}

}  // namespace

bool SaveChartBitmap(QCustomPlot* chart, const QString& path) {
  OverlayHidden hidden(chart);
  const QImage image = chart->toPixmap(chart->width(), chart->height()).toImage();
  // Written beside the target and renamed over it: a failed write leaves the old file.
  QSaveFile file(path);
  // On an open or encode failure this returns false before commit, and the QSaveFile destructor
  // discards the partial file.
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP")) return false;
  return file.commit();
}

QMimeData* ChartPictureMimeData(QCustomPlot* chart) {
  OverlayHidden hidden(chart);
  // One pixel larger in both directions: an 800 × 300 widget gives 801 × 301 pictures.
  const int width = chart->width() + 1, height = chart->height() + 1;
  // Returned without a parent: the caller owns it, and QClipboard::setMimeData takes over that
  // ownership.
  auto* data = new QMimeData;
  data->setData("image/svg+xml", SvgOf(chart, width, height));
  data->setImageData(chart->toPixmap(width, height).toImage());
  return data;
}

void CopyChartToClipboard(QCustomPlot* chart) {
  QGuiApplication::clipboard()->setMimeData(ChartPictureMimeData(chart));
}

QString CannotWriteMessage(const QString& path) { return "Cannot write the file " + path; }

void SaveChartBitmapAs(QWidget* parent, QCustomPlot* chart, const QString& folder) {
  if (!chart) return;
  QFileDialog dialog(parent, "Save to Bitmap", folder, "Bitmap Files (*.bmp)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("bmp");
  FitFileDialog(dialog);
  // A cancelled dialog, or one with no selected file, does nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  if (!SaveChartBitmap(chart, path)) ShowError(parent, CannotWriteMessage(path));
}

}  // namespace vx::ui
