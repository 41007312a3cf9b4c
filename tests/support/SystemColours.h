// The system's colours set to a high-contrast scheme for a test's life, and put back after;
// the change is broadcast, as when the user switches high contrast on.
#pragma once

#include <windows.h>

#include <cstdint>
#include <iterator>

namespace quorvel::test {

class HighContrastColours {
 public:
  HighContrastColours() {
    for (int i = 0; i < kCount; ++i)
      saved_[i] = GetSysColor(kIndexes[i]);
    // "High Contrast Black": black windows and buttons, white text, cyan selection.
    const COLORREF scheme[kCount] = {RGB(0, 0, 0),     RGB(255, 255, 255), RGB(26, 235, 255),
                                     RGB(0, 0, 0),     RGB(0, 0, 0),       RGB(255, 255, 255),
                                     RGB(63, 242, 63), RGB(255, 255, 0)};
    SetSysColors(kCount, kIndexes, scheme);
  }
  ~HighContrastColours() { SetSysColors(kCount, kIndexes, saved_); }
  HighContrastColours(const HighContrastColours&) = delete;
  HighContrastColours& operator=(const HighContrastColours&) = delete;

  // A system colour as the painters have it, 0xFFRRGGBB.
  static std::uint32_t Argb(int index) {
    const COLORREF c = GetSysColor(index);
    return 0xFF000000u | std::uint32_t{GetRValue(c)} << 16 | std::uint32_t{GetGValue(c)} << 8 |
           GetBValue(c);
  }

 private:
  static constexpr int kCount = 8;
  static constexpr int kIndexes[kCount] = {COLOR_WINDOW,        COLOR_WINDOWTEXT, COLOR_HIGHLIGHT,
                                           COLOR_HIGHLIGHTTEXT, COLOR_BTNFACE,    COLOR_BTNTEXT,
                                           COLOR_GRAYTEXT,      COLOR_HOTLIGHT};
  COLORREF saved_[kCount];
};

}  // namespace quorvel::test
