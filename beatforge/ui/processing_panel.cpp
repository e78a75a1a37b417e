/*
 * Runs a job on a worker thread while a nested event loop on the window thread polls every 20 ms
 * for its end. The poll calls `on_tick` and, after 400 ms, shows the modal "Processing Data ..."
 * panel. Cancel only hides the panel and marks the run; the loop still waits for the work to end,
 * joins the thread, and then reports cancelled. An exception from the work is caught on the worker
 * and thrown again on the window thread after the join, unless the run was cancelled.
 */
#include "beatforge/ui/processing_panel.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <exception>
#include <thread>

namespace vx::beatforge {
namespace {

constexpr int kShowAfterMs = 400;

}  // namespace

ProcessingOutcome RunProcessing(QWidget* parent, const std::function<void()>& work,
                                const std::function<void()>& on_tick, PanelShown panel_shown) {
  // Set by the worker and read by the poll timer on the window thread, hence atomic.
  std::atomic<bool> finished = false;
  // Written only by the worker and read only after join(), which orders the two accesses.
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    finished = true;
  });

  QDialog panel(parent);
  panel.setObjectName("ProcessingPanel");
  panel.setWindowTitle("Processing Data ...");
  panel.setWindowFlag(Qt::WindowCloseButtonHint, false);
  panel.setModal(true);
  auto* layout = new QVBoxLayout(&panel);
  layout->addWidget(new QLabel("Processing Data ...", &panel));
  auto* bar = new QProgressBar(&panel);
  // A range of 0..0 makes the bar run without showing a percentage.
  bar->setRange(0, 0);
  bar->setMinimumWidth(320);
  layout->addWidget(bar);
  auto* cancel = new QPushButton("Cancel", &panel);
  cancel->setObjectName("CancelButton");
  layout->addWidget(cancel, 0, Qt::AlignCenter);
  bool cancelled = false;
  // Cancel doesn't stop the work; it hides the panel and records the choice for the return value.
  QObject::connect(cancel, &QPushButton::clicked, &panel, [&] {
    cancelled = true;
    panel.hide();
  });

  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (finished) {
      loop.quit();
      return;
    }
    if (on_tick) on_tick();
    // With kAfterAMoment the panel shows at the first poll after 400 ms, e.g. at about 420 ms, and
    // not again once it has been cancelled.
    if (panel_shown == PanelShown::kAfterAMoment && !cancelled && !panel.isVisible() && clock.elapsed() > kShowAfterMs)
      panel.show();
  });
  poll.start(20);
  loop.exec();
  // Joining after the loop ends means the lambda's captured locals outlive the worker.
  worker.join();
  panel.hide();
  // A cancelled run reports kCancelled even when the work threw, so its exception is dropped.
  if (cancelled) return ProcessingOutcome::kCancelled;
  if (failure) std::rethrow_exception(failure);
  return ProcessingOutcome::kDone;
}

}  // namespace vx::beatforge
