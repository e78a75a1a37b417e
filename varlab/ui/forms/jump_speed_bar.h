#pragma once
// The speed bar of an analysis form: the form's file commands, "DARE Screen",
// one jump button per analysis and, on forms with a pressure chart, the BP
// channel buttons. The bar only reports what was pressed; the form runs the
// guards and the main window's openers.
#include <QToolBar>
#include <vector>

#include "varlab/settings/analysis_opening.h"

class QAction;
class QActionGroup;

namespace vx::varlab {

enum class ChannelButtons { kNone, kFour, kFourAndAll };

class JumpSpeedBar : public QToolBar {
  Q_OBJECT

 public:
  // `commands` go first (Exit, Save As, Print, Preview, Open as the form has them).
  JumpSpeedBar(AnalysisKind own_kind, const std::vector<QAction*>& commands, ChannelButtons channels,
               QWidget* parent = nullptr);

  QAction* JumpButton(AnalysisKind kind) const;
  // BPChannel 1..4; 0 for "All" (sbAll).
  void ShowChannel(int channel);
  int ShownChannel() const;

 signals:
  void dareRequested();
  void jumpRequested(vx::varlab::AnalysisKind kind);
  void channelChosen(int channel);

 private:
  std::vector<std::pair<AnalysisKind, QAction*>> jump_buttons_;
  QActionGroup* channel_group_ = nullptr;
};

// The object names of the jump buttons ("sbStatistics", "sbEBars", ...).
const char* JumpButtonName(AnalysisKind kind);

}  // namespace vx::varlab
