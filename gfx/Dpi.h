// The one scaler from logical pixels (96 DPI) to physical pixels at a display's DPI.
#pragma once

#include "gfx/Rect.h"

namespace quorvel {

inline constexpr int kBaseDpi = 96;
// The DPIs drawn at: 50 % to 800 %, beyond any display's setting.
inline constexpr int kMinDpi = 48, kMaxDpi = 768;

// A DPI that came from outside (a message, a setting) brought into that range, so that no size
// worked out from it can overflow or ask for a bitmap beyond reason. 0 or less counts as 96.
constexpr int ClampDpi(int dpi) {
  return dpi <= 0 ? kBaseDpi : dpi < kMinDpi ? kMinDpi : dpi > kMaxDpi ? kMaxDpi : dpi;
}

// Rounded to the nearest physical pixel, halves away from zero; edges that meet at 96 DPI meet
// at every DPI. A DPI of 0 or less counts as 96.
constexpr int ScaleToDpi(int logical, int dpi) {
  const int d = dpi > 0 ? dpi : kBaseDpi;
  const long long v = static_cast<long long>(logical) * d;
  return static_cast<int>(v >= 0 ? (v + kBaseDpi / 2) / kBaseDpi
                                 : -((-v + kBaseDpi / 2) / kBaseDpi));
}

// Physical pixels per logical pixel, for lines and pictures that need not sit on whole pixels.
// A DPI of 0 or less counts as 96.
constexpr double DpiFactor(int dpi) {
  return (dpi > 0 ? dpi : kBaseDpi) / static_cast<double>(kBaseDpi);
}

constexpr Rect ScaleToDpi(const Rect& r, int dpi) {
  return {ScaleToDpi(r.Left, dpi), ScaleToDpi(r.Top, dpi), ScaleToDpi(r.Right, dpi),
          ScaleToDpi(r.Bottom, dpi)};
}

}  // namespace quorvel
