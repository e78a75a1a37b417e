#pragma once
// "Chart Properties": the analysis forms' stand-in for an interactive chart
// editor. It edits the chart's title, the axis titles and ranges, and each
// series' visibility and colour; OK applies them to the chart on screen.
#include <QDialog>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

class ChartPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ChartPropertiesDialog(ui::ChartWidget* chart, QWidget* parent = nullptr);

  // The colour shown for series `series` (changed through the colour dialog).
  QColor SeriesColor(int series) const;
  void SetSeriesColor(int series, const QColor& color);

 protected:
  void accept() override;

 private:
  struct SeriesRow {
    QCheckBox* visible;
    QPushButton* color;
    QColor chosen;
  };
  ui::ChartWidget* chart_;
  QLineEdit* title_ = nullptr;
  QLineEdit* left_title_ = nullptr;
  QLineEdit* bottom_title_ = nullptr;
  QDoubleSpinBox* x_min_ = nullptr;
  QDoubleSpinBox* x_max_ = nullptr;
  QDoubleSpinBox* y_min_ = nullptr;
  QDoubleSpinBox* y_max_ = nullptr;
  std::vector<SeriesRow> series_;
};

}  // namespace vx::varlab
