#include "win/LayeredCanvas.h"

#include <algorithm>

#include "win/TopDownDib.h"

namespace quorvel::win {

LayeredCanvas::LayeredCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), dc_(CreateCompatibleDC(nullptr)) {
  BITMAPINFO bi = TopDown32(width_, height_);
  void* bits = nullptr;
  if (dc_)
    bitmap_.reset(CreateDIBSection(dc_.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || !bits)
    return;
  bits_ = static_cast<std::uint32_t*>(bits);
  selected_ = std::make_unique<SelectGuard>(dc_.get(), bitmap_.get());
  Surface().Fill({0, 0, width_, height_}, 0);
}

bool LayeredCanvas::ShowOn(HWND hwnd) const {
  SIZE size{width_, height_};
  POINT origin{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  return UpdateLayeredWindow(hwnd, nullptr, nullptr, &size, dc_.get(), &origin, 0, &blend,
                             ULW_ALPHA) != 0;
}

}  // namespace quorvel::win
