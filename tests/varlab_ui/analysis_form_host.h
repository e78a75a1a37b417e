#pragma once
// A stand-in for the main window in the analysis form tests: the store, the
// settings of a fresh program folder, the Preferences dialog, a client area
// that holds one form at a time, and counters of the main window's commands
// that the forms call. Also a small form on the shared frame with two charts,
// for the kinds whose analyses are not built yet.
#include <QMainWindow>
#include <QPrinter>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "common/ui/chart_widget.h"
#include "varlab/ui/forms/analysis_form.h"
#include "varlab/ui/forms/analysis_forms.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/preferences/preferences_dialog.h"

namespace vx::varlab {

class FormHost : public QMainWindow, public AnalysisHost {
 public:
  FormHost(BeatSeriesStore& store, const std::filesystem::path& program_dir)
      : store_(store), program_dir_(program_dir) {
    settings_.LoadAtStart(program_dir_, nullptr);
    preferences_ = new TDesktopForm(settings_, this);
    stack_ = new QStackedWidget(this);
    charts_ = new QWidget(stack_);
    stack_->addWidget(charts_);
    setCentralWidget(stack_);
    setWindowTitle("Host");
  }

  BeatSeriesStore& Store() override { return store_; }
  VarLabSettings& AppSettings() override { return settings_; }
  TDesktopForm& PreferencesDialog() override { return *preferences_; }
  const EditionRow& Edition() const override { return EditionFor(kEdition); }
  std::filesystem::path ProgramFolder() const override { return program_dir_; }
  QString VersionText() const override { return "Ver. 0.1.0"; }
  QPrinter& ReportPrinter() override { return printer_; }

  bool OpenAnalysis(AnalysisKind kind) override {
    const AnalysisFormCreator create = AnalysisFormFor(kind);
    if (!create) return false;
    Release();
    QWidget* form = create(*this, stack_);
    stack_->addWidget(form);
    stack_->setCurrentWidget(form);
    setWindowTitle("Analysis");
    return true;
  }
  void Timedomainplot1Click() override {
    Release();
    stack_->setCurrentWidget(charts_);
    setWindowTitle("Host - " + QString::fromStdString(store_.DataFileTitle));
    ++returns;
  }
  void FileOpen() override { ++file_opens; }
  void ExitClick() override { ++exits; }
  void AboutClick() override {}
  void RepaintMainCharts() override { ++repaints; }

  // The one open form, after the released ones are gone.
  AnalysisForm* OpenForm() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto forms = findChildren<AnalysisForm*>();
    return forms.size() == 1 ? forms.front() : nullptr;
  }
  int FormCount() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(findChildren<AnalysisForm*>().size());
  }
  QWidget* Current() const { return stack_->currentWidget(); }
  QWidget* ChartsPage() const { return charts_; }

  int returns = 0, file_opens = 0, exits = 0, repaints = 0;

 private:
  void Release() {
    for (int i = stack_->count() - 1; i >= 0; --i) {
      QWidget* page = stack_->widget(i);
      if (page == charts_) continue;
      stack_->removeWidget(page);
      page->deleteLater();
    }
  }

  BeatSeriesStore& store_;
  std::filesystem::path program_dir_;
  VarLabSettings settings_;
  TDesktopForm* preferences_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* charts_ = nullptr;
  QPrinter printer_;
};

// A form on the frame with an RRI chart above a BP chart and the channel buttons.
class StandInForm : public AnalysisForm {
 public:
  StandInForm(AnalysisHost& host, AnalysisKind kind, QWidget* parent)
      : AnalysisForm(host, {kind, "Stand-in", 5, ChannelButtons::kFour, false, true}, parent) {
    upper_ = new ui::ChartWidget(Client());
    upper_->setObjectName("UpperChart");
    upper_->AddFastLine("RRI", Qt::blue);
    lower_ = new ui::ChartWidget(Client());
    lower_->setObjectName("LowerChart");
    lower_->AddFastLine("SBP", Qt::red);
    const float values[] = {800, 820, 810, 790};
    upper_->SetSeriesValues(0, values, 1, 1);
    lower_->SetSeriesValues(0, values, 1, 1);
    upper_->setGeometry(0, 0, 600, 250);
    lower_->setGeometry(0, 249, 600, 250);
    Opcija();
  }
  ui::ChartWidget* UpperChart() const override { return upper_; }
  ui::ChartWidget* LowerChart() const override { return lower_; }
  int channel_changes = 0;

 protected:
  void ApplyAppearance(const SettingsRow&) override {}
  ui::ReportPage BuildReport() override { return {}; }
  void ChannelChanged() override { ++channel_changes; }

 private:
  ui::ChartWidget* upper_ = nullptr;
  ui::ChartWidget* lower_ = nullptr;
};

// Offers a stand-in form for `kind` until the end of the scope.
class StandInOffered {
 public:
  explicit StandInOffered(AnalysisKind kind) : kind_(kind), previous_(AnalysisFormFor(kind)) {
    SetAnalysisFormFor(
        kind, [kind](AnalysisHost& host, QWidget* parent) -> QWidget* { return new StandInForm(host, kind, parent); });
  }
  // The kind's own form (or none) comes back.
  ~StandInOffered() { SetAnalysisFormFor(kind_, previous_); }
  StandInOffered(const StandInOffered&) = delete;
  StandInOffered& operator=(const StandInOffered&) = delete;

 private:
  AnalysisKind kind_;
  AnalysisFormCreator previous_;
};

// Takes a kind's form away for the scope: the frame shows the kind as not built.
class NotOffered {
 public:
  explicit NotOffered(AnalysisKind kind) : kind_(kind), previous_(AnalysisFormFor(kind)) {
    SetAnalysisFormFor(kind, nullptr);
  }
  ~NotOffered() { SetAnalysisFormFor(kind_, previous_); }
  NotOffered(const NotOffered&) = delete;
  NotOffered& operator=(const NotOffered&) = delete;

 private:
  AnalysisKind kind_;
  AnalysisFormCreator previous_;
};

}  // namespace vx::varlab
