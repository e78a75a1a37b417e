#pragma once
// Long work off the window thread: the work runs on a worker thread while the
// "Processing Data ..." panel shows a running bar and a Cancel button, and the
// windows stay responsive. A cancelled run is waited for and then reported as
// cancelled, so its output can be thrown away whole.
#include <functional>

class QWidget;

namespace vx::beatforge {

enum class ProcessingOutcome { kDone, kCancelled };

// kNever: the window shows the progress itself (a live chart).
enum class PanelShown { kAfterAMoment, kNever };

// Runs `work`; an exception it throws is thrown again here. The panel shows
// only when the work lasts longer than a moment. `on_tick`, when given, runs
// on the window thread every few milliseconds while the work runs.
ProcessingOutcome RunProcessing(QWidget* parent, const std::function<void()>& work,
                                const std::function<void()>& on_tick = {},
                                PanelShown panel_shown = PanelShown::kAfterAMoment);

}  // namespace vx::beatforge
