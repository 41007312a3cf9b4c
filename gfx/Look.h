// The colours each part of the program is painted with, as 0xAARRGGBB: the dark scheme of the
// palette, or, under the system's high contrast, the system's own colours.
#pragma once

#include <cstdint>

#include "gfx/Palette.h"

namespace quorvel {

struct Look {
  bool highContrast = false;
  // The strip: its tab control, page and headers (a gradient from the first colour to the
  // second, by the header's state) and the marks over its slots.
  std::uint32_t stripStroke, pageTop, pageBottom;
  double pageFlatUntil;
  std::uint32_t headerSelected, headerSelectedBottom, headerSelectedText;
  std::uint32_t headerHot, headerHotBottom, headerHotText;
  std::uint32_t headerAtRest, headerAtRestBottom, headerText;
  std::uint32_t dropOutline, focusMark;
  // The popup menu.
  std::uint32_t menuBackground, menuHighlight, menuText, menuHighlightText;
  // The About window, its text box and its scroll bars.
  std::uint32_t aboutBackground, viewStroke, emblemViewFill, screenshotTop, screenshotBottom;
  double screenshotFlatFrom;
  std::uint32_t labelText, memoFill, memoStroke, memoText, selection;
  std::uint32_t scrollBarBackground, scrollLight, scrollDark, arrow, arrowHot;
  std::uint32_t thumbStart, thumbStartHot, thumbEnd, thumbStroke;

  bool operator==(const Look&) const = default;
};

inline constexpr Look kDarkLook{
    false,
    palette::kStripStroke,
    palette::kPageTop,
    palette::kPageBottom,
    palette::kPageFlatUntil,
    palette::kHeaderSelected,
    palette::kHeaderBottom,
    palette::kHeaderText,
    palette::kHeaderHot,
    palette::kHeaderBottom,
    palette::kHeaderText,
    palette::kHeaderAtRest,
    palette::kHeaderBottom,
    palette::kHeaderText,
    palette::kDropOutline,
    palette::kFocusMark,
    palette::kMenuBackground,
    palette::kMenuHighlight,
    palette::kMenuText,
    palette::kMenuText,
    palette::kAboutBackground,
    palette::kViewStroke,
    palette::kEmblemViewFill,
    palette::kScreenshotTop,
    palette::kScreenshotBottom,
    palette::kScreenshotFlatFrom,
    palette::kLabelText,
    palette::kMemoFill,
    palette::kMemoStroke,
    palette::kMemoText,
    palette::kSelection,
    palette::kScrollBarBackground,
    palette::kScrollLight,
    palette::kScrollDark,
    palette::kArrow,
    palette::kArrowHot,
    palette::kThumbStart,
    palette::kThumbStartHot,
    palette::kThumbEnd,
    palette::kThumbStroke,
};

// The system's colours that high contrast sets, each opaque 0xFFRRGGBB.
struct SystemColours {
  std::uint32_t window, windowText, highlight, highlightText, buttonFace, buttonText, grayText,
      hotLight;
};

// Flat fills and lines in the system's colours: the page and text box as windows, the headers,
// the About window and the scroll bars as buttons, what is selected or focused highlighted.
constexpr Look HighContrastLook(const SystemColours& c) {
  return Look{
      true,
      c.windowText,
      c.window,
      c.window,
      0,
      c.highlight,
      c.highlight,
      c.highlightText,
      c.buttonFace,
      c.buttonFace,
      c.hotLight,
      c.buttonFace,
      c.buttonFace,
      c.buttonText,
      c.hotLight,
      c.windowText,
      c.window,
      c.highlight,
      c.windowText,
      c.highlightText,
      c.buttonFace,
      c.windowText,
      c.window,
      c.window,
      c.window,
      0,
      c.buttonText,
      c.window,
      c.windowText,
      c.windowText,
      palette::WithAlpha(c.highlight, 0x70),
      c.buttonFace,
      c.buttonFace,
      c.buttonFace,
      c.buttonText,
      c.hotLight,
      c.grayText,
      c.hotLight,
      c.grayText,
      c.buttonText,
  };
}

}  // namespace quorvel
