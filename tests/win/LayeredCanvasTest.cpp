// A canvas whose bitmap could not be made draws nothing and shows nothing, without a fault.
#include <windows.h>

#include <gtest/gtest.h>

#include "strip/StripPainter.h"
#include "tests/support/Fakes.h"
#include "win/LayeredCanvas.h"

namespace quorvel::win {
namespace {

TEST(LayeredCanvas, ABitmapThatCannotBeMadeIsNeverDrawnInto) {
  // Sixteen gigabytes: no system gives that.
  LayeredCanvas canvas(1 << 16, 1 << 16);
  ASSERT_EQ(canvas.Pixels(), nullptr);
  Raster r = canvas.Surface();
  EXPECT_EQ(r.Width() * r.Height(), 0) << "a surface of no pixels";
  r.Fill({0, 0, 100, 100}, 0xFF000000);
  r.Gradient({0, 0, 100, 100}, 0xFF000000, 0xFFFFFFFF, 0.5, {3, 3});
  r.Frame({0, 0, 100, 100}, 0xFF000000, true, {2, 2});
  r.MakeOpaque({0, 0, 100, 100});
  test::FakeIconPort icons;
  test::FakeDialogs dialogs;
  SlotGrid grid(icons, dialogs);
  grid.AddFileToTab(0, u"C:\\Tools\\app.exe");
  PaintStrip(canvas, StripGeometry(96), grid, StripMarks{}, nullptr);
  EXPECT_FALSE(canvas.ShowOn(nullptr));
}

}  // namespace
}  // namespace quorvel::win
