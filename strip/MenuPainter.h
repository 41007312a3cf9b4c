// The dark look of the popup menu's owner-drawn items.
#pragma once

#include <windows.h>

#include <string>

#include "gfx/Look.h"
#include "win/ColorRef.h"

namespace quorvel::win {

// The size of an item showing `caption` at `dpi`.
SIZE MeasureMenuItem(HDC dc, HFONT font, const std::wstring& caption, int dpi);
// The side, in pixels, of the glyph place at `dpi`.
int MenuGlyphSide(int dpi);
// Background, the highlight when selected, the glyph (a premultiplied bitmap MenuGlyphSide
// square, or null for none) and the caption, in the look's colours.
void DrawMenuItem(const DRAWITEMSTRUCT& item, HFONT font, const std::wstring& caption, int dpi,
                  HBITMAP glyph, const Look& look);

}  // namespace quorvel::win
