// One tooltip control for a window whose parts are not windows: a tool per rectangle.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "gfx/Rect.h"

namespace quorvel::win {

struct Tip {
  Rect area;  // client coordinates
  std::u16string text;
};

// The control is owned by `owner`, so the system destroys it with the owner; this object then
// learns that it is gone and never destroys it a second time. Destroyed first, it destroys the
// control itself.
class Tooltips {
 public:
  explicit Tooltips(HWND owner);
  ~Tooltips();
  Tooltips(const Tooltips&) = delete;
  Tooltips& operator=(const Tooltips&) = delete;

  // Replaces every tool; an empty text gives no tool.
  void Set(const std::vector<Tip>& tips);
  // A mouse message of the owner that came before the control could watch for it itself.
  void Relay(UINT msg, WPARAM wp, LPARAM lp);
  // An inactive control shows no tip, and a tip showing goes.
  void Activate(bool active);
  bool Active() const { return active_; }
  // Null once the control is gone.
  HWND Handle() const { return tooltip_; }
  int Count() const;

 private:
  static LRESULT CALLBACK Watch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                DWORD_PTR self) noexcept;

  HWND owner_;
  HWND tooltip_ = nullptr;
  UINT tools_ = 0;
  bool active_ = true;
};

}  // namespace quorvel::win
