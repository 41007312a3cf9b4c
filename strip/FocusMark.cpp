#include "strip/FocusMark.h"

#include <algorithm>

namespace quorvel::win {

namespace {

// Dots and gaps of one logical pixel each, as thick as a logical pixel, along the four sides.
void Dotted(Raster& c, const Rect& r, int pixel, std::uint32_t colour) {
  const auto dot = [&](int x, int y, int along) {
    if ((along / pixel) % 2 == 0)
      c.Fill({x, y, x + pixel, y + pixel}, colour);
  };
  for (int x = r.Left; x < r.Right; x += pixel) {
    dot(x, r.Top, x - r.Left);
    dot(x, r.Bottom - pixel, x - r.Left);
  }
  for (int y = r.Top; y < r.Bottom; y += pixel) {
    dot(r.Left, y, y - r.Top);
    dot(r.Right - pixel, y, y - r.Top);
  }
}

}  // namespace

void PaintFocusMark(Raster& c, const StripGeometry& g, const Hit& focus, std::uint32_t colour) {
  const int pixel = std::max(g.Scale(1), 1);
  if (focus.kind == Hit::Kind::Slot) {
    if (const auto r = g.VisibleSlot(focus.index))
      Dotted(c, {r->Left + pixel, r->Top + pixel, r->Right - pixel, r->Bottom - pixel}, pixel,
             colour);
  } else if (focus.kind == Hit::Kind::Header) {
    // Round the header's caption, where the header is drawn: 2 px to the right of where it
    // takes presses.
    const Rect h = g.Header(focus.index);
    Dotted(c,
           {h.Left + g.Scale(6), h.Top + g.Scale(3), h.Right - g.Scale(2), h.Bottom - g.Scale(2)},
           pixel, colour);
  }
}

}  // namespace quorvel::win
