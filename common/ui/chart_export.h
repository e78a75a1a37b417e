#pragma once
// Pictures of a chart outside the window: a bitmap file of the chart's screen
// size, and the clipboard picture (SVG for drawing programs, PNG for the rest)
// one pixel larger than the chart in both directions. The cursor overlay is
// left out of every picture.
#include <QString>

class QCustomPlot;
class QMimeData;

class QWidget;

namespace vx::ui {

// Writes a BMP file; false when it cannot be written.
bool SaveChartBitmap(QCustomPlot* chart, const QString& path);

// The clipboard content: "image/svg+xml" and an image (PNG).
QMimeData* ChartPictureMimeData(QCustomPlot* chart);
void CopyChartToClipboard(QCustomPlot* chart);

// The "Save to Bitmap" dialog opening in `folder`, then the BMP file; a file
// that cannot be written is reported to the user.
void SaveChartBitmapAs(QWidget* parent, QCustomPlot* chart, const QString& folder);

// The message for a file that could not be written.
QString CannotWriteMessage(const QString& path);

}  // namespace vx::ui
