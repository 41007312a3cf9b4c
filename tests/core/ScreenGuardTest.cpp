#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/ScreenGuard.h"

namespace quorvel {

// Found by argument-dependent lookup, so it must live beside Position.
void PrintTo(const Position& p, std::ostream* os) {
  *os << "(" << p.Left << ", " << p.Top << ")";
}

namespace {

// The strip at 100 %.
constexpr std::int32_t kWidth = 321, kHeight = 61;

const Rect kFullHd{0, 0, 1920, 1040};
const Rect kTaskbarAtTop{0, 40, 1920, 1080};
const Rect kRightOfPrimary{1920, 0, 3200, 984};
const Rect kLeftOfPrimary{-1280, 0, 0, 984};

struct Case {
  const char* name;
  std::vector<Rect> areas;
  Position at;
  Position expected;  // where KeepOnScreen puts it
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class KeepOnScreenTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeepOnScreenTest, KeepsWhatTheUserCanReachAndResetsTheRest) {
  const Case& c = GetParam();
  EXPECT_EQ(KeepOnScreen(c.areas, c.at.Left, c.at.Top, kWidth, kHeight), c.expected);
}

// Edges on and one past the limits, and the layouts an earlier rule got wrong: a taskbar at
// the top, displays of different heights, a display left of the primary or listed first.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOnScreenTest,
    ::testing::Values(
        Case{"RightEdgeOnTheLimit", {kFullHd}, {1599, 100}, {1599, 100}},
        Case{"RightEdgeOnePast", {kFullHd}, {1600, 100}, {50, 100}},
        Case{"BottomEdgeOnTheLimit", {kFullHd}, {100, 979}, {100, 979}},
        Case{"BottomEdgeOnePast", {kFullHd}, {100, 980}, {100, 50}},
        Case{"FailsBoth", {kFullHd}, {1700, 1000}, {50, 50}},
        Case{"TaskbarAtTopWhollyInside", {kTaskbarAtTop}, {100, 1000}, {100, 1000}},
        Case{"TaskbarAtTopUnderTheBar", {kTaskbarAtTop}, {100, 10}, {100, 50}},
        Case{"OnTheSecondDisplay", {kFullHd, kRightOfPrimary}, {2500, 900}, {2500, 900}},
        Case{"LowOnTheTallerPrimary", {kFullHd, kRightOfPrimary}, {100, 950}, {100, 950}},
        Case{"OnTheSecondDisplayListedFirst", {kRightOfPrimary, kFullHd}, {2500, 900}, {2500, 900}},
        Case{"SpanningTwoAdjacentDisplays", {kFullHd, kRightOfPrimary}, {1800, 100}, {1800, 100}},
        Case{
            "SpanningTwoAdjacentDisplaysLow", {kFullHd, kRightOfPrimary}, {1800, 950}, {1800, 950}},
        // Inside the displays' bounding box though partly below the shorter one's work area.
        Case{"PartlyBelowTheShorterDisplay", {kFullHd, kRightOfPrimary}, {2500, 960}, {2500, 960}},
        Case{"OnTheDisplayLeftOfPrimary", {kFullHd, kLeftOfPrimary}, {-900, 100}, {-900, 100}},
        Case{"OnThePrimaryWithTheLeftDisplayListedLast",
             {kFullHd, kLeftOfPrimary},
             {100, 100},
             {100, 100}},
        Case{"NegativeWhereNoDisplayIs", {kFullHd}, {-500, -300}, {50, 50}},
        Case{"NearTheInt32Limits", {kFullHd}, {2147483600, 2147483600}, {50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeepOnScreen, WithoutWorkAreasNothingMoves) {
  EXPECT_EQ(KeepOnScreen({}, 7000, -7000, kWidth, kHeight), (Position{7000, -7000}));
}

}  // namespace
}  // namespace quorvel
