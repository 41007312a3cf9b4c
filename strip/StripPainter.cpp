#include "strip/StripPainter.h"

#include <algorithm>

#include "strip/FocusMark.h"
#include "win/ColorRef.h"
#include "win/Utf16.h"
#include "win/WinIcons.h"

namespace quorvel::win {

namespace {

void PaintHeader(Raster& r, HDC dc, const StripGeometry& g, const SlotGrid& grid, int tab,
                 const StripMarks& marks, HFONT font, const Look& look) {
  const Rect h = g.Header(tab);
  const bool selected = tab == grid.CurrentTab;
  // Selected: lighter, 2 px taller and reaching 1 px into the page below.
  Rect box{h.Left + g.Scale(2), h.Top + (selected ? 0 : g.Scale(2)), h.Right + g.Scale(2),
           h.Bottom + (selected ? g.Scale(1) : 0)};
  const bool hot = !selected && tab == marks.hotHeader;
  const std::uint32_t top = selected ? look.headerSelected
                            : hot    ? look.headerHot
                                     : look.headerAtRest;
  const std::uint32_t bottom = selected ? look.headerSelectedBottom
                               : hot    ? look.headerHotBottom
                                        : look.headerAtRestBottom;
  const std::uint32_t caption = selected ? look.headerSelectedText
                                : hot    ? look.headerHotText
                                         : look.headerText;
  // Rounded top corners, open at the bottom where the header meets the page.
  const PixelCorners rounded{g.Scale(3), 0};
  r.Gradient(box, top, bottom, 0, rounded);
  r.Frame(box, look.stripStroke, false, rounded);

  const std::wstring text = ToWide(grid.TabItems[tab].Text);
  RECT tr{box.Left + g.Scale(8), box.Top + g.Scale(3), box.Right - g.Scale(8),
          box.Bottom - g.Scale(2)};
  const SelectGuard f(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(caption));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &tr,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  GdiFlush();
  r.MakeOpaque({tr.left, tr.top, tr.right, tr.bottom});  // text draws only inside its rectangle
}

void PaintSlot(Raster& r, const StripGeometry& g, const Slot& slot, int index) {
  const auto visible = g.VisibleSlot(index);
  const auto* picture = dynamic_cast<const SlotPicture*>(slot.Picture.get());
  if (!visible || !picture || picture->Width() <= 0 || picture->Height() <= 0)
    return;
  const Rect square = g.SlotSquare(index);
  const int side = square.Right - square.Left;
  // Fitted with its aspect ratio; icons are taken at the slot's size, so usually 1:1.
  const int longer = std::max(picture->Width(), picture->Height());
  const int w = picture->Width() * side / longer, h = picture->Height() * side / longer;
  const int x0 = square.Left + (side - w) / 2, y0 = square.Top + (side - h) / 2;
  r.SetClip(*visible);
  r.DrawPicture(ToRectF({x0, y0, x0 + w, y0 + h}), picture->View(), Sampling::Nearest);
  r.ResetClip();
}

}  // namespace

void PaintStrip(LayeredCanvas& canvas, const StripGeometry& g, const SlotGrid& grid,
                const StripMarks& marks, HFONT font, const Look& look) {
  Raster r = canvas.Surface();
  r.Fill({0, 0, r.Width(), r.Height()}, 0);
  // The page below the header band.
  const Rect control = g.TabControl();
  const Rect page{control.Left, g.Scale(kHeaderBandHeight), control.Right, control.Bottom};
  const PixelCorners rounded{g.Scale(2), g.Scale(2)};
  r.Gradient(page, look.pageTop, look.pageBottom, look.pageFlatUntil, rounded);
  r.Frame(page, look.stripStroke, true, rounded);
  for (int t = 0; t < kTabCount; ++t) {
    if (t != grid.CurrentTab)
      PaintHeader(r, canvas.Dc(), g, grid, t, marks, font, look);
  }
  PaintHeader(r, canvas.Dc(), g, grid, grid.CurrentTab, marks, font, look);  // over its neighbours
  const auto& row = grid.SlotImages[grid.CurrentTab];
  for (int s = 0; s < kSlotsPerTab; ++s)
    PaintSlot(r, g, row[s], s);
  if (const auto slot = marks.dropSlot >= 0 ? g.VisibleSlot(marks.dropSlot) : std::nullopt) {
    r.Frame(*slot, look.dropOutline);
  }
  PaintFocusMark(r, g, marks.focus, look.focusMark);
}

}  // namespace quorvel::win
