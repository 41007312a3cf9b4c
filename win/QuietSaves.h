// Saves the user did not ask for: one a moment after a change, so that a crash or a kill loses
// nothing older than a second, one write for a burst of changes, and after a failure another
// try a little later. Nothing is shown.
#pragma once

#include <windows.h>

#include <functional>

namespace quorvel::win {

class QuietSaves {
 public:
  static constexpr UINT kDelayMs = 500, kRetryMs = 2000;

  // `save` writes what changed; false when a write was tried and failed.
  explicit QuietSaves(std::function<bool()> save) : save_(std::move(save)) {}
  // The window whose timer carries the saves; nothing is saved before it is set.
  void Attach(HWND window) { window_ = window; }

  // A change was made: a save comes within kDelayMs, unless one is on its way already.
  void Soon() { Arm(kDelayMs); }
  // The window's WM_TIMER; false for a timer that is not ours.
  bool OnTimer(WPARAM id);

 private:
  static constexpr UINT_PTR kTimer = 0x5A7E;
  void Arm(UINT ms);

  std::function<bool()> save_;
  HWND window_ = nullptr;
  bool due_ = false;
};

}  // namespace quorvel::win
