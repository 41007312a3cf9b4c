#include "win/SystemLook.h"

namespace quorvel::win {

namespace {

std::uint32_t SystemColour(int index) {
  const COLORREF c = GetSysColor(index);
  return 0xFF000000u | std::uint32_t{GetRValue(c)} << 16 | std::uint32_t{GetGValue(c)} << 8 |
         GetBValue(c);
}

}  // namespace

bool HighContrastOn() {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
         (hc.dwFlags & HCF_HIGHCONTRASTON);
}

Look SystemLook(bool highContrast) {
  if (!highContrast)
    return kDarkLook;
  return HighContrastLook({SystemColour(COLOR_WINDOW), SystemColour(COLOR_WINDOWTEXT),
                           SystemColour(COLOR_HIGHLIGHT), SystemColour(COLOR_HIGHLIGHTTEXT),
                           SystemColour(COLOR_BTNFACE), SystemColour(COLOR_BTNTEXT),
                           SystemColour(COLOR_GRAYTEXT), SystemColour(COLOR_HOTLIGHT)});
}

}  // namespace quorvel::win
