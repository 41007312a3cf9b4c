// Pictures a test leaves for a person to look at: written only when QUORVEL_RENDER_DIR names a
// folder (scripts/render-high-contrast sets it), as 32-bit BMP files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace quorvel::test {

// `pixels` is 0xAARRGGBB, row by row from the top.
inline void WriteReviewRender(const char* name, int width, int height,
                              const std::vector<std::uint32_t>& pixels) {
  char folder[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("QUORVEL_RENDER_DIR", folder, MAX_PATH) || width <= 0 ||
      height <= 0 || pixels.size() < std::size_t(width) * std::size_t(height))
    return;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = -height;  // top-down
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  const DWORD bytes = DWORD(width) * DWORD(height) * 4;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + bytes;
  std::ofstream out(std::string(folder) + "\\" + name + ".bmp", std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(reinterpret_cast<const char*>(pixels.data()), bytes);
}

}  // namespace quorvel::test
