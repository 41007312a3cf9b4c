// A 32-bit premultiplied bitmap that a layered window shows as it is: alpha 0 is see-through
// and click-through. Drawn through a Raster over its pixels, and with GDI through its DC.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "gfx/Raster.h"
#include "win/Handles.h"

namespace quorvel::win {

class LayeredCanvas {
 public:
  LayeredCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  HDC Dc() const { return dc_.get(); }
  // Null when the bitmap could not be made (no memory, a size beyond reason): every drawing
  // then does nothing, and the window shows nothing new.
  std::uint32_t* Pixels() const { return bits_; }
  std::uint32_t& At(int x, int y) const { return bits_[static_cast<size_t>(y) * width_ + x]; }
  // Draws on the pixels; on none when the bitmap could not be made. GDI drawing on the DC must
  // be flushed (GdiFlush) before the pixels are drawn on again.
  Raster Surface() const { return Raster(bits_, width_, height_); }

  // Shows the canvas as the layered window's picture; the window keeps its place.
  [[nodiscard]] bool ShowOn(HWND hwnd) const;

 private:
  int width_, height_;
  UniqueDc dc_;
  std::uint32_t* bits_ = nullptr;
  UniqueBitmap bitmap_;
  std::unique_ptr<SelectGuard>
      selected_;  // released first: the bitmap leaves the DC before it goes
};

}  // namespace quorvel::win
