// The slot pictures while the program runs: made again at the slot's physical size when the
// window's DPI changes, so the strip stays sharp on every display, and taken for real where a
// placeholder stood once its drive or share has come; and those taken, kept for the next start.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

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
  ~StripPictures();
  StripPictures(const StripPictures&) = delete;
  StripPictures& operator=(const StripPictures&) = delete;

  // Before the first registration: the pictures an earlier run kept are there to be shown.
  void LoadKept();
  // Pictures may have been taken: they are kept, a moment later.
  void Keep(HWND window) { kept_.Changed(window); }
  // At the strip's end: pictures taken and not yet kept are kept now.
  void FlushKept() { kept_.Flush(grid_); }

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
  KeptPicturesFile kept_;
  HWND window_ = nullptr;
  std::thread asking_;                // asks the drives of the placeholders' paths
  std::set<std::u16string> present_;  // its answers, read once it has been joined
};

}  // namespace quorvel::win
