#pragma once
// The time chart of the analysis reports: the RRI series of the whole record
// as the main window's RRI chart draws it (its axis limits, grid and time
// segments), the analysed window shaded, a legend naming the series. The
// chart is never shown; it keeps a screen size so that the report draws its
// labels at the size of a screen chart.
#include <QString>

class QWidget;

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

struct BeatSeriesStore;
class CommonSettings;

ui::ChartWidget* NewReportTimeChart(QWidget* parent, const QString& name, const BeatSeriesStore& store,
                                    const CommonSettings& common);

}  // namespace vx::varlab
