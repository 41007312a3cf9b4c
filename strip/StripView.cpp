#include "strip/StripView.h"

#include "win/UiFont.h"

namespace quorvel::win {

void StripView::ApplyDpi(int dpi) {
  geometry_ = StripGeometry(dpi);
  canvas_ = std::make_unique<LayeredCanvas>(geometry_.Width(), geometry_.Height());
  font_ = CreateUiFont(geometry_.Dpi());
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

void StripView::Show(HWND window, const SlotGrid& grid) {
  if (!canvas_)
    return;
  PaintStrip(*canvas_, geometry_, grid, marks_, font_.get());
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
