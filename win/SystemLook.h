// The look the system asks for: the dark scheme, or its own colours while high contrast is on.
#pragma once

#include <windows.h>

#include <functional>

#include "gfx/Look.h"

namespace quorvel::win {

// Whether high contrast is on (SPI_GETHIGHCONTRAST, HCF_HIGHCONTRASTON).
bool HighContrastOn();
// Answers whether high contrast is on: HighContrastOn, or what a test says.
using ContrastSource = std::function<bool()>;

// The dark look, or the high-contrast look in the system's colours of the moment.
Look SystemLook(bool highContrast);

// A message after which the look may have changed: a setting, the colours or the theme.
constexpr bool MayChangeLook(UINT msg) {
  return msg == WM_SETTINGCHANGE || msg == WM_SYSCOLORCHANGE || msg == WM_THEMECHANGED;
}

}  // namespace quorvel::win
