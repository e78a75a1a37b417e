#pragma once
// Pictures of a chart outside the window: a bitmap file of the chart's screen
// size, and the clipboard picture (SVG for drawing programs, PNG for the rest)
// one pixel larger than the chart in both directions. The cursor overlay is
// left out of every picture.
#include <QString>

class QCustomPlot;
class QMimeData;

namespace vx::ui {

// Writes a BMP file; false when it cannot be written.
bool SaveChartBitmap(QCustomPlot* chart, const QString& path);

// The clipboard content: "image/svg+xml" and an image (PNG).
QMimeData* ChartPictureMimeData(QCustomPlot* chart);
void CopyChartToClipboard(QCustomPlot* chart);

}  // namespace vx::ui
