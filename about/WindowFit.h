// Where a window of a fixed size goes on a display: wholly within the display's work area, so
// that its title bar and close button can always be reached. A window larger than the work area
// is cut to it, and its content scrolls; a scroll bar takes room of its own.
#pragma once

#include "gfx/Rect.h"

namespace quorvel {

struct WindowFit {
  Rect window;
  bool scrollsX = false, scrollsY = false;
  constexpr bool operator==(const WindowFit& o) const {
    return window.Left == o.window.Left && window.Top == o.window.Top &&
           window.Right == o.window.Right && window.Bottom == o.window.Bottom &&
           scrollsX == o.scrollsX && scrollsY == o.scrollsY;
  }
};

// `window` in screen pixels, frame included; `scrollBar` is a scroll bar's thickness. Centred
// on the work area, or else moved no further than it takes to lie within it.
constexpr WindowFit FitWithin(const Rect& window, const Rect& work, int scrollBar, bool centre) {
  const int workW = work.Right - work.Left, workH = work.Bottom - work.Top;
  int w = window.Right - window.Left, h = window.Bottom - window.Top;
  WindowFit fit;
  fit.scrollsY = h > workH;
  if (fit.scrollsY)
    w += scrollBar;
  fit.scrollsX = w > workW;
  if (fit.scrollsX) {
    h += scrollBar;
    fit.scrollsY = h > workH;
  }
  w = w < workW ? w : workW;
  h = h < workH ? h : workH;
  const auto clamp = [](int v, int low, int high) { return v < low ? low : v > high ? high : v; };
  const int left =
      centre ? work.Left + (workW - w) / 2 : clamp(window.Left, work.Left, work.Right - w);
  const int top =
      centre ? work.Top + (workH - h) / 2 : clamp(window.Top, work.Top, work.Bottom - h);
  fit.window = {left, top, left + w, top + h};
  return fit;
}

}  // namespace quorvel
