#include "win/QuietSaves.h"

namespace quorvel::win {

void QuietSaves::Arm(UINT ms) {
  if (!due_ && window_)
    due_ = SetTimer(window_, kTimer, ms, nullptr) != 0;
}

bool QuietSaves::OnTimer(WPARAM id) {
  if (id != kTimer)
    return false;
  KillTimer(window_, kTimer);
  due_ = false;
  if (!save_())
    Arm(kRetryMs);
  return true;
}

}  // namespace quorvel::win
