#pragma once
// One application and one VarLab main window on the offscreen platform, at a
// usual desktop size rather than the platform's whole screen, opened on a beat
// record that the caller writes into a program folder of the window's own.
#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>

#include "varlab/store/beat_series_store.h"
#include "varlab/ui/main_form.h"

namespace vx::bench {

class VarLabBenchWindow {
 public:
  using RecordWriter = std::function<void(const std::filesystem::path& record)>;

  VarLabBenchWindow(const char* program_name, const RecordWriter& write_record);
  ~VarLabBenchWindow();
  VarLabBenchWindow(const VarLabBenchWindow&) = delete;
  VarLabBenchWindow& operator=(const VarLabBenchWindow&) = delete;

  varlab::TMainForm& Form() { return *form_; }
  varlab::BeatSeriesStore& Store() { return *store_; }

 private:
  QTemporaryDir folder_;
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<varlab::BeatSeriesStore> store_;
  std::unique_ptr<varlab::TMainForm> form_;
};

}  // namespace vx::bench
