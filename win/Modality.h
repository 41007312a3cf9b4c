// The program's open dialogs and menu, one at a time: while one is open no other command
// starts, and a close asked for meanwhile is carried out once the last has closed.
#pragma once

#include <windows.h>

#include <functional>

namespace quorvel::win {

class Modality {
 public:
  // Marks a dialog or the menu as open for its lifetime.
  class Scope {
   public:
    explicit Scope(Modality& modality) : modality_(modality) { modality_.Enter(); }
    ~Scope() { modality_.Leave(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Modality& modality_;
  };

  bool Busy() const { return depth_ > 0; }
  // Told when the first dialog opens (true) and when the last has closed (false).
  void OnBusyChanged(std::function<void(bool busy)> told) { onBusyChanged_ = std::move(told); }
  // Sends `window` a WM_CLOSE once the last open dialog has closed.
  void HoldClose(HWND window) { closeTo_ = window; }
  // Brings the open message box to the front, so that a press on the icon finds it.
  static void BringToFront();

 private:
  void Enter();
  void Leave();

  int depth_ = 0;
  HWND closeTo_ = nullptr;
  std::function<void(bool)> onBusyChanged_;
};

}  // namespace quorvel::win
