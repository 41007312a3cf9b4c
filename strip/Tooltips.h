// One tooltip control for a window whose parts are not windows: a tool per rectangle.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "gfx/Rect.h"
#include "win/Handles.h"

namespace quorvel::win {

struct Tip {
  Rect area;  // client coordinates
  std::u16string text;
};

class Tooltips {
 public:
  explicit Tooltips(HWND owner);
  // Replaces every tool; an empty text gives no tool.
  void Set(const std::vector<Tip>& tips);
  // An inactive control shows no tip, and a tip showing goes.
  void Activate(bool active);
  bool Active() const { return active_; }
  HWND Handle() const { return tooltip_.get(); }
  int Count() const;

 private:
  HWND owner_;
  bool registered_;
  UniqueWindow tooltip_;
  UINT tools_ = 0;
  bool active_ = true;
};

}  // namespace quorvel::win
