// The one place that draws onto 32-bit premultiplied pixels (0xAARRGGBB, rows top-down, as a
// Windows DIB holds them): anti-aliased rounded rectangles with gradients, triangles, shapes on
// whole pixels and scaled pictures. The platform's drawing has no anti-aliasing and no such
// gradients, and this draws the same everywhere.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "gfx/RectF.h"
#include "gfx/Resample.h"

namespace quorvel {

// Each 8-bit channel of `a` moved the fraction t (0..1) towards `b`, rounded: the one colour
// blend of gradients and of interpolated pictures.
std::uint32_t LerpArgb(std::uint32_t a, std::uint32_t b, double t);

struct GradientStop {
  double at;           // 0 .. 1 across the shape
  std::uint32_t argb;  // not premultiplied
};

// One colour, or a linear gradient from a shape's top edge to its bottom edge (Down) or from
// its left edge to its right edge (Right).
class Paint {
 public:
  enum class Direction { Down, Right };

  // A colour is a paint, so that a plain colour can be passed where a paint is asked for.
  Paint(std::uint32_t argb) : stops_{{0, argb}} {}
  Paint(Direction direction, std::initializer_list<GradientStop> stops);

  std::uint32_t At(const RectF& shape, double x, double y) const;

 private:
  Direction direction_ = Direction::Down;
  std::vector<GradientStop> stops_;
};

struct CornerRadii {
  double topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
  static CornerRadii All(double r) { return {r, r, r, r}; }
};

// Radii, in whole pixels, of a rectangle's two top and two bottom corners.
struct PixelCorners {
  int top = 0;
  int bottom = 0;
};

// How far row `row` (0 at the rectangle's edge) of a whole-pixel corner of `radius` stays in
// from the side.
int CornerInset(int radius, int row);

class Raster {
 public:
  Raster(std::uint32_t* pixels, int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const;

  // Every drawing below stays inside the clip (and the pixels).
  void SetClip(const Rect& clip);
  void ResetClip();

  void Fill(const Rect& r, std::uint32_t argb);
  // A colour with its own alpha over what is there.
  void Blend(const Rect& r, std::uint32_t argb);
  void FillRoundRect(const RectF& r, const CornerRadii& radii, const Paint& paint);
  // A line of `width` just inside the edge of the shape.
  void StrokeRoundRect(const RectF& r, const CornerRadii& radii, std::uint32_t argb,
                       double width = 1);
  void FillTriangle(PointF a, PointF b, PointF c, std::uint32_t argb);

  // The strip's crisp shapes, on whole pixels with corners cut row by row: each pixel is the
  // colour or left as it is.
  // A vertical gradient from `top` to `bottom`, flat until `flatUntil` (0..1) of the height.
  void Gradient(const Rect& r, std::uint32_t top, std::uint32_t bottom, double flatUntil = 0,
                PixelCorners corners = {});
  // A one-pixel outline that follows the corners, without its bottom line unless `bottomEdge`.
  void Frame(const Rect& r, std::uint32_t argb, bool bottomEdge = true, PixelCorners corners = {});
  // The platform's text leaves alpha undefined: draw it only where the pixels are opaque, then
  // call this.
  void MakeOpaque(const Rect& r);

  // The premultiplied picture scaled into `dest` by `sampling`, over what is there.
  void DrawPicture(const RectF& dest, const PictureView& picture, Sampling sampling);

 private:
  struct Span {
    int left, top, right, bottom;
  };
  Span Clipped(double left, double top, double right, double bottom) const;
  // `argb` not premultiplied, over the pixel at `coverage` (0 .. 1).
  void Over(int x, int y, std::uint32_t argb, double coverage);
  // A premultiplied colour over the pixel.
  void OverPremultiplied(int x, int y, const Channels& c);

  std::uint32_t* pixels_;
  int width_, height_;
  Rect clip_;
};

}  // namespace quorvel
