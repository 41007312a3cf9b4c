#include "gfx/Resample.h"

#include <algorithm>
#include <cmath>

#include "gfx/Raster.h"

namespace quorvel {

namespace {

double Channel(std::uint32_t argb, int shift) {
  return static_cast<double>((argb >> shift) & 0xFF);
}

Channels ChannelsOf(std::uint32_t argb) {
  return {Channel(argb, 0), Channel(argb, 8), Channel(argb, 16), Channel(argb, 24)};
}

// The source span under a target pixel's part inside the picture's place, along one axis.
struct Footprint {
  double from, to;
};

Footprint FootprintOf(int p, double start, double end, double scale) {
  const double a = std::max<double>(p, start), b = std::min<double>(p + 1, end);
  return {(a - start) * scale, (b - start) * scale};
}

}  // namespace

Resampler::Resampler(const PictureView& picture, const RectF& dest, Sampling sampling)
    : picture_(picture), dest_(dest), sampling_(sampling) {
  if (picture.Empty() || dest.Width() <= 0 || dest.Height() <= 0)
    return;
  if (sampling == Sampling::Average) {
    area_ = {static_cast<int>(std::floor(dest.left)), static_cast<int>(std::floor(dest.top)),
             static_cast<int>(std::ceil(dest.right)), static_cast<int>(std::ceil(dest.bottom))};
    return;
  }
  const auto centreIn = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
  area_ = {centreIn(dest.left), centreIn(dest.top), centreIn(dest.right), centreIn(dest.bottom)};
  whole_ = sampling == Sampling::Sharp && std::fmod(dest.Width(), picture.width) == 0 &&
           std::fmod(dest.Height(), picture.height) == 0;
}

std::optional<Channels> Resampler::At(int x, int y) const {
  switch (sampling_) {
    case Sampling::Average:
      return Averaged(x, y);
    case Sampling::Sharp:
      if (!whole_)
        return ChannelsOf(Interpolated(x, y));
      [[fallthrough]];
    case Sampling::Nearest:
      return ChannelsOf(Repeated(x, y));
  }
  return std::nullopt;
}

std::uint32_t Resampler::Repeated(int x, int y) const {
  const PictureView& p = picture_;
  const int u = static_cast<int>(std::floor((x - dest_.left) * p.width / dest_.Width()));
  const int v = static_cast<int>(std::floor((y - dest_.top) * p.height / dest_.Height()));
  return p.At(std::clamp(u, 0, p.width - 1), std::clamp(v, 0, p.height - 1));
}

// Bilinear on premultiplied pixels, sampled at the centre of the target pixel; the picture's
// edge pixels continue beyond it.
std::uint32_t Resampler::Interpolated(int x, int y) const {
  const PictureView& p = picture_;
  const auto at = [&](int u, int v) {
    return p.At(std::clamp(u, 0, p.width - 1), std::clamp(v, 0, p.height - 1));
  };
  const double sx = (x + 0.5 - dest_.left) * p.width / dest_.Width() - 0.5;
  const double sy = (y + 0.5 - dest_.top) * p.height / dest_.Height() - 0.5;
  const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
  const double fx = sx - x0, fy = sy - y0;
  return LerpArgb(LerpArgb(at(x0, y0), at(x0 + 1, y0), fx),
                  LerpArgb(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

std::optional<Channels> Resampler::Averaged(int x, int y) const {
  const PictureView& p = picture_;
  const double sx = p.width / dest_.Width(), sy = p.height / dest_.Height();
  const Footprint fy = FootprintOf(y, dest_.top, dest_.bottom, sy);
  const Footprint fx = FootprintOf(x, dest_.left, dest_.right, sx);
  if (fy.to <= fy.from || fx.to <= fx.from)
    return std::nullopt;
  Channels sum{0, 0, 0, 0};
  for (int v = static_cast<int>(fy.from);
       v < std::min(p.height, static_cast<int>(std::ceil(fy.to))); ++v) {
    const double wy = std::min<double>(v + 1, fy.to) - std::max<double>(v, fy.from);
    for (int u = static_cast<int>(fx.from);
         u < std::min(p.width, static_cast<int>(std::ceil(fx.to))); ++u) {
      const double w = wy * (std::min<double>(u + 1, fx.to) - std::max<double>(u, fx.from));
      const std::uint32_t s = p.At(u, v);
      for (int k = 0; k < 4; ++k)
        sum[k] += Channel(s, 8 * k) * w;
    }
  }
  // A whole target pixel stands for sx * sy source pixels; a part of one for less.
  const double norm = sx * sy;
  for (double& c : sum)
    c /= norm;
  return sum;
}

}  // namespace quorvel
