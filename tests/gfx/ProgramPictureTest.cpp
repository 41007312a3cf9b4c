#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/ProgramPicture.h"

namespace quorvel {
namespace {

// The picture of a program whose drive is away: a window, opaque and light inside, on
// transparent ground, at every slot size; its title bar darker than its body.
TEST(ProgramPicture, AWindowOnTransparentGroundAtEverySize) {
  for (const int side : {16, 32, 48, 64, 256}) {
    SCOPED_TRACE(side);
    const std::vector<std::uint32_t> p = DrawProgramPicture(side);
    ASSERT_EQ(p.size(), static_cast<std::size_t>(side) * side);
    const auto at = [&](double x, double y) {
      return p[static_cast<std::size_t>(y * side / 32) * side +
               static_cast<std::size_t>(x * side / 32)];
    };
    const auto light = [](std::uint32_t c) { return (c >> 8 & 0xFF); };
    EXPECT_EQ(at(0, 0) >> 24, 0u) << "transparent around";
    EXPECT_EQ(at(31, 31) >> 24, 0u);
    EXPECT_EQ(at(16, 22) >> 24, 0xFFu) << "the body is opaque";
    EXPECT_LT(light(at(12, 8)), light(at(16, 23))) << "the title bar is darker than the body";
  }
  EXPECT_TRUE(DrawProgramPicture(0).empty());
  EXPECT_TRUE(DrawProgramPicture(kLargestProgramPicture + 1).empty());
}

}  // namespace
}  // namespace quorvel
