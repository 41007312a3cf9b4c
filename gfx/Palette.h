// Every colour the program paints, as 0xAARRGGBB (not premultiplied). The strip, its menu and
// the About window share one dark scheme of a few greys, light text and an orange accent: the
// tones are written once, and each part's colour is named for what it paints.
#pragma once

#include <cstdint>

namespace quorvel::palette {

constexpr std::uint32_t WithAlpha(std::uint32_t argb, std::uint32_t alpha) {
  return (argb & 0x00FFFFFFu) | (alpha << 24);
}

inline constexpr std::uint32_t kBlack = 0xFF000000;
inline constexpr std::uint32_t kGrey20 = 0xFF202020;
inline constexpr std::uint32_t kGrey30 = 0xFF303030;
inline constexpr std::uint32_t kGrey33 = 0xFF333333;
inline constexpr std::uint32_t kGrey40 = 0xFF404040;
inline constexpr std::uint32_t kGrey48 = 0xFF484848;
inline constexpr std::uint32_t kGrey50 = 0xFF505050;
inline constexpr std::uint32_t kGrey60 = 0xFF606060;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kOrange = 0xFFF69E2D;

// The strip: its tab control and headers.
inline constexpr std::uint32_t kStripStroke = kGrey30;
// The page's gradient runs flat from its top colour to kPageFlatUntil of its height.
inline constexpr std::uint32_t kPageTop = kGrey40, kPageBottom = kGrey30;
inline constexpr double kPageFlatUntil = 0.698;
// A header's gradient starts by its state and always ends in kHeaderBottom.
inline constexpr std::uint32_t kHeaderSelected = kGrey60, kHeaderHot = kGrey50;
inline constexpr std::uint32_t kHeaderAtRest = kGrey30, kHeaderBottom = kGrey40;
inline constexpr std::uint32_t kHeaderText = kWhite;
inline constexpr std::uint32_t kDropOutline = kOrange;
// The keyboard focus's dotted mark, in the drop outline's colour.
inline constexpr std::uint32_t kFocusMark = kOrange;

// The popup menu.
inline constexpr std::uint32_t kMenuBackground = kGrey33;
inline constexpr std::uint32_t kMenuHighlight = 0xFF936639;
inline constexpr std::uint32_t kMenuText = kWhite;

// The About window: its background, the framed emblem and screenshot views, the labels.
inline constexpr std::uint32_t kAboutBackground = kGrey50;
inline constexpr std::uint32_t kViewStroke = kGrey30;
inline constexpr std::uint32_t kEmblemViewFill = kGrey40;
// The screenshot view's gradient, flat in its bottom colour after kScreenshotFlatFrom.
inline constexpr std::uint32_t kScreenshotTop = kGrey30, kScreenshotBottom = kGrey40;
inline constexpr double kScreenshotFlatFrom = 0.698;
inline constexpr std::uint32_t kLabelText = 0xFFE0E0E0;

// About's text box.
inline constexpr std::uint32_t kMemoFill = kGrey33, kMemoStroke = kGrey20;
inline constexpr std::uint32_t kMemoText = 0xFFEAEAEA;
inline constexpr std::uint32_t kSelection = WithAlpha(kOrange, 0x70);

// The text box's scroll bars: light to dark gradients across the bar, an orange thumb.
inline constexpr std::uint32_t kScrollBarBackground = kGrey48;
inline constexpr std::uint32_t kScrollLight = kGrey60, kScrollDark = kGrey30;
inline constexpr std::uint32_t kArrow = kBlack, kArrowHot = kGrey20;
inline constexpr std::uint32_t kThumbStart = 0xFFF4BB40, kThumbStartHot = 0xFFF9DDA2;
inline constexpr std::uint32_t kThumbEnd = 0xFF674704, kThumbStroke = kGrey40;

}  // namespace quorvel::palette
