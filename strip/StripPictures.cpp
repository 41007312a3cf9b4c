#include "strip/StripPictures.h"

#include <dbt.h>

#include "gfx/Dpi.h"

namespace quorvel::win {

void StripPictures::ApplyDpi(int dpi) {
  view_.ApplyDpi(dpi);
  grid_.SetIconSize(view_.Geometry().SlotPixels());
}

StripPictures::~StripPictures() {
  if (asking_.joinable())
    asking_.join();
}

void StripPictures::LoadKept() {
  kept_.Load();
  grid_.SetKeptPictures(&kept_.Pictures());
}

void StripPictures::TakeArrived() {
  if (!window_) {
    if (grid_.RetakePlaceholders())
      handlers_.repaint();
    return;
  }
  if (asking_.joinable())
    return;  // the answers on their way serve this ask too
  std::vector<std::u16string> paths = grid_.PlaceholderPaths();
  if (paths.empty())
    return;
  asking_ = std::thread([this, paths = std::move(paths), window = window_] {
    present_ = grid_.PresentAmong(paths);
    PostMessageW(window, kDrivesAnswered, 0, 0);
  });
}

void StripPictures::TakeAnswered() {
  if (!asking_.joinable())
    return;
  asking_.join();
  if (grid_.RetakePlaceholders(present_))
    handlers_.repaint();
}

std::optional<LRESULT> StripPictures::HandleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DPICHANGED) {
    ApplyDpi(ClampDpi(HIWORD(wp)));
    grid_.RetakePictures();
    const RECT& suggested = *reinterpret_cast<const RECT*>(lp);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, view_.Geometry().Width(),
                 view_.Geometry().Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    handlers_.changed();
    return 0;
  }
  if (msg == kDrivesAnswered) {
    TakeAnswered();
    return 0;
  }
  if (msg == WM_TIMER && wp == kRetryTimer) {
    TakeArrived();
    return 0;
  }
  if (msg == WM_TIMER && kept_.OnTimer(window, wp, grid_))
    return 0;
  if (msg == WM_DEVICECHANGE) {
    // Answered at once, as the system waits; a share may take a moment to look at.
    if (wp == DBT_DEVICEARRIVAL || wp == DBT_DEVNODES_CHANGED)
      handlers_.later([this] { TakeArrived(); });
    return TRUE;
  }
  return std::nullopt;
}

}  // namespace quorvel::win
