// The slot pictures while the program runs: made again at the slot's physical size when the
// window's DPI changes, so the strip stays sharp on every display, and taken for real where a
// placeholder stood once its drive or share has come.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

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

  // Geometry, font and the size pictures are taken at, for `dpi`.
  void ApplyDpi(int dpi);
  // Placeholders whose drive or share is there now take their pictures.
  void TakeArrived();
  // WM_DPICHANGED and WM_DEVICECHANGE of the strip `window`.
  std::optional<LRESULT> HandleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp);

 private:
  StripView& view_;
  SlotGrid& grid_;
  Handlers handlers_;
};

}  // namespace quorvel::win
