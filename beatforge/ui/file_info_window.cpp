/*
 * Shows FileInfoRow entries in a read-only grid: a bold label in column 0, followed by the row's
 * values. The number of value columns follows the longest row, and shorter rows leave their
 * trailing cells empty. Header labels appear only when there are exactly two value columns. The
 * window size is worked out from the measured column widths and the row count.
 */
#include "beatforge/ui/file_info_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/ui/text_codec.h"

namespace vx::beatforge {

FileInfoWindow::FileInfoWindow(const QString& caption, const std::vector<FileInfoRow>& rows, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FileInfoWindow");
  setWindowTitle(caption);
  // Starting at 1 gives at least one value column, so an empty rows vector still produces a 0-row
  // table with 2 columns.
  size_t columns = 1;
  for (const auto& row : rows) columns = std::max(columns, row.values.size());
  // The extra column holds the labels.
  auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columns) + 1, this);
  table->setObjectName("InfoGrid");
  // Rows with one value per chosen channel get the column names.
  if (columns == 2)
    table->setHorizontalHeaderLabels({"", "ECG channel", "BP channel"});
  else
    table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    auto* label = new QTableWidgetItem(ui::FromCp1252(rows[r].label));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    table->setItem(r, 0, label);
    for (int c = 0; c < static_cast<int>(rows[r].values.size()); ++c)
      table->setItem(r, c + 1, new QTableWidgetItem(ui::FromCp1252(rows[r].values[c])));
  }
  // Column widths are measured before stretching so that the width sum below reflects the content.
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // The window width is 40 plus all column widths, clamped to 420..1100. Its height is 120 plus 30
  // per row, clamped to 200..700, e.g. 10 rows give 420 and 25 rows give 870, which is cut to 700.
  int width = 40;
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  resize(std::clamp(width, 420, 1100), std::clamp(60 + 30 * static_cast<int>(rows.size()) + 60, 200, 700));
}

}  // namespace vx::beatforge
