// The system's scroll bars over a window whose content may be larger than its client area: a
// bar shows only where the content does not fit, and the offset they give is where the content
// is drawn from.
#pragma once

#include <windows.h>

namespace quorvel::win {

class ClientScroll {
 public:
  // The content's size and a line's step, in client pixels. Bars come and go to suit them.
  void SetContent(HWND window, int width, int height, int line);
  // No bars, and the content at its start: before the window takes its full size.
  void Reset(HWND window);
  // Again for the client area's new size; true when the offset moved.
  bool Refit(HWND window);

  POINT Offset() const { return offset_; }
  bool Scrolls() const { return width_ > 0 || height_ > 0; }

  // WM_VSCROLL (vertical) or WM_HSCROLL; true when the offset moved.
  bool OnScroll(HWND window, bool vertical, WPARAM wp);
  // By `lines` lines, as the wheel asks; true when the offset moved.
  bool ScrollLines(HWND window, bool vertical, int lines);

 private:
  bool ScrollTo(HWND window, bool vertical, int position);
  bool Apply(HWND window);

  int width_ = 0, height_ = 0, line_ = 1;
  POINT offset_{};
  bool applying_ = false;
};

}  // namespace quorvel::win
