// The dark look of the popup menu's owner-drawn items.
#pragma once

#include <windows.h>

#include <string>

#include "gfx/Palette.h"
#include "win/ColorRef.h"

namespace quorvel::win {

inline constexpr COLORREF kMenuBackground = ToColorRef(palette::kMenuBackground);
inline constexpr COLORREF kMenuHighlight = ToColorRef(palette::kMenuHighlight);

// The size of an item showing `caption` at `dpi`.
SIZE MeasureMenuItem(HDC dc, HFONT font, const std::wstring& caption, int dpi);
// The side, in pixels, of the glyph place at `dpi`.
int MenuGlyphSide(int dpi);
// Background, the highlight when selected, the glyph (a premultiplied bitmap MenuGlyphSide
// square, or null for none) and the white caption.
void DrawMenuItem(const DRAWITEMSTRUCT& item, HFONT font, const std::wstring& caption, int dpi,
                  HBITMAP glyph);

}  // namespace quorvel::win
