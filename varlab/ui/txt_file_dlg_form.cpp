/*
 * Implements the import dialog for text tables (kText) and chart exports (kChart) as one class.
 * The kind picks the column count (32 or 16), the gain minimum, the format captions and whether an
 * MBP list exists. Fill keeps a copy of the importer settings, shows the file's first lines and
 * sets each control. Values overlays the entered values onto that copy. accept checks the offset
 * and, when shown, the gain. The ECG format buttons switch the RRI caption and hide the gain for
 * heart-rate data.
 */
#include "varlab/ui/txt_file_dlg_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/number_format.h"
#include "common/strings.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/io/beat_list_texts.h"
#include "varlab/ui/dialog_fields.h"
#include "varlab/ui/import_dialog_parts.h"

namespace vx::varlab {
namespace {

// Item i stands for column i + 1; with calculated set, a "CALCULATED" item follows at index
// columns.
QComboBox* ColumnList(QWidget* parent, const char* name, int columns, bool calculated) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  for (int i = 1; i <= columns; ++i) list->addItem(QString("Column %1").arg(i));
  if (calculated) list->addItem("CALCULATED");
  return list;
}

}  // namespace

TTXTFileDlgForm::TTXTFileDlgForm(Kind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  const bool text = kind == Kind::kText;
  setObjectName(text ? "TXTFileDlgForm" : "CHTFileDlgForm");
  setWindowTitle(text ? "TXT Files" : "Chart Files");
  max_offset_ = 1000;
  // The gain floor is 0.01 for text tables and 0.1 for chart exports; the offset limit of 1000
  // lines is the same for both.
  min_gain_ = text ? 0.01 : 0.1;
  const int columns = text ? 32 : 16;

  heading_ = NewImportHeading(this);
  preview_ = new QPlainTextEdit(this);
  preview_->setObjectName("Preview");
  preview_->setReadOnly(true);
  preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
  preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  preview_->setMinimumSize(420, 360);

  offset_ = NewNumberField(this, "Offset");
  gain_ = NewNumberField(this, "Gain");
  gain_label_ = new QLabel("RRI Gain :", this);

  QGroupBox* format_box = nullptr;
  std::tie(format_box, ecg_format_) =
      NewEcgFormatBox(this, text ? QStringList{"RR Intervals  (ms)", "Heart Rate  (bpm)", "Running Time (ms)"}
                                 : QStringList{"RRI  (ms)", "HR  (bpm)"});
  connect(ecg_format_, &QButtonGroup::idClicked, this, [this] { EcgFormatChanged(); });

  rri_label_ = new QLabel(this);
  rri_column_ = ColumnList(this, "RRIColumn", columns, false);
  sbp_column_ = ColumnList(this, "SBPColumn", columns, false);
  dbp_column_ = ColumnList(this, "DBPColumn", columns, false);
  // Only text tables get an MBP list (mbp_column_ stays null for charts); its extra CALCULATED
  // item sits at index 32.
  if (text) mbp_column_ = ColumnList(this, "MBPColumn", columns, true);

  auto* fields = new QGridLayout;
  int row = 0;
  fields->addWidget(new QLabel("Offset (lines) :", this), row, 0);
  fields->addWidget(offset_, row++, 1);
  fields->addWidget(gain_label_, row, 0);
  fields->addWidget(gain_, row++, 1);
  fields->addWidget(format_box, row++, 0, 1, 2);
  fields->addWidget(rri_label_, row++, 0, 1, 2);
  fields->addWidget(rri_column_, row++, 0, 1, 2);
  fields->addWidget(new QLabel("SBP is recorded in :", this), row++, 0, 1, 2);
  fields->addWidget(sbp_column_, row++, 0, 1, 2);
  if (mbp_column_) {
    fields->addWidget(new QLabel("MBP is recorded in :", this), row++, 0, 1, 2);
    fields->addWidget(mbp_column_, row++, 0, 1, 2);
  }
  fields->addWidget(new QLabel("DBP is recorded in :", this), row++, 0, 1, 2);
  fields->addWidget(dbp_column_, row++, 0, 1, 2);
  // The stretch row pushes the fields up and keeps Continue and Back at the bottom, in the row
  // below it.
  fields->setRowStretch(row, 1);

  const auto [continue_button, back_button] = NewContinueBack(this);
  fields->addWidget(continue_button, row + 1, 0);
  fields->addWidget(back_button, row + 1, 1);

  auto* body = new QHBoxLayout;
  body->addWidget(preview_, 1);
  body->addLayout(fields);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addLayout(body);
}

void TTXTFileDlgForm::Fill(const std::string& heading, const BeatListShape& shape, const ImporterSettings& settings) {
  settings_ = settings;
  heading_->setText(ui::FromUtf8(heading));
  QString text;
  // Preview lines are decoded as CP1252, each followed by a newline, with a closing "... etc. ..."
  // line.
  for (const auto& line : shape.preview) text += ui::FromCp1252(line) + "\n";
  text += "... etc. ...";
  preview_->setPlainText(text);
  offset_->setText(QString::number(settings.offset));
  gain_->setText(ui::FromUtf8(FormatFixed(settings.gain, 2)));
  // Clamped to the last button: a chart dialog has two buttons, so a stored format of 2 (running
  // time) shows as 1.
  const int format = std::min(settings.ecg_format, static_cast<int>(ecg_format_->buttons().size()) - 1);
  ecg_format_->button(format)->setChecked(true);
  // Columns are 1-based and clamped to the list: 0 picks index 0; 40 on a 32-column list picks
  // index 31; 33 on the text MBP list picks CALCULATED.
  auto pick = [](QComboBox* list, int column) { list->setCurrentIndex(std::clamp(column, 1, list->count()) - 1); };
  pick(rri_column_, settings.rri_column);
  pick(sbp_column_, settings.sbp_column);
  pick(dbp_column_, settings.dbp_column);
  if (mbp_column_) pick(mbp_column_, settings.mbp_column);
  // Called directly because setChecked does not emit idClicked, which fires only on user clicks.
  EcgFormatChanged();
}

void TTXTFileDlgForm::EcgFormatChanged() {
  const bool heart_rate = ecg_format_->checkedId() == kEcgHeartRate;
  if (kind_ == Kind::kText)
    rri_label_->setText(heart_rate ? "HR's are recorded in :" : "RRI's are recorded in :");
  else
    rri_label_->setText(heart_rate ? "HR is recorded in :" : "RRI is recorded in :");
  // A hidden gain is skipped by accept and left unchanged by Values only if it cannot be parsed.
  gain_->setVisible(!heart_rate);
  gain_label_->setVisible(!heart_rate);
}

ImporterSettings TTXTFileDlgForm::Values() const {
  ImporterSettings s = settings_;
  // Text that does not parse keeps the value given to Fill; a decimal comma is accepted, so "1,5"
  // becomes 1.5.
  s.offset = static_cast<int>(ParseInt(ui::ToUtf8(offset_->text())).value_or(s.offset));
  s.gain = ParseReal(ReplaceChar(ui::ToUtf8(gain_->text()), ',', '.')).value_or(s.gain);
  s.ecg_format = ecg_format_->checkedId();
  s.rri_column = rri_column_->currentIndex() + 1;
  s.sbp_column = sbp_column_->currentIndex() + 1;
  s.dbp_column = dbp_column_->currentIndex() + 1;
  if (mbp_column_) {
    s.mbp_column = mbp_column_->currentIndex() + 1;
    // Columns 1 to 32 mean a recorded MBP column; CALCULATED (index 32, so 33) sets
    // mbp_from_column to false.
    s.mbp_from_column = mbp_column_->currentIndex() + 1 <= 32;
  }
  return s;
}

void TTXTFileDlgForm::accept() {
  // Values does no checking of its own, so it should be read only after accept succeeds; the
  // offset must be a whole number from 0 to 1000.
  if (!ReadWholeField(this, offset_, {0, max_offset_}, InvalidOffsetMessage(0, max_offset_).c_str())) return;
  // isVisibleTo tests the gain's own hidden state, so the check is right even before the dialog is
  // shown.
  if (gain_->isVisibleTo(this) && !ReadGainField(this, gain_, min_gain_)) return;
  QDialog::accept();
}

}  // namespace vx::varlab
