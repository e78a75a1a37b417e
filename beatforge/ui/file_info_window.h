#pragma once
// A File Info window: the rows a reader gives, label and values, in a grid.
#include <QDialog>
#include <vector>

#include "beatforge/import/recording.h"

namespace vx::beatforge {

class FileInfoWindow : public QDialog {
  Q_OBJECT

 public:
  FileInfoWindow(const QString& caption, const std::vector<FileInfoRow>& rows, QWidget* parent = nullptr);
};

}  // namespace vx::beatforge
