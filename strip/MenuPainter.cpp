#include "strip/MenuPainter.h"

#include "gfx/Dpi.h"
#include "win/ColorRef.h"
#include "win/Handles.h"

namespace quorvel::win {

namespace {

constexpr int kGlyphColumn = 25, kCaptionMargin = 8, kItemMargin = 1, kItemHeight = 22;
constexpr int kShortcutRoom = 12 + 6 + 7;  // shortcut margins and the sub-menu triangle

}  // namespace

SIZE MeasureMenuItem(HDC dc, HFONT font, const std::wstring& caption, int dpi) {
  const SelectGuard f(dc, font);
  SIZE text{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  const int width =
      ScaleToDpi(kItemMargin * 2 + kGlyphColumn + kCaptionMargin * 2 + kShortcutRoom, dpi) +
      text.cx;
  return {width, ScaleToDpi(kItemHeight, dpi)};
}

int MenuGlyphSide(int dpi) {
  return ScaleToDpi(16, dpi);
}

void DrawMenuItem(const DRAWITEMSTRUCT& item, HFONT font, const std::wstring& caption, int dpi,
                  HBITMAP glyph, const Look& look) {
  const HDC dc = item.hDC;
  RECT r = item.rcItem;
  const UniqueBrush background(CreateSolidBrush(ToColorRef(look.menuBackground)));
  FillRect(dc, &r, background.get());
  const bool selected = item.itemState & ODS_SELECTED;
  if (selected) {
    const UniqueBrush highlight(CreateSolidBrush(ToColorRef(look.menuHighlight)));
    const UniquePen none(CreatePen(PS_NULL, 0, 0));
    const SelectGuard b(dc, highlight.get()), p(dc, none.get());
    const int m = ScaleToDpi(kItemMargin, dpi), radius = ScaleToDpi(2, dpi) * 2;
    RoundRect(dc, r.left + m, r.top + m, r.right - m + 1, r.bottom - m + 1, radius, radius);
  }
  if (glyph) {
    const int side = MenuGlyphSide(dpi);
    const int x =
        r.left + ScaleToDpi(kItemMargin, dpi) + (ScaleToDpi(kGlyphColumn, dpi) - side) / 2;
    const int y = r.top + (r.bottom - r.top - side) / 2;
    const UniqueDc source(CreateCompatibleDC(dc));
    const SelectGuard g(source.get(), glyph);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, x, y, side, side, source.get(), 0, 0, side, side, blend);
  }
  RECT text = r;
  text.left += ScaleToDpi(kItemMargin + kGlyphColumn + kCaptionMargin, dpi);
  text.right -= ScaleToDpi(kCaptionMargin, dpi);
  const SelectGuard f(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(selected ? look.menuHighlightText : look.menuText));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace quorvel::win
