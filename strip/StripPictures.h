// The slot pictures while the program runs: made again at the slot's physical size when the
// window's DPI changes, so the strip stays sharp on every display, and taken for real where a
// placeholder stood once its drive or share has come.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "core/SlotGrid.h"
#include "strip/StripView.h"

namespace quorvel::win {

class StripPictures {
 public:
  struct Handlers {
    std::function<void()> changed;                     // the strip's pictures and size changed
    std::function<void()> repaint;                     // only pictures came
    std::function<void(std::function<void()>)> later;  // once the current message is answered
  };
  StripPictures(StripView& view, SlotGrid& grid, Handlers handlers)
      : view_(view), grid_(grid), handlers_(std::move(handlers)) {}
  ~StripPictures();
  StripPictures(const StripPictures&) = delete;
  StripPictures& operator=(const StripPictures&) = delete;

  // Geometry, font and the size pictures are taken at, for `dpi`.
  void ApplyDpi(int dpi);
  // Placeholders whose drive or share is there now, and whose file can be read, take their
  // pictures. Once KeepTrying has named the window, the drives are asked on a thread of their
  // own (a share that does not answer never holds the strip), the pictures taken when the
  // answers are in.
  void TakeArrived();
  // From now on, placeholders are tried again every kRetryMs on `window`'s timer, quietly: a
  // program held by its updater at start shows its picture once the update is done.
  void KeepTrying(HWND window) {
    window_ = window;
    SetTimer(window, kRetryTimer, kRetryMs, nullptr);
  }
  static constexpr UINT kRetryMs = 5000;
  // WM_DPICHANGED, WM_DEVICECHANGE and the retries' timer of the strip `window`.
  std::optional<LRESULT> HandleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp);

 private:
  static constexpr UINT_PTR kRetryTimer = 0x5A80;
  static constexpr UINT kDrivesAnswered = WM_APP + 0x5A9;
  void TakeAnswered();

  StripView& view_;
  SlotGrid& grid_;
  Handlers handlers_;
  HWND window_ = nullptr;
  std::thread asking_;                // asks the drives of the placeholders' paths
  std::set<std::u16string> present_;  // its answers, read once it has been joined
};

}  // namespace quorvel::win
