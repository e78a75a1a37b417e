#include "varlab/settings/common_settings.h"

namespace vx::varlab {

void CommonSettings::AssignFromFile(const SettingsRow& row) {
  row_ = row;
  row_[kCommonClearedOnRead] = 0;
}

int CommonSettings::BPChannel() const {
  const int32_t channel = row_[kCommonBPChannel];
  return channel >= kFirstBPChannel && channel <= kLastBPChannel ? channel : kFirstBPChannel;
}

}  // namespace vx::varlab
