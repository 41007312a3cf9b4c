// The strip's tooltips: each header's hint and each filled slot's path of the visible tab. The
// control is made at the mouse's first move over the strip: its library takes more memory than
// the rest of the program, and on many starts the mouse never comes.
#pragma once

#include <windows.h>

#include <memory>

#include "core/SlotGrid.h"
#include "strip/StripView.h"
#include "strip/Tooltips.h"

namespace quorvel::win {

class StripTips {
 public:
  StripTips(const StripView& view, const SlotGrid& grid) : view_(view), grid_(grid) {}

  // Looks at every message of the strip `window`; answers none. The first mouse move makes the
  // control, and is handed to it.
  void Watch(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  // The visible tab or what it holds changed.
  void Renew();
  // Off while a question or the menu is open: no tip stands over it.
  void Activate(bool active);
  // Null until the mouse has come.
  const Tooltips* Control() const { return tooltips_.get(); }

 private:
  const StripView& view_;
  const SlotGrid& grid_;
  bool active_ = true;
  std::unique_ptr<Tooltips> tooltips_;
};

}  // namespace quorvel::win
