/*
 * Builds the column-choice dialog for text and CSV imports and checks the file on Continue before
 * closing. The dialog shows a read-only preview of the file's first lines, an offset spin box, and
 * ECG and BP channel boxes. The CSV form splits each previewed line into a 300 by 32 grid and
 * recolours it whenever a channel or the offset changes. The text form shows the lines as plain
 * text. Options() turns the widgets back into ImportOptions, starting from the options passed in.
 */
#include "beatforge/ui/text_columns_window.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "beatforge/import/delimited_recording.h"
#include "beatforge/import/import_messages.h"
#include "beatforge/ui/window_buttons.h"
#include "common/text_file.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

// The memo shows up to this many lines, followed by an "... etc. ..." line that is appended even
// when the file is shorter.
constexpr int kMemoLines = 101;
// Size of the CSV grid: rows past the file's end stay without items, and fields past column 32 are
// not shown.
constexpr int kGridRows = 300;
constexpr int kGridColumns = 32;

// Collects lines from the start of the file until `count` are read or the reader reports no more,
// so a short or empty file gives fewer lines or none.
std::vector<std::string> FirstLines(const std::filesystem::path& path, int count) {
  std::vector<std::string> lines;
  TextLineReader reader(path);
  std::string line;
  while (static_cast<int>(lines.size()) < count && reader.ReadLine(line, 4096)) lines.push_back(line);
  return lines;
}

// Lists "Channel 1" to "Channel <columns>"; the stored 1-based channel is clamped into that range
// and turned into a 0-based index, so 0 selects Channel 1 and 40 with 32 columns selects Channel
// 32.
QComboBox* NewChannelBox(QWidget* parent, const char* name, int columns, int value) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (int i = 1; i <= columns; ++i) box->addItem(QString("Channel %1").arg(i));
  box->setCurrentIndex(std::clamp(value, 1, columns) - 1);
  return box;
}

}  // namespace

TextColumnsWindow::TextColumnsWindow(InputFormat format, const std::filesystem::path& source,
                                     const ImportOptions& options, QWidget* parent)
    : QDialog(parent), format_(format), source_(source), options_(options) {
  const bool csv = format == InputFormat::kCsv;
  setObjectName(csv ? "CsvColumnsWindow" : "TextColumnsWindow");
  setWindowTitle((csv ? "CSV Files - " : "Text Data File - ") + ui::QStringFromPath(source.filename()));
  auto* layout = new QVBoxLayout(this);
  // Both channel boxes offer as many choices as the preview has columns: 32 for CSV, kTextColumns
  // for text.
  const int columns = csv ? kGridColumns : kTextColumns;
  if (csv) {
    grid_ = new QTableWidget(kGridRows, kGridColumns, this);
    grid_->setObjectName("CsvGrid");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto lines = FirstLines(source, kGridRows);
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
      // Each line is split with the CSV dialect and no extra separator, and each field is shown
      // after FromCp1252 conversion.
      const auto fields = SplitDelimitedLine(lines[r], DelimitedDialect::kCsv, TextSeparator::kNone);
      for (int c = 0; c < std::min<int>(kGridColumns, static_cast<int>(fields.size())); ++c)
        grid_->setItem(r, c, new QTableWidgetItem(ui::FromCp1252(fields[c])));
    }
    grid_->horizontalHeader()->setDefaultSectionSize(90);
    layout->addWidget(grid_, 1);
  } else {
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("Memo");
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QStringList text;
    for (const auto& line : FirstLines(source, kMemoLines)) text << ui::FromCp1252(line);
    text << "... etc. ...";
    memo_->setPlainText(text.join('\n'));
    layout->addWidget(memo_, 1);
  }
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  layout->addLayout(form);
  offset_ = new QSpinBox(this);
  offset_->setObjectName("OffsetEdit");
  offset_->setRange(0, kMaxTextOffsetLines);
  // An out-of-range offset in the stored options is clamped, so -3 shows as 0.
  offset_->setValue(std::clamp(options.offset, 0, kMaxTextOffsetLines));
  form->addRow(csv ? "Offset (lines) :" : "Offset (lines):", offset_);
  ecg_column_ = NewChannelBox(this, "EcgColumn", columns, options.ecg_channel);
  bp_column_ = NewChannelBox(this, "BpColumn", columns, options.bp_channel);
  form->addRow("ECG is recorded in :", ecg_column_);
  form->addRow("BP is recorded in :", bp_column_);
  detector_in_force_ = new QLabel(this);
  detector_in_force_->setObjectName("DetectorInForce");
  form->addRow("R-peak detection:", detector_in_force_);
  AddBackContinue(this, layout);
  // The colour links exist only for the CSV form, because ColourColumns works on grid_, which the
  // text form never creates; the first call colours the initial choices.
  if (grid_) {
    connect(ecg_column_, &QComboBox::currentIndexChanged, this, &TextColumnsWindow::ColourColumns);
    connect(bp_column_, &QComboBox::currentIndexChanged, this, &TextColumnsWindow::ColourColumns);
    connect(offset_, &QSpinBox::valueChanged, this, &TextColumnsWindow::ColourColumns);
    ColourColumns();
  }
  resize(760, 560);
}

// Copies the options given at construction and overwrites only the three fields this window edits,
// turning the channel indices back to 1-based.
ImportOptions TextColumnsWindow::Options() const {
  ImportOptions o = options_;
  o.offset = offset_->value();
  o.ecg_channel = ecg_column_->currentIndex() + 1;
  o.bp_channel = bp_column_->currentIndex() + 1;
  return o;
}

// Paints every filled cell: grey for the skipped rows above the offset, pink for the ECG column
// and blue for the BP column below it, white otherwise. The grey test comes last so it wins over
// the column colours, and BP is tested after ECG so it wins when both name the same column. With
// offset 2, ECG Channel 1 and BP Channel 2, rows 0 and 1 are grey; from row 2 on, column 0 is pink
// and column 1 blue.
void TextColumnsWindow::ColourColumns() {
  const int ecg = ecg_column_->currentIndex();
  const int bp = bp_column_->currentIndex();
  const int offset = offset_->value();
  for (int r = 0; r < grid_->rowCount(); ++r)
    for (int c = 0; c < grid_->columnCount(); ++c) {
      QTableWidgetItem* item = grid_->item(r, c);
      // Cells past a short line or past the last file line have no item.
      if (!item) continue;
      QColor colour = Qt::white;
      if (r >= offset && c == ecg) colour = QColor(255, 220, 220);
      if (r >= offset && c == bp) colour = QColor(220, 230, 255);
      if (r < offset) colour = QColor(235, 235, 235);
      item->setBackground(colour);
    }
}

// Returning before QDialog::accept keeps the window open. The line count comes first and reads the
// whole file on each press; after it, an ECG and BP choice of the same channel is refused.
void TextColumnsWindow::accept() {
  if (CountTextLines(source_) < kMinTextLines) {
    ui::ShowInformation(this, ui::FromCp1252(kTooShort));
    return;
  }
  const ImportOptions o = Options();
  if (o.ecg_channel == o.bp_channel) {
    ui::ShowError(this, ui::FromCp1252(kSameColumn));
    return;
  }
  QDialog::accept();
}

void TextColumnsWindow::SetDetectorInForce(const QString& text) { detector_in_force_->setText(text); }

}  // namespace vx::beatforge
