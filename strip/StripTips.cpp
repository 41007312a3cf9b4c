#include "strip/StripTips.h"

namespace quorvel::win {

void StripTips::Watch(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_MOUSEMOVE || tooltips_)
    return;
  tooltips_ = std::make_unique<Tooltips>(window);
  Renew();
  tooltips_->Activate(active_);
  tooltips_->Relay(msg, wp, lp);
}

void StripTips::Renew() {
  if (tooltips_)
    tooltips_->Set(view_.Tips(grid_));
}

void StripTips::Activate(bool active) {
  active_ = active;
  if (tooltips_)
    tooltips_->Activate(active);
}

}  // namespace quorvel::win
