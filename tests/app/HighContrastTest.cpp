// Under high contrast the strip and its menu draw in the system's colours, follow a change of
// the setting at once, and come back pixel for pixel when it goes off. Wine cannot switch high
// contrast on, so the strip is told through its seam; the colours are set as a scheme would.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Palette.h"
#include "tests/app/StripFixture.h"
#include "tests/support/ReviewRender.h"
#include "tests/support/SystemColours.h"
#include "win/WinIcons.h"

namespace quorvel {
namespace {

using namespace quorvel::test;

class HighContrastTest : public StripFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(form->Handle(), nullptr);
    form->SetContrastSource([this] { return on; });
    SetWindowPos(form->Handle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  // Switched as the user switches it: the setting, then the system's word of it.
  void Switch(bool highContrast, UINT message = WM_SETTINGCHANGE) {
    on = highContrast;
    SendMessageW(form->Handle(), message, message == WM_SETTINGCHANGE ? SPI_SETHIGHCONTRAST : 0, 0);
    Pump(20);
  }
  std::vector<std::uint32_t> Pixels() const {
    const auto& c = form->Canvas();
    return {c.Pixels(), c.Pixels() + std::size_t(c.Width()) * std::size_t(c.Height())};
  }
  std::uint32_t At(int x, int y) const { return form->Canvas().At(x, y); }
  static std::uint32_t Sys(int index) { return HighContrastColours::Argb(index); }
  static constexpr std::uint32_t kRed = 0xFFCC2020;

  HighContrastColours scheme;
  bool on = false;
};

TEST_F(HighContrastTest, TheStripDrawsInTheSystemsColoursAndComesBackPixelForPixel) {
  form->Grid().AddFileToTab(0, u"C:\\Tools\\a.exe");
  form->Grid().AddFileToTab(0, u"C:\\Tools\\b.exe");
  // A picture whose left half is red and whose right half is see-through.
  std::vector<std::uint32_t> half(32 * 32, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x)
      half[std::size_t(y) * 32 + x] = kRed;
  }
  form->Grid().SlotImages[0][0].Picture = std::make_shared<win::SlotPicture>(32, 32, half);
  form->Run(MenuCommand::Hint);  // the query, cancelled: the strip shows what changed
  ShowWindow(form->Handle(), SW_SHOW);
  SetForegroundWindow(form->Handle());
  SetFocus(form->Handle());
  Pump();
  const std::vector<std::uint32_t> dark = Pixels();
  EXPECT_EQ(At(200, 40), palette::kPageTop) << "the dark page";
  EXPECT_EQ(At(10, 42), kRed);

  const std::pair<UINT, const char*> changes[] = {{WM_SETTINGCHANGE, "a setting"},
                                                  {WM_SYSCOLORCHANGE, "the colours"},
                                                  {WM_THEMECHANGED, "the theme"}};
  for (const auto& [message, what] : changes) {
    SCOPED_TRACE(what);
    Switch(true, message);
    EXPECT_EQ(At(200, 40), Sys(COLOR_WINDOW)) << "the page, as a window";
    EXPECT_EQ(At(0, 40), Sys(COLOR_WINDOWTEXT)) << "its line";
    EXPECT_EQ(At(7, 22), Sys(COLOR_HIGHLIGHT)) << "the visible tab's header";
    EXPECT_EQ(At(2 + 62 + 5, 22), Sys(COLOR_BTNFACE)) << "another header, as a button";
    EXPECT_EQ(At(10, 42), kRed) << "a program's picture stays as it is";
    EXPECT_EQ(At(26, 42), Sys(COLOR_WINDOW)) << "and what of it is see-through shows the page";
    EXPECT_EQ(At(318, 5) >> 24, 0u) << "what is see-through stays see-through";
    if (message == WM_SETTINGCHANGE) {
      WriteReviewRender("high-contrast-strip", form->Canvas().Width(), form->Canvas().Height(),
                        Pixels());
    }
    Switch(false, message);
    EXPECT_EQ(Pixels(), dark) << "off again: the dark strip, pixel for pixel";
  }

  // The focus mark in the window's text colour.
  Switch(true);
  SendMessageW(form->Handle(), WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_EQ(At(2 + 32 + 1, 26 + 1), Sys(COLOR_WINDOWTEXT));
  WriteReviewRender("high-contrast-strip-focus", form->Canvas().Width(), form->Canvas().Height(),
                    Pixels());
  Switch(false);
  EXPECT_EQ(At(2 + 32 + 1, 26 + 1), palette::kFocusMark);
}

// The menu's items: a window's colours at rest, the selection's when selected; the open menu
// round them as well, read from the screen.
TEST_F(HighContrastTest, TheMenuDrawsInTheSystemsColours) {
  const HDC screen = GetDC(nullptr);
  const win::UniqueDc dc(CreateCompatibleDC(screen));
  const win::UniqueBitmap bitmap(CreateCompatibleBitmap(screen, 200, 24));
  ReleaseDC(nullptr, screen);
  const win::SelectGuard selected(dc.get(), bitmap.get());
  const auto drawn = [&](UINT state, COLORREF& background, COLORREF text) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_MENU;
    d.itemData = form->MenuItemData(MenuCommand::Exit);
    d.itemState = state;
    d.hDC = dc.get();
    d.rcItem = {0, 0, 200, 24};
    EXPECT_TRUE(SendMessageW(form->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d)));
    background = GetPixel(dc.get(), 3, 12);
    bool captioned = false;
    for (int x = 34; x < 150 && !captioned; ++x) {
      for (int y = 4; y < 20 && !captioned; ++y)
        captioned = GetPixel(dc.get(), x, y) == text;
    }
    return captioned;
  };
  COLORREF background = 0;
  Switch(true);
  EXPECT_TRUE(drawn(0, background, GetSysColor(COLOR_WINDOWTEXT)));
  EXPECT_EQ(background, GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(drawn(ODS_SELECTED, background, GetSysColor(COLOR_HIGHLIGHTTEXT)));
  EXPECT_EQ(background, GetSysColor(COLOR_HIGHLIGHT));
  Switch(false);
  EXPECT_TRUE(drawn(0, background, RGB(255, 255, 255)));
  EXPECT_EQ(background, RGB(0x33, 0x33, 0x33));

  // The open menu, as it shows: most of it the background of its look.
  for (const bool highContrast : {true, false}) {
    Switch(highContrast);
    std::vector<std::uint32_t> shot;
    int width = 0, height = 0;
    EXPECT_TRUE(WhileMenuOpen(
        [&] {
          form->Popup({40, 40});
        },
        [&](HWND menu) {
          Sleep(300);  // drawn by now
          RECT r{};
          GetWindowRect(menu, &r);
          width = r.right - r.left;
          height = r.bottom - r.top;
          const HDC from = GetDC(nullptr);
          const win::UniqueDc to(CreateCompatibleDC(from));
          BITMAPINFO info{};
          info.bmiHeader.biSize = sizeof info.bmiHeader;
          info.bmiHeader.biWidth = width;
          info.bmiHeader.biHeight = -height;
          info.bmiHeader.biPlanes = 1;
          info.bmiHeader.biBitCount = 32;
          void* bits = nullptr;
          const win::UniqueBitmap copy(
              CreateDIBSection(from, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
          {
            const win::SelectGuard s(to.get(), copy.get());
            BitBlt(to.get(), 0, 0, width, height, from, r.left, r.top, SRCCOPY);
            GdiFlush();
          }
          ReleaseDC(nullptr, from);
          const auto* p = static_cast<const std::uint32_t*>(bits);
          shot.assign(p, p + std::size_t(width) * std::size_t(height));
        }));
    const std::uint32_t back =
        (highContrast ? Sys(COLOR_WINDOW) : palette::kMenuBackground) & 0xFFFFFF;
    std::size_t count = 0;
    for (const std::uint32_t pixel : shot)
      count += (pixel & 0xFFFFFF) == back;
    EXPECT_GT(count, shot.size() / 2) << (highContrast ? "high contrast" : "dark");
    if (highContrast)
      WriteReviewRender("high-contrast-menu", width, height, shot);
  }
}

}  // namespace
}  // namespace quorvel
