#include "gfx/Raster.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

double Channel(std::uint32_t argb, int shift) {
  return static_cast<double>((argb >> shift) & 0xFF);
}

// Signed distance from a point to the edge of a rounded rectangle, negative inside.
double Distance(const RectF& r, const CornerRadii& radii, double px, double py) {
  const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const double hx = r.Width() / 2, hy = r.Height() / 2;
  double radius = px < cx ? (py < cy ? radii.topLeft : radii.bottomLeft)
                          : (py < cy ? radii.topRight : radii.bottomRight);
  radius = std::clamp(radius, 0.0, std::min(hx, hy));
  const double qx = std::abs(px - cx) - hx + radius, qy = std::abs(py - cy) - hy + radius;
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// The part of the pixel centred at (px, py) that the shape covers; exact for straight edges.
double Coverage(const RectF& r, const CornerRadii& radii, double px, double py) {
  if (r.Width() <= 0 || r.Height() <= 0)
    return 0;
  return std::clamp(0.5 - Distance(r, radii, px, py), 0.0, 1.0);
}

CornerRadii Shrunk(const CornerRadii& c, double by) {
  const auto less = [by](double r) { return std::max(r - by, 0.0); };
  return {less(c.topLeft), less(c.topRight), less(c.bottomRight), less(c.bottomLeft)};
}

}  // namespace

std::uint32_t LerpArgb(std::uint32_t a, std::uint32_t b, double t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double v = Channel(a, shift) + (Channel(b, shift) - Channel(a, shift)) * t;
    out |= static_cast<std::uint32_t>(std::lround(v)) << shift;
  }
  return out;
}

Paint::Paint(Direction direction, std::initializer_list<GradientStop> stops)
    : direction_(direction), stops_(stops) {
  if (stops_.empty())
    stops_.push_back({0, 0});
  std::stable_sort(stops_.begin(), stops_.end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.at < b.at; });
}

std::uint32_t Paint::At(const RectF& shape, double x, double y) const {
  if (stops_.size() == 1)
    return stops_.front().argb;
  const double length = direction_ == Direction::Down ? shape.Height() : shape.Width();
  const double from = direction_ == Direction::Down ? y - shape.top : x - shape.left;
  const double t = length > 0 ? std::clamp(from / length, 0.0, 1.0) : 0;
  if (t <= stops_.front().at)
    return stops_.front().argb;
  for (size_t i = 1; i < stops_.size(); ++i) {
    const GradientStop &a = stops_[i - 1], &b = stops_[i];
    if (t <= b.at)
      return b.at > a.at ? LerpArgb(a.argb, b.argb, (t - a.at) / (b.at - a.at)) : b.argb;
  }
  return stops_.back().argb;
}

Raster::Raster(std::uint32_t* pixels, int width, int height)
    : pixels_(pixels),
      width_(pixels ? std::max(width, 0) : 0),
      height_(pixels ? std::max(height, 0) : 0),
      clip_{0, 0, width_, height_} {}

std::uint32_t Raster::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Raster::SetClip(const Rect& clip) {
  clip_ = {std::max(clip.Left, 0), std::max(clip.Top, 0), std::min(clip.Right, width_),
           std::min(clip.Bottom, height_)};
}

void Raster::ResetClip() {
  clip_ = {0, 0, width_, height_};
}

Raster::Span Raster::Clipped(double left, double top, double right, double bottom) const {
  return {std::max(static_cast<int>(std::floor(left)), clip_.Left),
          std::max(static_cast<int>(std::floor(top)), clip_.Top),
          std::min(static_cast<int>(std::ceil(right)), clip_.Right),
          std::min(static_cast<int>(std::ceil(bottom)), clip_.Bottom)};
}

void Raster::Over(int x, int y, std::uint32_t argb, double coverage) {
  std::uint32_t& d = pixels_[static_cast<size_t>(y) * width_ + x];
  const double a = Channel(argb, 24) / 255 * coverage;
  if (a >= 1) {
    d = argb;
    return;
  }
  std::uint32_t out = static_cast<std::uint32_t>(std::lround(255 * a + Channel(d, 24) * (1 - a)))
                      << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const double v = Channel(argb, shift) * a + Channel(d, shift) * (1 - a);
    out |= static_cast<std::uint32_t>(std::lround(v)) << shift;
  }
  d = out;
}

void Raster::Fill(const Rect& r, std::uint32_t argb) {
  const Span s = Clipped(r.Left, r.Top, r.Right, r.Bottom);
  for (int y = s.top; y < s.bottom; ++y)
    std::fill(pixels_ + static_cast<size_t>(y) * width_ + s.left,
              pixels_ + static_cast<size_t>(y) * width_ + std::max(s.left, s.right), argb);
}

void Raster::Blend(const Rect& r, std::uint32_t argb) {
  const Span s = Clipped(r.Left, r.Top, r.Right, r.Bottom);
  for (int y = s.top; y < s.bottom; ++y) {
    for (int x = s.left; x < s.right; ++x)
      Over(x, y, argb, 1);
  }
}

void Raster::FillRoundRect(const RectF& r, const CornerRadii& radii, const Paint& paint) {
  const Span s = Clipped(r.left, r.top, r.right, r.bottom);
  for (int y = s.top; y < s.bottom; ++y) {
    for (int x = s.left; x < s.right; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const double c = Coverage(r, radii, cx, cy);
      if (c > 0)
        Over(x, y, paint.At(r, cx, cy), c);
    }
  }
}

void Raster::StrokeRoundRect(const RectF& r, const CornerRadii& radii, std::uint32_t argb,
                             double width) {
  const RectF inner = r.Inset(width);
  const CornerRadii innerRadii = Shrunk(radii, width);
  const Span s = Clipped(r.left, r.top, r.right, r.bottom);
  for (int y = s.top; y < s.bottom; ++y) {
    for (int x = s.left; x < s.right; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const double c = Coverage(r, radii, cx, cy) - Coverage(inner, innerRadii, cx, cy);
      if (c > 0)
        Over(x, y, argb, c);
    }
  }
}

void Raster::FillTriangle(PointF a, PointF b, PointF c, std::uint32_t argb) {
  const auto edge = [](PointF p, PointF q, double x, double y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  const double area = edge(a, b, c.x, c.y);
  if (area == 0)
    return;
  const Span s = Clipped(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                         std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}));
  constexpr int kSamples = 4;  // per axis
  for (int y = s.top; y < s.bottom; ++y) {
    for (int x = s.left; x < s.right; ++x) {
      int inside = 0;
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          const double sx = x + (i + 0.5) / kSamples, sy = y + (j + 0.5) / kSamples;
          const double e0 = edge(a, b, sx, sy) * area, e1 = edge(b, c, sx, sy) * area,
                       e2 = edge(c, a, sx, sy) * area;
          inside += e0 >= 0 && e1 >= 0 && e2 >= 0;
        }
      }
      if (inside)
        Over(x, y, argb, static_cast<double>(inside) / (kSamples * kSamples));
    }
  }
}

void Raster::OverPremultiplied(int x, int y, const Channels& c) {
  std::uint32_t& d = pixels_[static_cast<size_t>(y) * width_ + x];
  const double alpha = std::min(c[3], 255.0);
  std::uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    const double v = std::min(c[k], 255.0) + Channel(d, 8 * k) * (1 - alpha / 255);
    out |= static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << (8 * k);
  }
  d = out;
}

void Raster::DrawPicture(const RectF& dest, const PictureView& picture, Sampling sampling) {
  const Resampler sampler(picture, dest, sampling);
  const Rect a = sampler.Area();
  const Span s = Clipped(a.Left, a.Top, a.Right, a.Bottom);
  for (int y = s.top; y < s.bottom; ++y) {
    for (int x = s.left; x < s.right; ++x) {
      if (const auto c = sampler.At(x, y))
        OverPremultiplied(x, y, *c);
    }
  }
}

int CornerInset(int radius, int row) {
  if (radius <= 0 || row < 0 || row >= radius)
    return 0;
  // The circle's distance from the side, taken at the centre of the row.
  const double dy = radius - row - 0.5;
  return static_cast<int>(std::lround(radius - std::sqrt(radius * radius - dy * dy)));
}

namespace {

// The inset of row y of r: the nearer of its top and bottom corners decides.
int RowInset(const Rect& r, PixelCorners corners, int y) {
  const int fromTop = y - r.Top, fromBottom = r.Bottom - 1 - y;
  if (fromTop < corners.top)
    return CornerInset(corners.top, fromTop);
  if (fromBottom < corners.bottom)
    return CornerInset(corners.bottom, fromBottom);
  return 0;
}

}  // namespace

void Raster::Gradient(const Rect& r, std::uint32_t top, std::uint32_t bottom, double flatUntil,
                      PixelCorners corners) {
  const int h = std::max(r.Bottom - r.Top - 1, 1);
  for (int y = r.Top; y < r.Bottom; ++y) {
    const double t = static_cast<double>(y - r.Top) / h;
    const double u = t <= flatUntil ? 0 : (t - flatUntil) / (1 - flatUntil);
    const int inset = RowInset(r, corners, y);
    Fill({r.Left + inset, y, r.Right - inset, y + 1}, LerpArgb(top, bottom, u));
  }
}

void Raster::Frame(const Rect& r, std::uint32_t argb, bool bottomEdge, PixelCorners corners) {
  for (int y = r.Top; y < r.Bottom; ++y) {
    const int inset = RowInset(r, corners, y);
    const bool edgeRow = y == r.Top || (bottomEdge && y == r.Bottom - 1);
    if (edgeRow) {
      Fill({r.Left + inset, y, r.Right - inset, y + 1}, argb);
      continue;
    }
    // Down a corner the outline also covers the step to the row nearer the edge, so the arc
    // stays closed.
    const bool inTop = y - r.Top < corners.top;
    const int nearer = RowInset(r, corners, inTop ? y - 1 : y + 1);
    const int width = std::max(1, nearer - inset);
    Fill({r.Left + inset, y, r.Left + inset + width, y + 1}, argb);
    Fill({r.Right - inset - width, y, r.Right - inset, y + 1}, argb);
  }
}

void Raster::MakeOpaque(const Rect& r) {
  const Span s = Clipped(r.Left, r.Top, r.Right, r.Bottom);
  for (int y = s.top; y < s.bottom; ++y) {
    for (int x = s.left; x < s.right; ++x)
      pixels_[static_cast<size_t>(y) * width_ + x] |= 0xFF000000u;
  }
}

}  // namespace quorvel
