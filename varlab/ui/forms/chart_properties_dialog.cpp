/*
 * Builds a dialog over one ChartWidget that edits its titles, both axis ranges, and each series'
 * visibility and pen colour. The constructor copies the chart's current values into the fields and
 * creates one checkbox and colour button per series, with row i of series_ matching graph i.
 * Choosing a colour only updates that row's stored colour and swatch. Nothing reaches the chart
 * until accept, which checks both ranges, writes titles, ranges, visibility and pens, and replots;
 * Cancel therefore leaves the chart as it was.
 */
#include "varlab/ui/forms/chart_properties_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"

namespace vx::varlab {
namespace {

// The spin boxes span ±1e9 with 3 decimals; QDoubleSpinBox clamps a chart range outside that when
// the value is set.
constexpr double kAxisLimit = 1e9;

QDoubleSpinBox* RangeField(double value, const QString& name, QWidget* parent) {
  auto* field = new QDoubleSpinBox(parent);
  field->setObjectName(name);
  field->setRange(-kAxisLimit, kAxisLimit);
  field->setDecimals(3);
  field->setValue(value);
  return field;
}

void ShowSwatch(QPushButton* button, const QColor& color) {
  // QColor::name gives "#rrggbb", which the style sheet takes as the button's background.
  button->setStyleSheet(QString("background-color: %1").arg(color.name()));
}

}  // namespace

ChartPropertiesDialog::ChartPropertiesDialog(ui::ChartWidget* chart, QWidget* parent) : QDialog(parent), chart_(chart) {
  setObjectName("ChartPropertiesDialog");
  setWindowTitle("Chart Properties");
  auto* layout = new QVBoxLayout(this);

  auto* titles = new QGroupBox("Titles", this);
  auto* title_form = new QFormLayout(titles);
  title_ = new QLineEdit(chart->ChartTitle(), titles);
  title_->setObjectName("TitleEdit");
  left_title_ = new QLineEdit(chart->LeftAxisTitle(), titles);
  left_title_->setObjectName("LeftTitleEdit");
  bottom_title_ = new QLineEdit(chart->BottomAxisTitle(), titles);
  bottom_title_->setObjectName("BottomTitleEdit");
  title_form->addRow("Chart title:", title_);
  title_form->addRow("Left axis title:", left_title_);
  title_form->addRow("Bottom axis title:", bottom_title_);
  layout->addWidget(titles);

  auto* axes = new QGroupBox("Axes", this);
  auto* axis_form = new QFormLayout(axes);
  x_min_ = RangeField(chart->xAxis->range().lower, "XMinEdit", axes);
  x_max_ = RangeField(chart->xAxis->range().upper, "XMaxEdit", axes);
  y_min_ = RangeField(chart->yAxis->range().lower, "YMinEdit", axes);
  y_max_ = RangeField(chart->yAxis->range().upper, "YMaxEdit", axes);
  axis_form->addRow("Bottom axis minimum:", x_min_);
  axis_form->addRow("Bottom axis maximum:", x_max_);
  axis_form->addRow("Left axis minimum:", y_min_);
  axis_form->addRow("Left axis maximum:", y_max_);
  layout->addWidget(axes);

  auto* series_box = new QGroupBox("Series", this);
  auto* series_form = new QFormLayout(series_box);
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    QCPGraph* graph = chart->graph(i);
    auto* visible = new QCheckBox(chart->SeriesName(i), series_box);
    visible->setObjectName(QString("SeriesVisible%1").arg(i));
    visible->setChecked(graph->visible());
    auto* color = new QPushButton("Colour...", series_box);
    color->setObjectName(QString("SeriesColor%1").arg(i));
    series_.push_back({visible, color, graph->pen().color()});
    ShowSwatch(color, graph->pen().color());
    // i is captured by value, so each button opens the colour dialog at its own row's current
    // colour. A cancelled colour dialog returns an invalid colour, which is ignored.
    connect(color, &QPushButton::clicked, this, [this, i] {
      const QColor chosen = QColorDialog::getColor(series_[static_cast<size_t>(i)].chosen, this);
      if (chosen.isValid()) SetSeriesColor(i, chosen);
    });
    series_form->addRow(visible, color);
  }
  layout->addWidget(series_box);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// at() throws std::out_of_range for an index outside the rows.
QColor ChartPropertiesDialog::SeriesColor(int series) const { return series_.at(static_cast<size_t>(series)).chosen; }

void ChartPropertiesDialog::SetSeriesColor(int series, const QColor& color) {
  SeriesRow& row = series_.at(static_cast<size_t>(series));
  row.chosen = color;
  ShowSwatch(row.color, color);
}

void ChartPropertiesDialog::accept() {
  // An axis needs a width; the entry is offered again.
  if (x_min_->value() >= x_max_->value()) {
    ui::ShowWarning(this, "Invalid axis range!   (maximum <= minimum)");
    x_max_->setFocus();
    return;
  }
  // The left axis is checked only after the bottom one passes. Equal limits, such as 5 to 5, are
  // refused as well.
  if (y_min_->value() >= y_max_->value()) {
    ui::ShowWarning(this, "Invalid axis range!   (maximum <= minimum)");
    y_max_->setFocus();
    return;
  }
  chart_->SetChartTitle(title_->text());
  chart_->SetAxisTitles(left_title_->text(), bottom_title_->text());
  chart_->SetXRange(x_min_->value(), x_max_->value());
  chart_->yAxis->setRange(y_min_->value(), y_max_->value());
  for (size_t i = 0; i < series_.size(); ++i) {
    // Rows and graphs pair by index. The pen width is read back from the graph, so only the colour
    // changes.
    QCPGraph* graph = chart_->graph(static_cast<int>(i));
    graph->setVisible(series_[i].visible->isChecked());
    chart_->SetSeriesPen(static_cast<int>(i), series_[i].chosen, graph->pen().width());
  }
  chart_->replot();
  QDialog::accept();
}

}  // namespace vx::varlab
