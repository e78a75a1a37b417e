/*
 * Builds the "File Separator Settings" window from the recording's file-info rows, which appear as
 * read-only source-file fields or channel lines, and adds ECG and BP channel spin boxes. Options()
 * returns the options it was given, with only the two chosen channels replaced.
 */
#include "beatforge/ui/separator_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "beatforge/ui/window_buttons.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {

SeparatorWindow::SeparatorWindow(const Recording& recording, const ImportOptions& options, int marked_channel,
                                 QWidget* parent)
    : QDialog(parent), options_(options) {
  setObjectName("SeparatorWindow");
  setWindowTitle("File Separator Settings");
  // At least one channel, so the spin box ranges below stay valid when the summary reports none.
  const int channels = std::max(1, recording.Summary().channel_count);
  auto* layout = new QVBoxLayout(this);
  auto* file_box = new QGroupBox("Source file", this);
  auto* file_form = new QFormLayout(file_box);
  auto* channel_box = new QGroupBox("Channel files", this);
  auto* channel_layout = new QVBoxLayout(channel_box);
  int channel = 0;
  for (const FileInfoRow& row : recording.FileInfo(options)) {
    const QString value = row.values.empty() ? QString() : ui::FromUtf8(row.values.front());
    // Rows whose label starts with "Channel " become channel lines; any other row is a source-file
    // field.
    if (!row.label.starts_with("Channel ")) {
      // Read-only fields: a long path scrolls instead of being cut.
      auto* field = new QLineEdit(value, file_box);
      field->setReadOnly(true);
      field->setFrame(false);
      field->setCursorPosition(0);
      // Sizes the field to its text plus 16 pixels of margin, capped at 640 pixels; longer text
      // scrolls.
      field->setMinimumWidth(std::min(640, field->fontMetrics().horizontalAdvance(value) + 16));
      file_form->addRow(ui::FromCp1252(row.label) + ":", field);
      continue;
    }
    // A channel without a folder of its own goes to the run's work folder.
    const QString target = value.contains('/') ? value : "(work folder)/" + value;
    // `channel` counts channel rows from 0, so `marked_channel` is 0-based, while the object names
    // and spin boxes count from 1.
    const bool marked = channel == marked_channel;
    auto* line = new QLabel((marked ? "ECG>  " : "      ") + ui::FromCp1252(row.label) + target, channel_box);
    line->setObjectName(QString("ChannelLine%1").arg(channel + 1));
    if (marked) line->setStyleSheet("color: red; font-weight: bold;");
    channel_layout->addWidget(line);
    ++channel;
  }
  layout->addWidget(file_box);
  layout->addWidget(channel_box);
  auto* choice = new QFormLayout;
  choice->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  ecg_channel_ = new QSpinBox(this);
  ecg_channel_->setObjectName("EcgChannel");
  ecg_channel_->setRange(1, channels);
  // Wrapping lets stepping past the last channel return to channel 1.
  ecg_channel_->setWrapping(true);
  // A stored channel outside 1..channels is clamped, e.g. 5 with three channels shows 3.
  ecg_channel_->setValue(std::clamp(options.ecg_channel, 1, channels));
  bp_channel_ = new QSpinBox(this);
  bp_channel_->setObjectName("BpChannel");
  bp_channel_->setRange(1, channels);
  bp_channel_->setWrapping(true);
  bp_channel_->setValue(std::clamp(options.bp_channel, 1, channels));
  choice->addRow("ECG is recorded in channel:", ecg_channel_);
  choice->addRow("BP is recorded in channel:", bp_channel_);
  layout->addLayout(choice);
  AddBackContinue(this, layout);
  // Room for a full path of usual length.
  setMinimumWidth(760);
}

ImportOptions SeparatorWindow::Options() const {
  ImportOptions o = options_;
  o.ecg_channel = ecg_channel_->value();
  o.bp_channel = bp_channel_->value();
  return o;
}

}  // namespace vx::beatforge
