/*
 * Tests FitWithin, which places a window rectangle inside a work area, given a scroll-bar
 * thickness and whether to centre it. A window that fits is centred, or if kept is moved in only
 * as far as needed. A side that does not fit is cut to the work area, and the other side grows by
 * one bar. That growth can make the other side too long in turn, and then it is cut as well. Each
 * returned WindowFit is compared whole with the expected one.
 */
#include <gtest/gtest.h>

#include "about/WindowFit.h"

namespace quorvel {
namespace {

// Turns a width and height into the right and bottom edges that a Rect holds.
constexpr Rect Sized(int left, int top, int w, int h) {
  return {left, top, left + w, top + h};
}

TEST(WindowFit, TheWindowLiesWithinTheWorkAreaAndScrollsWhereItIsCut) {
  // Scroll-bar thickness: cutting the height widens the window by this much, and cutting the width
  // makes it this much taller.
  constexpr int kBar = 26;
  struct Case {
    const char* what;
    Rect window, work;
    bool centre;
    WindowFit expected;
  };
  // Each expected WindowFit is the placed rectangle, then whether a bar runs below, then whether
  // one runs beside it. Centring splits the spare room, as in (1920−660)/2 = 630 and (1040−720)/2
  // = 160. A kept window past the right and bottom edges gets left 1920−660 = 1260 and top
  // 1040−720 = 320.
  const Case cases[] = {
      {"fits: centred",
       Sized(0, 0, 660, 720),
       {0, 0, 1920, 1040},
       true,
       {Sized(630, 160, 660, 720)}},
      // The About window at 150 % (972 x 1017 and its frame) over a 1600 x 900 display whose
      // taskbar leaves 860: cut to that height, one bar wider, its title bar at the top.
      {"too tall at 150 % on 1600 x 900",
       Sized(0, 0, 978, 1049),
       {0, 0, 1600, 860},
       true,
       {Sized(298, 0, 1004, 860), false, true}},
      {"the taskbar at the top",
       Sized(0, 0, 978, 1049),
       {0, 40, 1600, 900},
       true,
       {Sized(298, 40, 1004, 860), false, true}},
      {"a display left of the primary one",
       Sized(0, 0, 660, 720),
       {-1280, 0, 0, 984},
       true,
       {Sized(-970, 132, 660, 720)}},
      {"kept where it is when it fits",
       Sized(100, 50, 660, 720),
       {0, 0, 1920, 1040},
       false,
       {Sized(100, 50, 660, 720)}},
      {"moved in no further than needed",
       Sized(1500, 500, 660, 720),
       {0, 0, 1920, 1040},
       false,
       {Sized(1260, 320, 660, 720)}},
      {"above and left of the area",
       Sized(-300, -200, 660, 720),
       {0, 40, 1920, 1080},
       false,
       {Sized(0, 40, 660, 720)}},
      {"too tall, kept: its top comes down",
       Sized(100, -30, 978, 1049),
       {0, 0, 1600, 860},
       false,
       {Sized(100, 0, 1004, 860), false, true}},
      {"too wide only: a bar below",
       Sized(0, 0, 1700, 700),
       {0, 0, 1600, 860},
       true,
       {Sized(0, 67, 1600, 726), true, false}},
      {"too wide, and then too tall with its bar",
       Sized(0, 0, 1700, 850),
       {0, 0, 1600, 860},
       true,
       {Sized(0, 0, 1600, 860), true, true}},
      {"larger both ways",
       Sized(0, 0, 2000, 1200),
       {0, 0, 1600, 860},
       true,
       {Sized(0, 0, 1600, 860), true, true}},
  };
  for (const Case& c : cases) {
    const WindowFit got = FitWithin(c.window, c.work, kBar, c.centre);
    EXPECT_EQ(got, c.expected) << c.what << ": " << got.window.Left << "," << got.window.Top << " "
                               << got.window.Right - got.window.Left << "x"
                               << got.window.Bottom - got.window.Top;
  }
}

}  // namespace
}  // namespace quorvel
