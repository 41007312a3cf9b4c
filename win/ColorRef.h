// The platform's colour for a palette colour: GDI text and brushes take 0x00BBGGRR.
#pragma once

#include <windows.h>

#include <cstdint>

namespace quorvel::win {

constexpr COLORREF ToColorRef(std::uint32_t argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace quorvel::win
