#include "win/Modality.h"

#include <cwchar>

namespace quorvel::win {

void Modality::Enter() {
  if (depth_++ == 0 && onBusyChanged_)
    onBusyChanged_(true);
}

void Modality::Leave() {
  if (--depth_ != 0)
    return;
  if (onBusyChanged_)
    onBusyChanged_(false);
  if (closeTo_) {
    PostMessageW(closeTo_, WM_CLOSE, 0, 0);
    closeTo_ = nullptr;
  }
}

void Modality::BringToFront() {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(w, name, 16);
        if (IsWindowVisible(w) && wcscmp(name, L"#32770") == 0) {
          SetForegroundWindow(w);
          return FALSE;
        }
        return TRUE;
      },
      0);
}

}  // namespace quorvel::win
