#include <gtest/gtest.h>

#include "gfx/Dpi.h"

namespace quorvel {
namespace {

// Logical pixels at the usual scales, halves rounded away from zero, and the sizes the windows
// take: the strip's 321 x 61 and the About window's text box edge at 150 %.
TEST(ScaleToDpi, RoundsToTheNearestPixelHalvesAwayFromZero) {
  const struct {
    int logical, dpi, physical;
  } cases[] = {
      {0, 144, 0},
      {1, 96, 1},
      {1, 120, 1},
      {2, 120, 3},
      {-2, 120, -3},
      {1, 144, 2},
      {-1, 144, -2},
      {9, 144, 14},
      {60, 144, 90},
      {61, 144, 92},
      {321, 144, 482},
      {665, 144, 998},
      {678, 120, 848},
      {3, 168, 5},
      {32, 192, 64},
      {7, 0, 7},  // no DPI known: as at 96
      {7, -144, 7},
      {-1000000, 120, -1250000},
      {1073741823, 192, 2147483646},  // the product needs more than 32 bits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleToDpi(c.logical, c.dpi), c.physical) << c.logical << " at " << c.dpi;
  }
}

TEST(ScaleToDpi, ARectangleScalesEdgeByEdge) {
  const Rect r = ScaleToDpi(Rect{-3, 1, 321, 61}, 144);
  EXPECT_EQ(r.Left, -5);
  EXPECT_EQ(r.Top, 2);
  EXPECT_EQ(r.Right, 482);
  EXPECT_EQ(r.Bottom, 92);
}

}  // namespace
}  // namespace quorvel
