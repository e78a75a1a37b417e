/*
 * Builds the speed bar shared by the analysis forms: the form's own commands, a DARE button, one
 * jump button per analysis kind and, when asked, BP channel buttons. Buttons report through
 * signals: dareRequested, jumpRequested with the chosen kind, and channelChosen with the channel
 * number. The form's own kind shows as a pressed button that does nothing. The other kinds are
 * enabled as AnalysisOffered says at construction. Channel buttons form an action group and carry
 * their channel number as data, which ShowChannel and ShownChannel read.
 */
#include "varlab/ui/forms/jump_speed_bar.h"

#include <QAction>
#include <QActionGroup>

#include "common/ui/svg_icon.h"
#include "varlab/ui/forms/analysis_forms.h"
#include "varlab/ui/icons/speed_button_icons.h"

namespace vx::varlab {
namespace {

struct JumpButtonSpec {
  AnalysisKind kind;
  const char* name;
  const char* caption;
};
constexpr JumpButtonSpec kJumpButtons[] = {
    {AnalysisKind::kStatistics, "sbStatistics", "Stat"},
    {AnalysisKind::kSegmentedStatistics, "sbEBars", "Segm"},
    {AnalysisKind::kTrend, "SbTrend", "Trend"},
    {AnalysisKind::kHistogram, "sbhistogram", "Hist"},
    {AnalysisKind::kPoincare, "sbScat", "Poinc"},
    {AnalysisKind::kAutoregressive, "SbAR", "AR"},
    {AnalysisKind::kFft, "sbFFT", "FFT"},
};

struct ChannelButtonSpec {
  int channel;
  const char* name;
  const char* caption;
  const char* hint;
};
constexpr ChannelButtonSpec kChannelButtons[] = {
    {1, "sbS", "SP", "Systolic Blood Pressure"},   {2, "sbM", "MP", "Mean Blood Pressure"},
    {3, "sbD", "DP", "Diastolic Blood Pressure"},  {4, "sbPP", "PP", "Pulse Pressure"},
    {0, "sbAll", "All", "Show ALL BP Histograms"},
};

}  // namespace

// A kind not in kJumpButtons gives an empty name.
const char* JumpButtonName(AnalysisKind kind) {
  for (const auto& entry : kJumpButtons)
    if (entry.kind == kind) return entry.name;
  return "";
}

JumpSpeedBar::JumpSpeedBar(AnalysisKind own_kind, const std::vector<QAction*>& commands, ChannelButtons channels,
                           QWidget* parent)
    : QToolBar(parent) {
  ui::ShowIconsWithCaptions(this);
  setObjectName("SpeedBar");
  setMovable(false);
  for (QAction* command : commands) {
    // Reparenting puts each command under the toolbar, so it is deleted with the bar.
    command->setParent(this);
    command->setIcon(SpeedButtonIcon(command->objectName()));
    addAction(command);
  }
  addSeparator();

  QAction* dare = addAction("DARE");
  dare->setObjectName("sbTD");
  dare->setIcon(SpeedButtonIcon("sbTD"));
  dare->setToolTip("DARE Screen");
  connect(dare, &QAction::triggered, this, &JumpSpeedBar::dareRequested);

  for (const auto& entry : kJumpButtons) {
    QAction* button = addAction(entry.caption);
    button->setObjectName(entry.name);
    button->setIcon(SpeedButtonIcon(entry.name));
    button->setToolTip(AnalysisHintWithState(entry.kind));
    jump_buttons_.emplace_back(entry.kind, button);
    if (entry.kind == own_kind) {
      // The form's own kind: shown pressed, without an action.
      button->setCheckable(true);
      button->setChecked(true);
      // Triggering a checkable action toggles it, so it is checked again at once and stays
      // pressed.
      connect(button, &QAction::triggered, button, [button] { button->setChecked(true); });
      continue;
    }
    button->setEnabled(AnalysisOffered(entry.kind));
    connect(button, &QAction::triggered, this, [this, kind = entry.kind] { emit jumpRequested(kind); });
  }

  if (channels == ChannelButtons::kNone) return;
  addSeparator();
  channel_group_ = new QActionGroup(this);
  for (const auto& entry : kChannelButtons) {
    // All (channel 0) is added only for kFourAndAll.
    if (entry.channel == 0 && channels != ChannelButtons::kFourAndAll) continue;
    QAction* button = addAction(entry.caption);
    button->setObjectName(entry.name);
    button->setToolTip(entry.hint);
    button->setCheckable(true);
    button->setData(entry.channel);
    // QActionGroup is exclusive by default, so pressing one channel button releases the others.
    channel_group_->addAction(button);
    connect(button, &QAction::triggered, this, [this, channel = entry.channel] { emit channelChosen(channel); });
  }
}

QAction* JumpSpeedBar::JumpButton(AnalysisKind kind) const {
  for (const auto& [button_kind, button] : jump_buttons_)
    if (button_kind == kind) return button;
  return nullptr;
}

void JumpSpeedBar::ShowChannel(int channel) {
  if (!channel_group_) return;
  // ShowChannel(0) presses All and releases every other channel button.
  for (QAction* button : channel_group_->actions()) button->setChecked(button->data().toInt() == channel);
}

int JumpSpeedBar::ShownChannel() const {
  // The result is -1 when there is no group or no button is checked.
  if (!channel_group_ || !channel_group_->checkedAction()) return -1;
  return channel_group_->checkedAction()->data().toInt();
}

}  // namespace vx::varlab
