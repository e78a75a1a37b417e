// The RR Interval Editor's changes to the R peaks: add, delete, and undo of
// the last edits, each redrawn at once.
#include <QAction>
#include <QMenuBar>

#include "beatforge/ui/main_form.h"

namespace vx::beatforge {

void TMainForm::BuildEditMenu() {
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("EditMenu");
  undo_action_ = edit->addAction("Undo", this, &TMainForm::UndoLastEdit);
  undo_action_->setObjectName("UndoEdit");
  undo_action_->setShortcut(QKeySequence::Undo);
  undo_action_->setEnabled(false);
}

void TMainForm::UpdateEditActions() {
  if (undo_action_) undo_action_->setEnabled(mode_ == MainMode::kRrEditing && edit_history_.CanUndo());
}

bool TMainForm::AddPeakAt(double seconds) {
  if (mode_ != MainMode::kRrEditing || !edit_history_.Add(rr_list_, seconds)) return false;
  RefreshBeatViews();
  UpdateEditActions();
  return true;
}

bool TMainForm::DeletePeakNear(double seconds, ShownRange shown) {
  if (mode_ != MainMode::kRrEditing || !edit_history_.Delete(rr_list_, seconds, shown)) return false;
  RefreshBeatViews();
  UpdateEditActions();
  return true;
}

bool TMainForm::UndoLastEdit() {
  // After "Det. " the beat list is made; its R peaks stay as they were.
  if (mode_ != MainMode::kRrEditing || !edit_history_.Undo(rr_list_)) return false;
  RefreshBeatViews();
  UpdateEditActions();
  return true;
}

}  // namespace vx::beatforge
