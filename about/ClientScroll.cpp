#include "about/ClientScroll.h"

#include <algorithm>

namespace quorvel::win {

namespace {

int Page(HWND window, bool vertical) {
  RECT client{};
  GetClientRect(window, &client);
  return vertical ? client.bottom : client.right;
}

}  // namespace

void ClientScroll::SetContent(HWND window, int width, int height, int line) {
  width_ = width;
  height_ = height;
  line_ = std::max(line, 1);
  Apply(window);
}

void ClientScroll::Reset(HWND window) {
  width_ = height_ = 0;
  offset_ = {};
  ShowScrollBar(window, SB_BOTH, FALSE);
}

bool ClientScroll::Refit(HWND window) {
  return Scrolls() && Apply(window);
}

// Twice: a bar that comes takes room from the other way, which may then need its own.
bool ClientScroll::Apply(HWND window) {
  if (applying_)
    return false;  // the bars' own change of the client area, while they are being set
  applying_ = true;
  const POINT before = offset_;
  for (int pass = 0; pass < 2; ++pass) {
    for (const bool vertical : {true, false}) {
      const int content = vertical ? height_ : width_, page = Page(window, vertical);
      LONG& position = vertical ? offset_.y : offset_.x;
      position = std::clamp<LONG>(position, 0, std::max(content - page, 0));
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      si.nMax = std::max(content - 1, 0);
      si.nPage = static_cast<UINT>(std::max(page, 0));
      si.nPos = position;
      SetScrollInfo(window, vertical ? SB_VERT : SB_HORZ, &si, TRUE);
    }
  }
  applying_ = false;
  return before.x != offset_.x || before.y != offset_.y;
}

bool ClientScroll::ScrollTo(HWND window, bool vertical, int position) {
  const int content = vertical ? height_ : width_, page = Page(window, vertical);
  position = std::clamp(position, 0, std::max(content - page, 0));
  LONG& current = vertical ? offset_.y : offset_.x;
  if (position == current)
    return false;
  current = position;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_POS;
  si.nPos = position;
  SetScrollInfo(window, vertical ? SB_VERT : SB_HORZ, &si, TRUE);
  return true;
}

bool ClientScroll::OnScroll(HWND window, bool vertical, WPARAM wp) {
  const int bar = vertical ? SB_VERT : SB_HORZ;
  const int current = vertical ? offset_.y : offset_.x, page = Page(window, vertical);
  switch (LOWORD(wp)) {
    case SB_LINEUP:
      return ScrollTo(window, vertical, current - line_);
    case SB_LINEDOWN:
      return ScrollTo(window, vertical, current + line_);
    case SB_PAGEUP:
      return ScrollTo(window, vertical, current - page);
    case SB_PAGEDOWN:
      return ScrollTo(window, vertical, current + page);
    case SB_TOP:
      return ScrollTo(window, vertical, 0);
    case SB_BOTTOM:
      return ScrollTo(window, vertical, vertical ? height_ : width_);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS;
      if (!GetScrollInfo(window, bar, &si))
        return false;
      return ScrollTo(window, vertical, si.nTrackPos);
    }
    default:
      return false;
  }
}

bool ClientScroll::ScrollLines(HWND window, bool vertical, int lines) {
  if (!Scrolls())
    return false;
  const int current = vertical ? offset_.y : offset_.x;
  return ScrollTo(window, vertical, current + lines * line_);
}

}  // namespace quorvel::win
