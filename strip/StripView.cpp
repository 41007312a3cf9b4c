#include "strip/StripView.h"

#include <windowsx.h>

#include "win/UiFont.h"

namespace quorvel::win {

void StripView::ApplyDpi(int dpi) {
  geometry_ = StripGeometry(dpi);
  canvas_ = std::make_unique<LayeredCanvas>(geometry_.Width(), geometry_.Height());
  font_ = CreateUiFont(geometry_.Dpi());
}

int StripView::SlotAt(HWND window, POINT screen) const {
  POINT client = screen;
  ScreenToClient(window, &client);
  const Hit hit = geometry_.HitTest(client.x, client.y);
  return hit.kind == Hit::Kind::Slot ? hit.index : -1;
}

std::optional<LRESULT> StripView::HandleHover(HWND window, UINT msg, LPARAM lp,
                                              const SlotGrid& grid) {
  if (msg != WM_MOUSEMOVE && msg != WM_MOUSELEAVE)
    return std::nullopt;
  const Hit hit =
      msg == WM_MOUSEMOVE ? geometry_.HitTest(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)) : Hit{};
  if (SetHotHeader(hit.kind == Hit::Kind::Header && hit.index != grid.CurrentTab ? hit.index
                                                                                 : -1)) {
    if (marks_.hotHeader >= 0) {
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
      TrackMouseEvent(&track);  // WM_MOUSELEAVE puts the header out
    }
    Show(window, grid);
  }
  return 0;
}

bool StripView::SetHotHeader(int tab) {
  if (tab == marks_.hotHeader)
    return false;
  marks_.hotHeader = tab;
  return true;
}

bool StripView::SetDropSlot(int slot) {
  if (slot == marks_.dropSlot)
    return false;
  marks_.dropSlot = slot;
  return true;
}

bool StripView::SetFocusMark(const Hit& focus) {
  if (focus == marks_.focus)
    return false;
  marks_.focus = focus;
  return true;
}

bool StripView::SetLook(const Look& look) {
  const bool changed = look != look_;
  look_ = look;
  return changed;
}

void StripView::Show(HWND window, const SlotGrid& grid) {
  if (!canvas_)
    return;
  PaintStrip(*canvas_, geometry_, grid, marks_, font_.get(), look_);
  (void)canvas_->ShowOn(window);
}

std::vector<Tip> StripView::Tips(const SlotGrid& grid) const {
  std::vector<Tip> tips;
  for (int t = 0; t < kTabCount; ++t)
    tips.push_back({geometry_.Header(t), grid.TabItems[t].Hint});
  for (int s = 0; s < kSlotsPerTab; ++s) {
    if (const auto r = geometry_.VisibleSlot(s))
      tips.push_back({*r, grid.SlotImages[grid.CurrentTab][s].SlotPath});
  }
  return tips;
}

}  // namespace quorvel::win
