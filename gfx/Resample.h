// The one picture resampler: which colour each target pixel of a scaled picture takes, by the
// rule that suits the picture. Raster::DrawPicture lays the colours over what is there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "gfx/RectF.h"

namespace quorvel {

// A premultiplied picture (0xAARRGGBB, rows top-down), or its top-left part: `width` x `height`
// pixels whose rows start `stride` pixels apart.
struct PictureView {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;

  bool Empty() const { return !pixels || width <= 0 || height <= 0; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * stride + x]; }
};

enum class Sampling {
  // The source pixel under the target pixel's top-left corner. For the strip's slot icons,
  // which are taken at the slot's size and drawn at every repaint: at 1:1 an exact copy, and
  // the cheapest rule.
  Nearest,
  // Whole multiples repeat each source pixel, so a small drawing stays crisp; other scales
  // interpolate between the four source pixels round the target pixel's centre, so that no
  // line comes out thicker than its like. For the menu's 16-pixel glyphs at the menu's DPI.
  Sharp,
  // The average of the source under each target pixel, weighted by area; a target pixel the
  // picture covers in part gets that part. For About's pictures, shown much smaller (the
  // screenshot) or at any zoom and between pixels (the emblem): no source pixel is skipped.
  Average,
};

// Premultiplied channels in the order b, g, r, a, not yet rounded.
using Channels = std::array<double, 4>;

class Resampler {
 public:
  Resampler(const PictureView& picture, const RectF& dest, Sampling sampling);

  // The target pixels that take a colour: with Average every pixel that `dest` touches, with
  // the others those whose centres lie in it. Empty when there is nothing to draw.
  Rect Area() const { return area_; }
  // The colour of pixel (x, y) of Area(); nothing where no part of the picture falls.
  std::optional<Channels> At(int x, int y) const;

 private:
  std::optional<Channels> Averaged(int x, int y) const;
  std::uint32_t Interpolated(int x, int y) const;
  std::uint32_t Repeated(int x, int y) const;

  PictureView picture_;
  RectF dest_;
  Sampling sampling_;
  bool whole_ = false;  // Sharp at a whole multiple: pixels repeat
  Rect area_;
};

}  // namespace quorvel
