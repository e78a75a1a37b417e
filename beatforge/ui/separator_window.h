#pragma once
// "File Separator Settings": the first window of a multichannel binary file.
// It shows the file, its length and channel count, where the split writes
// each channel (the channel marked "ECG>" by the layout), and takes the ECG
// and BP channels.
#include <QDialog>
#include <filesystem>

#include "beatforge/import/import_options.h"
#include "beatforge/import/recording.h"

class QLabel;
class QSpinBox;

namespace vx::beatforge {

class SeparatorWindow : public QDialog {
  Q_OBJECT

 public:
  SeparatorWindow(const Recording& recording, const ImportOptions& options, int marked_channel,
                  QWidget* parent = nullptr);
  ImportOptions Options() const;

 private:
  ImportOptions options_;
  QSpinBox* ecg_channel_ = nullptr;
  QSpinBox* bp_channel_ = nullptr;
};

}  // namespace vx::beatforge
