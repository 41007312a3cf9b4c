// Where the About window's parts lie, in logical pixels (96 DPI), and the same at any DPI.
#pragma once

#include "gfx/Dpi.h"

namespace quorvel {

inline constexpr int kAboutWidth = 648, kAboutHeight = 678;  // the client area

inline constexpr Rect kEmblemView{8, 8, 8 + 49, 8 + 49};
inline constexpr Rect kVersionLabel{65, 8, 65 + 248, 8 + 23};
inline constexpr Rect kRightsLabel{65, 39, 65 + 153, 39 + 17};
inline constexpr Rect kScreenshotView{16, 65, 16 + 609, 65 + 272};
inline constexpr Rect kGuideMemo{9, 345, 9 + 631, 345 + 320};

inline constexpr double kEmblemScale = 0.7;  // the emblem's picture scale before any zoom

}  // namespace quorvel
