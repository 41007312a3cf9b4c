#include "gfx/ProgramPicture.h"

#include <algorithm>
#include <tuple>

#include "gfx/Raster.h"

namespace quorvel {

namespace {

constexpr std::uint32_t kFrame = 0xFF4E565F, kTitle = 0xFF7D8893, kTitleLight = 0xFF96A1AC;
constexpr std::uint32_t kBody = 0xFFD9DDE1, kBodyShade = 0xFFC3C8CE, kLine = 0xFF98A0A8;
constexpr std::uint32_t kButton = 0xFFE8EBEE;

}  // namespace

std::vector<std::uint32_t> DrawProgramPicture(int side) {
  if (side < 1 || side > kLargestProgramPicture)
    return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side, 0);
  Raster r(pixels.data(), side, side);
  // Laid out on a grid of 32 units, the size of a slot at 100 %.
  const double u = side / 32.0;
  const RectF window{2 * u, 5 * u, 30 * u, 27 * u};
  const double stroke = std::max(u, 1.0), radius = 2.5 * u;
  r.FillRoundRect(window, CornerRadii::All(radius), kFrame);
  const RectF inner = window.Inset(stroke);
  const double titleBottom = window.top + 6 * u;
  r.FillRoundRect({inner.left, inner.top, inner.right, titleBottom},
                  {radius - stroke, radius - stroke, 0, 0},
                  Paint(Paint::Direction::Down, {{0, kTitleLight}, {1, kTitle}}));
  r.FillRoundRect({inner.left, titleBottom, inner.right, inner.bottom},
                  {0, 0, radius - stroke, radius - stroke},
                  Paint(Paint::Direction::Down, {{0, kBody}, {1, kBodyShade}}));
  // The title bar's button, and lines of content.
  r.FillRoundRect({24 * u, 7 * u, 27 * u, 9.5 * u}, CornerRadii::All(0.5 * u), kButton);
  const double line = std::max(2 * u, 1.0);
  for (const auto& [from, to, top] : {std::tuple{6.0, 26.0, 15.0}, {6.0, 22.0, 19.0}}) {
    r.FillRoundRect({from * u, top * u, to * u, top * u + line}, CornerRadii::All(line / 2), kLine);
  }
  return pixels;
}

}  // namespace quorvel
