// The slot pictures while the program runs: made again at the slot's physical size when the
// window's DPI changes, so the strip stays sharp on every display, and taken for real where a
// placeholder stood once its drive or share has come; and those taken, kept for the next start.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "core/SlotGrid.h"
#include "strip/StripView.h"
#include "win/KeptPicturesFile.h"

namespace quorvel::win {

class StripPictures {
 public:
  struct Handlers {
    std::function<void()> changed;                     // the strip's pictures and size changed
    std::function<void()> repaint;                     // only pictures came
    std::function<void(std::function<void()>)> later;  // once the current message is answered
  };
  // `keptPath`: the file of the pictures kept between runs, read and written through `files`.
  StripPictures(StripView& view, SlotGrid& grid, Handlers handlers, std::u16string keptPath,
                FilePort& files, IconPort& icons)
      : view_(view),
        grid_(grid),
        handlers_(std::move(handlers)),
        kept_(std::move(keptPath), files, icons) {}

  // Before the first registration: the pictures an earlier run kept are there to be shown.
  void LoadKept();
  // Pictures may have been taken: they are kept, a moment later.
  void Keep(HWND window) { kept_.Changed(window); }
  // At the strip's end: pictures taken and not yet kept are kept now.
  void FlushKept() { kept_.Flush(grid_); }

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
  KeptPicturesFile kept_;
};

}  // namespace quorvel::win
