/*
 * Previews the first lines of a CSV or Finometer beat-list file in a colour-coded grid. The user
 * picks the header offset and the columns of RRI, SBP, DBP, an optional MBP and the markers, plus
 * the gain and the ECG format. Fill loads the settings and the preview with signals blocked and
 * then calls Refresh once. Every later picker, checkbox or format change calls Refresh again,
 * which sets the dependent widgets' visibility and recolours each cell by its role. Values writes
 * the dialog's choices over the settings Fill received, and accept keeps the dialog open while a
 * visible gain field fails ReadGainField.
 */
#include "varlab/ui/csv_file_dlg_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/number_format.h"
#include "common/strings.h"
#include "common/ui/text_codec.h"
#include "varlab/io/beat_list_fields.h"
#include "varlab/ui/dialog_fields.h"
#include "varlab/ui/import_dialog_parts.h"

namespace vx::varlab {
namespace {

constexpr int kGridRows = 25;  // 24 lines and "... etc. ..."
// This count also bounds the column pickers, which run from 1 to 32.
constexpr int kGridColumns = 32;
constexpr int kMaxOffset = 21;

// What a column holds, in the grid's colours.
enum Role { kHeader, kRri, kSbp, kMbp, kDbp, kMarkers, kOther };
// Indexed by Role, so the order must follow the enum, with kOther last.
const QColor kRoleColours[] = {
    QColor(211, 211, 211),  // header rows: light grey
    QColor(192, 220, 192),  // RRI: money green
    QColor(255, 255, 160),  // SBP: light yellow
    QColor(255, 165, 0),    // MBP: orange
    QColor(255, 140, 0),    // DBP: dark orange
    QColor(166, 202, 240),  // markers: sky blue
    QColor(255, 255, 225),  // everything else: info-tip yellow
};
// There are names only for the six roles that have a legend swatch; kOther has none.
const char* const kRoleNames[] = {"Header", "RRI", "SBP", "MBP", "DBP", "Markers"};

QSpinBox* ColumnPicker(QWidget* parent, const char* name, int minimum, int maximum) {
  auto* picker = new QSpinBox(parent);
  picker->setObjectName(name);
  picker->setRange(minimum, maximum);
  picker->setWrapping(true);  // from the last column round to the first
  picker->setAlignment(Qt::AlignCenter);
  picker->setMinimumWidth(64);
  return picker;
}

}  // namespace

TCSVFileDlgForm::TCSVFileDlgForm(QWidget* parent) : QDialog(parent) {
  setObjectName("CSVFileDlgForm");
  setWindowTitle("CSV Files");
  heading_ = NewImportHeading(this);

  // The grid is read-only and has no selection, so it serves only as the preview.
  grid_ = new QTableWidget(kGridRows, kGridColumns, this);
  grid_->setObjectName("Preview");
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  QStringList headings;
  for (int c = 1; c <= kGridColumns; ++c) headings << QString("Column %1").arg(c);
  grid_->setHorizontalHeaderLabels(headings);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->horizontalHeader()->setDefaultSectionSize(84);
  grid_->setMinimumSize(560, 420);

  offset_ = ColumnPicker(this, "Offset", 0, kMaxOffset);
  // The column pickers count from 1, which is why Refresh compares them with c + 1.
  rri_column_ = ColumnPicker(this, "RRIColumn", 1, kGridColumns);
  sbp_column_ = ColumnPicker(this, "SBPColumn", 1, kGridColumns);
  mbp_column_ = ColumnPicker(this, "MBPColumn", 1, kGridColumns);
  dbp_column_ = ColumnPicker(this, "DBPColumn", 1, kGridColumns);
  markers_column_ = ColumnPicker(this, "MarkersColumn", 1, kGridColumns);
  mbp_switch_ = new QCheckBox("MBP", this);
  mbp_switch_->setObjectName("MBP");
  markers_switch_ = new QCheckBox("Markers", this);
  markers_switch_->setObjectName("Markers");
  rri_label_ = new QLabel(this);
  rri_unit_ = new QLabel("must be in 'msec'.", this);
  mbp_label_ = new QLabel(this);
  gain_label_ = new QLabel("Gain* :", this);
  gain_note_ = new QLabel("* RRI or Running Time", this);
  gain_ = NewNumberField(this, "Gain");

  QGroupBox* format_box = nullptr;
  // The button ids serve as the ecg_format value, as Fill and Values use them.
  std::tie(format_box, ecg_format_) =
      NewEcgFormatBox(this, {"RR Intervals  (msec)", "Heart Rate  (bpm)", "Running Time (msec)"});

  auto* pickers = new QGridLayout;
  int row = 0;
  pickers->addWidget(new QLabel("Offset (lines) :", this), row, 0);
  pickers->addWidget(offset_, row++, 1);
  pickers->addWidget(rri_label_, row, 0);
  pickers->addWidget(rri_column_, row++, 1);
  pickers->addWidget(rri_unit_, row++, 0, 1, 2);
  pickers->addWidget(new QLabel("SBP", this), row, 0);
  pickers->addWidget(sbp_column_, row++, 1);
  pickers->addWidget(new QLabel("DBP", this), row, 0);
  pickers->addWidget(dbp_column_, row++, 1);
  pickers->addWidget(mbp_switch_, row, 0);
  // The MBP picker and its label share one cell; Refresh shows only one of them at a time.
  pickers->addWidget(mbp_column_, row, 1);
  pickers->addWidget(mbp_label_, row++, 1);
  pickers->addWidget(markers_switch_, row, 0);
  pickers->addWidget(markers_column_, row++, 1);
  pickers->addWidget(gain_label_, row, 0);
  pickers->addWidget(gain_, row++, 1);
  pickers->addWidget(gain_note_, row++, 0, 1, 2);
  pickers->addWidget(format_box, row++, 0, 1, 2);

  auto* legend = new QVBoxLayout;
  // One swatch per named role, each with black text on its role colour.
  for (int role = 0; role < 6; ++role) {
    legend_[role] = new QLabel(kRoleNames[role], this);
    legend_[role]->setAutoFillBackground(true);
    legend_[role]->setAlignment(Qt::AlignCenter);
    legend_[role]->setMinimumWidth(70);
    QPalette palette = legend_[role]->palette();
    palette.setColor(QPalette::Window, kRoleColours[role]);
    palette.setColor(QPalette::WindowText, Qt::black);
    legend_[role]->setPalette(palette);
    legend->addWidget(legend_[role]);
  }
  legend->addStretch(1);

  const auto [continue_button, back_button] = NewContinueBack(this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(continue_button);
  buttons->addWidget(back_button);

  auto* side = new QVBoxLayout;
  auto* columns = new QHBoxLayout;
  columns->addLayout(pickers);
  columns->addLayout(legend);
  side->addLayout(columns);
  side->addStretch(1);
  side->addLayout(buttons);
  auto* body = new QHBoxLayout;
  body->addWidget(grid_, 1);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addLayout(body);

  // Any change of a picker recolours the grid at once.
  for (QSpinBox* picker : {offset_, rri_column_, sbp_column_, mbp_column_, dbp_column_, markers_column_})
    connect(picker, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  for (QCheckBox* box : {mbp_switch_, markers_switch_}) connect(box, &QCheckBox::toggled, this, [this] { Refresh(); });
  connect(ecg_format_, &QButtonGroup::idClicked, this, [this] { Refresh(); });
}

void TCSVFileDlgForm::Fill(const std::string& heading, const BeatListShape& shape, const ImporterSettings& settings,
                           bool finometer) {
  // Markers are offered only for Finometer files.
  const bool markers = finometer;
  settings_ = settings;
  shape_ = shape;
  heading_->setText(ui::FromUtf8(heading));
  // The blockers keep each setValue below from calling Refresh on a half-filled form; they are
  // released when Fill returns, after its own Refresh. Setting the format button's check state
  // does not emit idClicked, so the format group needs no blocker.
  const QSignalBlocker blockers[] = {QSignalBlocker(offset_),     QSignalBlocker(rri_column_),
                                     QSignalBlocker(sbp_column_), QSignalBlocker(mbp_column_),
                                     QSignalBlocker(dbp_column_), QSignalBlocker(markers_column_),
                                     QSignalBlocker(mbp_switch_), QSignalBlocker(markers_switch_)};
  offset_->setValue(settings.offset);
  rri_column_->setValue(settings.rri_column);
  sbp_column_->setValue(settings.sbp_column);
  mbp_column_->setValue(settings.mbp_column);
  dbp_column_->setValue(settings.dbp_column);
  markers_column_->setValue(settings.markers_column);
  mbp_switch_->setChecked(settings.mbp_from_column);
  // The box is ticked only when markers are offered and the settings ask for them.
  markers_switch_->setChecked(markers && settings.show_markers);
  markers_switch_->setVisible(markers);
  legend_[kMarkers]->setVisible(markers);
  gain_->setText(ui::FromUtf8(FormatFixed(settings.gain, 2)));
  // The stored format is clamped to 0..2 so that button() finds a button; an out-of-range value
  // picks the nearest one.
  ecg_format_->button(std::clamp(settings.ecg_format, 0, 2))->setChecked(true);

  // The lines cut as the import cuts them.
  std::string scratch;
  std::vector<std::string_view> fields;
  grid_->clearContents();
  // At most kGridRows - 1 lines, fewer when the file gave fewer preview lines.
  for (int r = 0; r < kGridRows - 1 && r < static_cast<int>(shape.preview.size()); ++r) {
    const std::string& raw = shape.preview[static_cast<size_t>(r)];
    // Only non-Finometer lines are unquoted before they are split.
    const std::string line = finometer ? raw : UnquoteCsvLine(raw);
    // A separator of 0 means a comma; the fields are shown as Cp1252 text.
    SplitDataLine(line, shape.separator ? shape.separator : ',', /*glue_clock_marks=*/true, scratch, fields);
    // Fields beyond column 32 are not shown.
    for (int c = 0; c < kGridColumns && c < static_cast<int>(fields.size()); ++c)
      grid_->setItem(r, c, new QTableWidgetItem(ui::FromCp1252(fields[static_cast<size_t>(c)])));
  }
  grid_->setItem(kGridRows - 1, 0, new QTableWidgetItem("... etc. ..."));
  Refresh();
}

void TCSVFileDlgForm::Refresh() {
  const int format = ecg_format_->checkedId();
  // Heart rate hides the msec note and all gain widgets; the other two formats keep them.
  rri_label_->setText(format == kEcgHeartRate ? "HR" : format == kEcgRunningTime ? "Running Time" : "RRI");
  rri_unit_->setVisible(format != kEcgHeartRate);
  for (QWidget* widget : std::initializer_list<QWidget*>{gain_, gain_label_, gain_note_})
    widget->setVisible(format != kEcgHeartRate);
  const bool mbp = mbp_switch_->isChecked();
  mbp_column_->setVisible(mbp);
  mbp_label_->setVisible(!mbp);
  mbp_label_->setText("will be calculated.");
  // isVisibleTo tells whether the box shows within the dialog, so the check works before the
  // dialog is on screen; the box is hidden unless the file is a Finometer file.
  const bool markers = markers_switch_->isVisibleTo(this) && markers_switch_->isChecked();
  markers_column_->setVisible(markers);

  // Rows above the offset are header in every column. Otherwise the first match wins, in the order
  // RRI, SBP, DBP, MBP, markers, so a column picked twice takes the earlier role: RRI and SBP both
  // on column 3 colour it green.
  auto role_of = [&](int row, int column) {
    if (row < offset_->value()) return kHeader;
    if (column == rri_column_->value()) return kRri;
    if (column == sbp_column_->value()) return kSbp;
    if (column == dbp_column_->value()) return kDbp;
    if (mbp && column == mbp_column_->value()) return kMbp;
    if (markers && column == markers_column_->value()) return kMarkers;
    return kOther;
  };
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      QTableWidgetItem* item = grid_->item(r, c);
      // Empty cells get an item so that every cell is coloured.
      if (!item) grid_->setItem(r, c, item = new QTableWidgetItem);
      item->setBackground(kRoleColours[role_of(r, c + 1)]);
      item->setForeground(Qt::black);
    }
  }
}

ImporterSettings TCSVFileDlgForm::Values() const {
  // Settings that the form does not show carry over from Fill.
  ImporterSettings s = settings_;
  s.offset = offset_->value();
  s.rri_column = rri_column_->value();
  s.sbp_column = sbp_column_->value();
  s.mbp_column = mbp_column_->value();
  s.dbp_column = dbp_column_->value();
  s.markers_column = markers_column_->value();
  s.mbp_from_column = mbp_switch_->isChecked();
  // While the box is hidden, show_markers keeps the value that Fill received.
  if (markers_switch_->isVisibleTo(this)) s.show_markers = markers_switch_->isChecked();
  s.ecg_format = ecg_format_->checkedId();
  // A comma is taken as the decimal point; text that does not parse keeps the previous gain.
  s.gain = ParseReal(ReplaceChar(ui::ToUtf8(gain_->text()), ',', '.')).value_or(s.gain);
  return s;
}

void TCSVFileDlgForm::accept() {
  // The gain is checked only while it is shown, which is not the case for the heart-rate format; a
  // failed check keeps the dialog open.
  if (gain_->isVisibleTo(this) && !ReadGainField(this, gain_, 0.01)) return;
  QDialog::accept();
}

}  // namespace vx::varlab
