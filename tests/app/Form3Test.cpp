// The About window in-process: its frame, its showing and closing, the guide's text box, and
// its look where the look is the behaviour.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "about/AboutLayout.h"
#include "about/AboutTexts.h"
#include "resources/ResourceIds.h"
#include "tests/app/StripFixture.h"
#include "tests/support/Reader.h"
#include "tests/support/ReviewRender.h"
#include "tests/support/SystemColours.h"
#include "Unit3.h"
#include "win/LayeredCanvas.h"

namespace quorvel {
namespace {

constexpr std::uint32_t kEmblemColour = 0xFF20C040, kShotColour = 0xFF2060E0,
                        kGripColour = 0xFFFF00FF;

std::shared_ptr<const win::SlotPicture> Solid(int w, int h, std::uint32_t argb) {
  return std::make_shared<win::SlotPicture>(w, h, std::vector<std::uint32_t>(w * h, argb));
}

// Plain pictures of the real sizes, so that where they land can be told by their colour.
std::shared_ptr<const win::SlotPicture> TestPictures(int id) {
  switch (id) {
    case IDR_EMBLEM:
      return Solid(64, 64, kEmblemColour);
    case IDR_SCREENSHOT:
      return Solid(727, 319, kShotColour);
    case IDR_SIZEGRIP:
      return Solid(11, 11, kGripColour);
    default:
      return nullptr;
  }
}

std::u16string ClipboardText() {
  std::u16string text;
  if (!OpenClipboard(nullptr))
    return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void PutOnClipboard(std::u16string_view text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
  auto* p = static_cast<char16_t*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), p);
  p[text.size()] = 0;
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Holds Ctrl down for this thread's key state, as the keyboard would.
class CtrlHeld {
 public:
  CtrlHeld() {
    GetKeyboardState(saved_);
    BYTE keys[256];
    std::copy(std::begin(saved_), std::end(saved_), keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
    SetKeyboardState(keys);
  }
  ~CtrlHeld() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

int ChannelOf(std::uint32_t c, int shift) {
  return (c >> shift) & 0xFF;
}
bool Near(std::uint32_t got, std::uint32_t want, int tolerance = 3) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(ChannelOf(got, shift) - ChannelOf(want, shift)) > tolerance)
      return false;
  }
  return true;
}
std::uint32_t Rgb(std::uint32_t c) {
  return c & 0xFFFFFF;
}

// The client area as the window prints it, children included.
class Shot {
 public:
  explicit Shot(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    canvas_ = std::make_unique<win::LayeredCanvas>(r.right, r.bottom);
    EXPECT_TRUE(PrintWindow(hwnd, canvas_->Dc(), PW_CLIENTONLY));
    GdiFlush();
  }
  // The colour at a point, without alpha; a point outside fails the test.
  std::uint32_t operator()(int x, int y) const {
    if (x < 0 || y < 0 || x >= canvas_->Width() || y >= canvas_->Height()) {
      ADD_FAILURE() << x << "," << y << " lies outside the client area";
      return 0;
    }
    return canvas_->At(x, y) & 0xFFFFFF;
  }
  const win::LayeredCanvas& Canvas() const { return *canvas_; }

 private:
  std::unique_ptr<win::LayeredCanvas> canvas_;
};

class Form3Test : public ::testing::Test {
 protected:
  std::unique_ptr<TForm3> form = std::make_unique<TForm3>(GetModuleHandleW(nullptr), &TestPictures);

  HWND Memo() { return form->Memo1().Handle(); }
  std::u16string Text() {
    const int n = static_cast<int>(SendMessageW(Memo(), WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(n + 1, L'\0');
    SendMessageW(Memo(), WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(text.data()));
    text.resize(n);
    return {text.begin(), text.end()};
  }
  std::u16string Line(int line) {
    wchar_t buffer[512];
    *reinterpret_cast<WORD*>(buffer) = 511;
    const auto n = SendMessageW(Memo(), EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer));
    return {buffer, buffer + n};
  }
  Shot Print() { return Shot(form->Handle()); }
  // A press and release at a point of the text box, as the mouse gives them.
  void Click(int x, int y) {
    SendMessageW(Memo(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(Memo(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  void Wheel(HWND to, int delta, POINT client) {
    ClientToScreen(form->Handle(), &client);
    SendMessageW(to, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(client.x, client.y));
  }
};

TEST_F(Form3Test, ASmallFixedToolWindowOnTopThatStartsHidden) {
  const HWND w = form->Handle();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(IsWindowVisible(w));
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 648);
  EXPECT_EQ(client.bottom, 678);
  wchar_t caption[64] = {};
  GetWindowTextW(w, caption, 64);
  EXPECT_STREQ(caption, L"About Quorvel");
  const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE), ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(style & WS_SYSMENU) << "the close button";
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(form->VersionText(), u"Quorvel V1.2");
}

TEST_F(Form3Test, ShowingTwiceShowsOneWindowWithOneVersionLine) {
  form->Show();
  form->Show();
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(GetActiveWindow(), form->Handle()) << "shown active";
  EXPECT_EQ(GetFocus(), Memo()) << "the keys go to the guide";
  EXPECT_TRUE(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  int windows = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM count) {
        wchar_t name[32] = {};
        GetClassNameW(hwnd, name, 32);
        *reinterpret_cast<int*>(count) += std::wstring(name) == L"TForm3";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  EXPECT_EQ(windows, 1);

  const int lines = static_cast<int>(GuideLines().size()) + 2;  // the version line, an empty one
  ASSERT_EQ(SendMessageW(Memo(), EM_GETLINECOUNT, 0, 0), lines);
  EXPECT_EQ(Line(0), kVersionText);
  EXPECT_EQ(Line(1), u"");
  EXPECT_EQ(Line(2), u"・ソフトの概要");
  EXPECT_EQ(Line(18), kRightsNotice);
  int versionLines = 0;
  for (int i = 0; i < lines; ++i)
    versionLines += Line(i) == kVersionText;
  EXPECT_EQ(versionLines, 1);
}

TEST_F(Form3Test, CentredAtTheFirstShowingAndWhereLeftAfterwards) {
  form->Show();
  RECT r{}, work{};
  GetWindowRect(form->Handle(), &r);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(r.left - work.left, work.right - r.right, 1);
  EXPECT_NEAR(r.top - work.top, work.bottom - r.bottom, 1);
  SetWindowPos(form->Handle(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  form->Show();
  GetWindowRect(form->Handle(), &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
}

TEST_F(Form3Test, ClosingOnlyHidesIt) {
  MSG stale;
  while (PeekMessageW(&stale, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    // an earlier test's strip, closed in this process, left its quit behind
  }
  form->Show();
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  EXPECT_TRUE(IsWindow(form->Handle()));
  EXPECT_TRUE(IsWindow(Memo()));
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program goes on";
  form->Show();
  EXPECT_EQ(SendMessageW(Memo(), EM_GETLINECOUNT, 0, 0), LRESULT(GuideLines().size()) + 2)
      << "no lines put in again";
}

TEST_F(Form3Test, NothingChangesTheGuide) {
  const std::u16string before = Text();
  SendMessageW(Memo(), EM_SETSEL, 0, 5);
  PutOnClipboard(u"pasted");
  const std::wstring replacement = L"typed";
  struct Input {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  };
  const Input inputs[] = {
      {WM_CHAR, L'x', 0},
      {WM_CHAR, VK_RETURN, 0},
      {WM_KEYDOWN, VK_DELETE, 0},
      {WM_KEYDOWN, VK_BACK, 0},
      {WM_PASTE, 0, 0},
      {WM_CUT, 0, 0},
      {WM_CLEAR, 0, 0},
      {WM_UNDO, 0, 0},
      {EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str())},
      {WM_SETTEXT, 0, reinterpret_cast<LPARAM>(replacement.c_str())},
  };
  for (const Input& in : inputs) {
    SendMessageW(Memo(), in.msg, in.wp, in.lp);
    ASSERT_EQ(Text(), before) << "message " << std::hex << in.msg;
  }
  EXPECT_EQ(ClipboardText(), u"pasted") << "a cut takes nothing away";
}

TEST_F(Form3Test, SelectedTextIsCopiedAndCtrlASelectsAll) {
  SendMessageW(Memo(), EM_SETSEL, 0, 12);
  DWORD start = 0, end = 0;
  SendMessageW(Memo(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 12u);
  SendMessageW(Memo(), WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardText(), u"Quorvel V1.2");

  SendMessageW(Memo(), EM_SETSEL, 14, 14 + 2 + 7);  // across a line break
  SendMessageW(Memo(), WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardText(), u"\r\n・ソフトの概要");

  {
    const CtrlHeld ctrl;
    SendMessageW(Memo(), WM_KEYDOWN, 'A', 0);
    SendMessageW(Memo(), WM_KEYDOWN, 'C', 0);
  }
  const std::u16string all = ClipboardText();
  EXPECT_EQ(all, Text());
  EXPECT_EQ(all.substr(0, 14), u"Quorvel V1.2\r\n");
  EXPECT_EQ(all.size(), static_cast<size_t>(SendMessageW(Memo(), WM_GETTEXTLENGTH, 0, 0)));
}

TEST_F(Form3Test, TheMouseAndTheKeysSelect) {
  const int line = form->Memo1().LineHeight();
  const int textLeft = 2 + 4, lineTop = 2 + 2;  // in the text box
  const auto copied = [&] {
    SendMessageW(Memo(), WM_COPY, 0, 0);
    return ClipboardText();
  };
  // A drag from the start of the text to the far right of line 2.
  SendMessageW(Memo(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(textLeft, lineTop + line / 2));
  SendMessageW(Memo(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(600, lineTop + 2 * line + line / 2));
  SendMessageW(Memo(), WM_LBUTTONUP, 0, MAKELPARAM(600, lineTop + 2 * line + line / 2));
  EXPECT_EQ(copied(), u"Quorvel V1.2\r\n\r\n・ソフトの概要");
  // A double click takes the word.
  SendMessageW(Memo(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(textLeft + 4, lineTop + 2));
  EXPECT_EQ(copied(), u"Quorvel");
  // Down twice keeps to about the same x; Shift+End then selects the rest of line 2.
  BYTE keys[256];
  GetKeyboardState(keys);
  const auto key = [&](WPARAM vk, bool shift) {
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(Memo(), WM_KEYDOWN, vk, 0);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  };
  key(VK_DOWN, false);
  key(VK_DOWN, false);
  key(VK_END, true);
  const std::u16string rest = copied(), whole = u"・ソフトの概要";
  EXPECT_FALSE(rest.empty());
  EXPECT_LT(rest.size(), whole.size()) << "the caret came down past the line's start";
  EXPECT_EQ(whole.substr(whole.size() - rest.size()), rest);
  key(VK_HOME, false);
  key(VK_END, true);
  EXPECT_EQ(copied(), whole);
  key(VK_RIGHT, false);
  key(VK_LEFT, true);
  EXPECT_EQ(copied(), u"要") << "a plain arrow ends the selection at its end";
}

// Under high contrast (told through the window's seam, as Wine cannot switch it) the window, its
// views, its text box and its scroll bars take the system's colours, the pictures stay as they
// are, and a change of the setting is followed at once; off again, the dark look comes back
// pixel for pixel.
TEST_F(Form3Test, HighContrastDrawsInTheSystemsColoursAndOffComesBackAsItWas) {
  const test::HighContrastColours scheme;
  bool on = false;
  form->SetContrastSource([&] { return on; });
  form->Show();
  const auto rgb = [](int index) { return test::HighContrastColours::Argb(index) & 0xFFFFFF; };
  const Shot dark = Print();
  for (const UINT message :
       {UINT{WM_SETTINGCHANGE}, UINT{WM_SYSCOLORCHANGE}, UINT{WM_THEMECHANGED}}) {
    SCOPED_TRACE(message);
    on = true;
    SendMessageW(form->Handle(), message, 0, 0);
    const Shot at = Print();
    EXPECT_EQ(at(3, 3), rgb(COLOR_BTNFACE)) << "the background, as a button's face";
    EXPECT_EQ(at(9 + 3, 345 + 150), rgb(COLOR_WINDOW)) << "the text box, as a window";
    EXPECT_EQ(at(9 + 300, 345), rgb(COLOR_WINDOWTEXT)) << "its frame";
    EXPECT_EQ(at(8 + 20, 8 + 1), rgb(COLOR_WINDOW)) << "the emblem's view";
    EXPECT_EQ(at(8 + 20, 8), rgb(COLOR_WINDOWTEXT)) << "and its frame";
    EXPECT_EQ(at(622, 647), rgb(COLOR_BTNFACE)) << "the corner between the bars";
    EXPECT_EQ(at(625, 345 + 2 + 18 + 2 + 8), rgb(COLOR_GRAYTEXT)) << "the thumb";
    EXPECT_EQ(at(200, 200), dark(200, 200)) << "the screenshot stays as it is";
    bool text = false;
    for (int x = 20; x < 300 && !text; ++x)
      text = at(x, 345 + 10) == rgb(COLOR_WINDOWTEXT) || at(x, 345 + 12) == rgb(COLOR_WINDOWTEXT);
    EXPECT_TRUE(text) << "the guide's first line in the window's text colour";
    if (message == WM_SETTINGCHANGE) {
      const auto& c = at.Canvas();
      test::WriteReviewRender("high-contrast-about", c.Width(), c.Height(),
                              {c.Pixels(), c.Pixels() + std::size_t(c.Width()) * c.Height()});
    }
    on = false;
    SendMessageW(form->Handle(), message, 0, 0);
    const Shot back = Print();
    int differ = 0;
    for (int y = 0; y < kAboutHeight; y += 3) {
      for (int x = 0; x < kAboutWidth; x += 3)
        differ += back(x, y) != dark(x, y);
    }
    EXPECT_EQ(differ, 0) << "off again, the dark look pixel for pixel";
  }
}

TEST_F(Form3Test, TheLookIsDarkWithAnOrangeThumb) {
  const Shot at = Print();
  EXPECT_EQ(at(3, 3), 0x505050u) << "the background";
  EXPECT_EQ(at(640, 340), 0x505050u);
  EXPECT_EQ(at(9 + 3, 345 + 150), 0x333333u) << "the text box, left of its text";
  EXPECT_EQ(at(9 + 300, 345), 0x202020u) << "its frame";
  EXPECT_EQ(at(8 + 20, 8 + 1), 0x404040u) << "the emblem's view, in its padding";
  EXPECT_EQ(at(8 + 20, 8), 0x303030u) << "and its frame";
  EXPECT_TRUE(Near(at(300, 67), 0x303030, 6)) << "the screenshot frame starts dark";
  EXPECT_EQ(at(100, 65 + 270), 0x404040u) << "and is flat after 0.698 of its height";

  // The vertical bar along the right edge, inside the frame's padding: 622..638.
  EXPECT_TRUE(Near(at(623, 345 + 2 + 9), 0x606060, 12)) << "up button, light on its left";
  EXPECT_TRUE(Near(at(637, 345 + 2 + 9), 0x303030, 12)) << "and dark on its right";
  const std::uint32_t thumb = at(625, 345 + 2 + 18 + 2 + 8);
  EXPECT_TRUE(Near(thumb, 0xF4BB40, 0x20)) << std::hex << thumb;
  EXPECT_GT(ChannelOf(thumb, 16), ChannelOf(at(635, 345 + 2 + 18 + 2 + 8), 16))
      << "lighter on the left";
  EXPECT_EQ(at(622, 647), 0x484848u) << "the corner between the bars";
  EXPECT_EQ(at(630, 655), Rgb(kGripColour)) << "holds the grip, centred";
  EXPECT_EQ(at(623, 657), 0x484848u) << "which is no bigger than its own size";
  EXPECT_EQ(at(637, 662), 0x484848u);
}

TEST_F(Form3Test, PicturesSitCentredInTheirViews) {
  const Shot at = Print();
  // The emblem at 0.7: 44.8 px in the 45 px inside the view's padding, from x 10.1 to 54.9.
  EXPECT_EQ(at(32, 32), Rgb(kEmblemColour));
  EXPECT_EQ(at(11, 32), Rgb(kEmblemColour));
  EXPECT_EQ(at(53, 32), Rgb(kEmblemColour));
  EXPECT_TRUE(Near(at(10, 32), kEmblemColour, 0x20) && at(10, 32) != Rgb(kEmblemColour))
      << "the edge pixels are nine tenths covered";
  EXPECT_EQ(at(9, 32), 0x404040u);
  EXPECT_EQ(at(55, 32), 0x404040u);
  // The screenshot fills the width inside the 3 px inset and is centred in its height.
  EXPECT_EQ(at(19, 200), Rgb(kShotColour));
  EXPECT_EQ(at(621, 200), Rgb(kShotColour));
  EXPECT_NE(at(18, 200), Rgb(kShotColour));
  EXPECT_NE(at(622, 200), Rgb(kShotColour));
  EXPECT_EQ(at(300, 69), Rgb(kShotColour));
  EXPECT_EQ(at(300, 332), Rgb(kShotColour));
  EXPECT_NE(at(300, 334), Rgb(kShotColour));
}

TEST_F(Form3Test, TheWheelOverTheEmblemZoomsItByAStepANotch) {
  EXPECT_DOUBLE_EQ(form->EmblemScale(), 0.7);
  Wheel(form->Handle(), 120, {30, 30});
  EXPECT_NEAR(form->EmblemScale(), 0.74, 1e-9);
  Wheel(form->Handle(), -360, {30, 30});
  EXPECT_NEAR(form->EmblemScale(), 0.62, 1e-9);
  // The wheel comes to the focus, the text box; over the emblem it still zooms.
  Wheel(Memo(), 240, {12, 50});
  EXPECT_NEAR(form->EmblemScale(), 0.70, 1e-9);
  Wheel(form->Handle(), 120, {300, 200});  // over the screenshot
  EXPECT_NEAR(form->EmblemScale(), 0.70, 1e-9);
  Wheel(Memo(), 600, {30, 30});
  const Shot shot = Print();
  EXPECT_EQ(shot(10, 32), Rgb(kEmblemColour)) << "larger: it fills the view";
  EXPECT_EQ(shot(9, 32), 0x404040u) << "but stays inside it";
}

TEST_F(Form3Test, TheGuideScrollsByWheelButtonsTrackAndThumb) {
  win::ReadOnlyMemo& memo = form->Memo1();
  const int line = memo.LineHeight();
  ASSERT_TRUE(memo.Layout().vertical.has_value()) << "70 lines overflow the box";
  EXPECT_EQ(memo.ScrollPosition().y, 0);
  Wheel(form->Handle(), -120, {300, 500});  // a notch down over the text box
  EXPECT_EQ(memo.ScrollPosition().y, 3 * line);
  Wheel(Memo(), 240, {300, 500});
  EXPECT_EQ(memo.ScrollPosition().y, 0) << "and back up, never before the start";

  const ScrollBarLayout bar = memo.VerticalBar();
  const Rect down = bar.ForwardButton();
  Click(down.Left + 8, down.Top + 8);
  EXPECT_EQ(memo.ScrollPosition().y, line);
  const int page = memo.Layout().view.Bottom - memo.Layout().view.Top;
  Click(bar.Groove().Left + 4, bar.Groove().Bottom - 2);
  EXPECT_EQ(memo.ScrollPosition().y, line + page) << "the track pages";

  // The thumb, grabbed in its middle and dragged past either end of the bar.
  const Rect thumb = bar.Thumb(memo.VerticalMetrics());
  const int x = (thumb.Left + thumb.Right) / 2, grab = (thumb.Top + thumb.Bottom) / 2;
  SendMessageW(Memo(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, grab));
  SendMessageW(Memo(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 5000));
  EXPECT_EQ(memo.ScrollPosition().y, MaxScrollPosition(memo.VerticalMetrics()));
  EXPECT_GT(memo.ScrollPosition().y, line + page);
  SendMessageW(Memo(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, -5000));
  EXPECT_EQ(memo.ScrollPosition().y, 0);
  SendMessageW(Memo(), WM_LBUTTONUP, 0, MAKELPARAM(x, -5000));
  SendMessageW(Memo(), WM_MOUSEMOVE, 0, MAKELPARAM(x, 5000));
  EXPECT_EQ(memo.ScrollPosition().y, 0) << "released, it no longer follows";
}

// Whatever a wheel setting or a message says, the arithmetic stays in range: a notch down with
// lines beyond counting goes to the end, and a DPI beyond reason is drawn at the largest one.
TEST_F(Form3Test, NumbersBeyondReasonStayInRange) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 0x7FFFFFFF, nullptr, 0));
  Wheel(Memo(), -120, {300, 500});
  SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
  win::ReadOnlyMemo& memo = form->Memo1();
  EXPECT_EQ(memo.ScrollPosition().y, MaxScrollPosition(memo.VerticalMetrics()));
  EXPECT_GT(memo.ScrollPosition().y, 0);

  RECT suggested{0, 0, 100, 100};
  SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(0xFFFF, 0xFFFF),
               reinterpret_cast<LPARAM>(&suggested));
  // The window itself is cut to the work area and scrolls; its parts are laid out at the largest.
  RECT box{};
  GetWindowRect(Memo(), &box);
  EXPECT_EQ(box.right - box.left,
            ScaleToDpi(kGuideMemo.Right, kMaxDpi) - ScaleToDpi(kGuideMemo.Left, kMaxDpi));
}

TEST_F(Form3Test, ASelectionIsUnderlaidOrange) {
  const int line = form->Memo1().LineHeight();
  // From the end of the version line to the start of line 2: the empty line 1 shows only its
  // selected line break, at the text's left edge.
  SendMessageW(Memo(), EM_SETSEL, 12, 16);
  const Shot shot = Print();
  const int textLeft = 9 + 2 + 4, lineTop = 345 + 2 + 2 + line;
  const std::uint32_t lit = shot(textLeft + 1, lineTop + line / 2);
  // 70F69E2D over 333333.
  EXPECT_TRUE(Near(lit, 0x896230, 2)) << std::hex << lit;
  EXPECT_EQ(shot(textLeft + line, lineTop + line / 2), 0x333333u)
      << "only as far as the line break";
  EXPECT_EQ(shot(textLeft + 1, lineTop + line + line / 2), 0x333333u)
      << "nothing of line 2 is selected";
}

TEST_F(Form3Test, ADisplayOfAnotherScaleScalesEverything) {
  const struct {
    int dpi;
    int width, height;         // of the client area
    int memoLeft, memoBottom;  // the text box's edges
    int bar;                   // the width of its vertical scroll bar
  } scales[] = {
      {120, 810, 848, 11, 831, 20},
      {192, 1296, 1356, 18, 1330, 32},
      {144, 972, 1017, 14, 998, 24},  // last: the pixels below are looked at at 150 %
  };
  for (const auto& s : scales) {
    SCOPED_TRACE(s.dpi);
    RECT suggested{100, 50, 100 + 1000, 50 + 1050};
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(s.dpi, s.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    // The content's size: the client area's, or where the display is too small for the window
    // (192 DPI on this screen), what its scroll bars span.
    RECT client{};
    GetClientRect(form->Handle(), &client);
    const auto extent = [&](int bar, LONG clientExtent) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE;
      const LONG_PTR style = GetWindowLongPtrW(form->Handle(), GWL_STYLE);
      const bool shown = style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL);
      return shown && GetScrollInfo(form->Handle(), bar, &info) ? info.nMax - info.nMin + 1
                                                                : clientExtent;
    };
    EXPECT_EQ(extent(SB_HORZ, client.right), s.width);
    EXPECT_EQ(extent(SB_VERT, client.bottom), s.height);
    RECT memo{};
    GetWindowRect(Memo(), &memo);
    MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&memo), 2);
    EXPECT_EQ(memo.left, s.memoLeft);
    EXPECT_EQ(memo.bottom, s.memoBottom);
    const Rect bar = form->Memo1().VerticalBar().Bar();
    EXPECT_EQ(bar.Right - bar.Left, s.bar);
  }
  const Shot shot = Print();
  // The emblem at 0.7 of 1.5 times its size: 67.2 px in the 68 from 15, so from 15.4 on.
  EXPECT_EQ(shot(16, 48), Rgb(kEmblemColour));
  EXPECT_EQ(shot(81, 48), Rgb(kEmblemColour));
  EXPECT_NE(shot(84, 48), Rgb(kEmblemColour));
  EXPECT_EQ(shot(960, 1000), 0x505050u);
}

// 150 % on a 1600 x 900 display whose taskbar leaves 860: the window is taller than the work
// area. It lies within it, title bar and close button in reach, and its content scrolls.
TEST_F(Form3Test, OnADisplayTooSmallForItItStaysWithinReachAndScrolls) {
  RECT suggested{100, 50, 100 + 1000, 50 + 1050};
  SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  form->PlaceOn({0, 0, 1600, 860}, true);
  RECT window{}, client{};
  GetWindowRect(form->Handle(), &window);
  GetClientRect(form->Handle(), &client);
  EXPECT_GE(window.left, 0);
  EXPECT_GE(window.top, 0) << "the title bar on the display";
  EXPECT_LE(window.right, 1600);
  EXPECT_LE(window.bottom, 860);
  EXPECT_GE(client.right, 972) << "as wide as ever: the bar takes room of its own";
  EXPECT_LT(client.bottom, 1017);
  const LONG_PTR style = GetWindowLongPtrW(form->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_FALSE(style & WS_HSCROLL);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(form->Handle(), SB_VERT, &si));
  EXPECT_EQ(si.nMax, 1016);
  EXPECT_EQ(static_cast<LONG>(si.nPage), client.bottom);

  SendMessageW(form->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  const int offset = 1017 - client.bottom;
  EXPECT_EQ(form->ScrollOffset().y, offset);
  RECT memo{};
  GetWindowRect(Memo(), &memo);
  MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&memo), 2);
  EXPECT_EQ(memo.bottom, ScaleToDpi(345 + 320, 144) - offset) << "the guide moves with the rest";
  EXPECT_LE(memo.bottom, client.bottom);
  EXPECT_EQ(Print()(960, 1000 - offset), 0x505050u) << "the content's bottom shows";
  Wheel(form->Handle(), 120, {700, 100});  // over the screenshot: the window scrolls
  EXPECT_EQ(form->ScrollOffset().y, offset - 3 * ScaleToDpi(16, 144));
  form->PlaceOn({0, 0, 1920, 1080}, false);
  EXPECT_FALSE(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_VSCROLL) << "room again";
  EXPECT_EQ(form->ScrollOffset().y, 0);
}

TEST_F(Form3Test, EscapeClosesIt) {
  for (const bool inGuide : {true, false}) {
    form->Show();
    SendMessageW(inGuide ? Memo() : form->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(IsWindowVisible(form->Handle())) << (inGuide ? "from the guide" : "the window");
    EXPECT_TRUE(IsWindow(form->Handle()));
  }
}

// What is drawn and is no window has a name for a reader, and the guide reads as read-only
// text whose value is the whole guide.
TEST_F(Form3Test, AReaderFindsTheGuideAndTheDrawnPartsByName) {
  form->Show();
  const test::ComPtr<IAccessible> guide = test::ClientObject(Memo());
  ASSERT_TRUE(guide);
  EXPECT_EQ(test::Role(guide.Get(), CHILDID_SELF), ROLE_SYSTEM_TEXT);
  EXPECT_EQ(test::Name(guide.Get(), CHILDID_SELF), L"使い方");
  const std::u16string text = Text();
  EXPECT_EQ(test::Value(guide.Get(), CHILDID_SELF), std::wstring(text.begin(), text.end()));
  const long state = test::State(guide.Get(), CHILDID_SELF);
  EXPECT_TRUE(state & STATE_SYSTEM_READONLY);
  EXPECT_TRUE(state & STATE_SYSTEM_FOCUSED) << "the keys go to it";
  EXPECT_EQ(test::Role(guide.Get(), 1), ROLE_SYSTEM_SCROLLBAR);
  EXPECT_EQ(test::Value(guide.Get(), 1), L"0");
  Wheel(Memo(), -120 * 100, {100, 500});
  EXPECT_EQ(test::Value(guide.Get(), 1), L"100") << "at the end";

  const test::ComPtr<IAccessible> about = test::ClientObject(form->Handle());
  ASSERT_TRUE(about);
  EXPECT_EQ(test::Children(about.Get()), (std::vector<long>{1, 2, 3, 4, 0})) << "the guide: 0";
  EXPECT_EQ(test::Name(about.Get(), 1), L"Quorvel のエンブレム");
  EXPECT_EQ(test::Role(about.Get(), 2), ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(test::Name(about.Get(), 2), L"Quorvel V1.2");
  const std::u16string rights(kRightsNotice);
  EXPECT_EQ(test::Name(about.Get(), 3), std::wstring(rights.begin(), rights.end()));
  EXPECT_EQ(test::Role(about.Get(), 4), ROLE_SYSTEM_GRAPHIC);
  EXPECT_FALSE(test::Name(about.Get(), 4).empty());
  POINT origin{0, 0};
  ClientToScreen(form->Handle(), &origin);
  const RECT label = test::Location(about.Get(), 2);
  EXPECT_EQ(label.left, origin.x + 65);
  EXPECT_EQ(label.top, origin.y + 8);
  EXPECT_EQ(label.right - label.left, 248);
  VARIANT focus;
  VariantInit(&focus);
  ASSERT_EQ(about->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.vt, VT_DISPATCH) << "the guide's own object";
  VariantClear(&focus);

  form.reset();
  long count = 0;
  EXPECT_EQ(guide->get_accChildCount(&count), CO_E_OBJNOTCONNECTED) << "kept after it went";
  EXPECT_EQ(about->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
}

// The strip's About command with the strip hidden: the window shows, and closing it leaves
// the program running.
class AboutCommandTest : public test::StripFixture {};

TEST_F(AboutCommandTest, ClosingTheAboutWindowWhileTheStripIsHiddenEndsNothing) {
  TForm3 about(GetModuleHandleW(nullptr), &TestPictures);
  form->SetAbout([&about] { return &about; });
  form->Run(MenuCommand::Mini);
  ASSERT_FALSE(IsWindowVisible(form->Handle()));
  form->Run(MenuCommand::About);
  EXPECT_TRUE(IsWindowVisible(about.Handle()));
  SendMessageW(about.Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(about.Handle()));
  EXPECT_TRUE(IsWindow(form->Handle()));
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  form->Run(MenuCommand::About);
  EXPECT_TRUE(IsWindowVisible(about.Handle())) << "and it comes back";
  form->SetAbout(nullptr);
}

// The views show the pictures the executable carries, each the right way round at its place;
// a source without them leaves the views empty but framed. The text box keeps its colours
// either way.
TEST(Form3Pictures, TheViewsShowTheExecutablesPicturesOrStayEmpty) {
  const win::ComApartment com;
  struct Probe {
    int x, y;
    std::uint32_t rgb;
    int tolerance;
    const char* what;
  };
  const struct {
    const char* source;
    PictureSource pictures;
    std::vector<Probe> probes;
  } cases[] = {
      {"the executable's pictures",
       &win::LoadPictureResource,
       {
           {20, 18, 0x74C04C, 3, "the emblem's back tab"},
           {32, 30, 0xB9EC91, 4, "the emblem's front, light at the top"},
           {15, 45, 0x9ADD70, 4, "and darker lower down"},
           {11, 11, 0x404040, 0, "the emblem's transparent corner shows the view"},
           {44, 84, 0xFFFFFF, 0, "the screenshot's callout box at the top left"},
           {23, 72, 0x526374, 3, "the screenshot's ground, lighter at the top"},
           {23, 330, 0x34404C, 3, "and darker at the bottom"},
           {557, 240, 0x333333, 3, "the menu on the right of it"},
       }},
      {"no pictures",
       [](int) { return std::shared_ptr<const win::SlotPicture>(); },
       {
           {32, 32, 0x404040, 0, "the emblem's view, empty"},
           {8 + 20, 8, 0x303030, 0, "and framed"},
           {300, 67, 0x303030, 6, "the screenshot's view, empty: dark at the top"},
           {300, 65 + 270, 0x404040, 0, "and lighter below"},
           {16, 200, 0x303030, 0, "framed"},
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    TForm3 form(GetModuleHandleW(nullptr), c.pictures);
    const Shot shot(form.Handle());
    for (const Probe& p : c.probes) {
      const std::uint32_t got = shot(p.x, p.y);
      EXPECT_TRUE(Near(got, p.rgb, p.tolerance))
          << p.what << ": " << std::hex << got << " at " << std::dec << p.x << "," << p.y;
    }
    EXPECT_EQ(shot(9 + 3, 345 + 150), 0x333333u) << "the text box, left of its text";
    // The version line's strokes in the text colour, on the box's ground.
    std::uint32_t brightest = 0;
    for (int y = 349; y < 349 + form.Memo1().LineHeight(); ++y) {
      for (int x = 15; x < 15 + 80; ++x)
        brightest = std::max(brightest, shot(x, y));
    }
    EXPECT_EQ(brightest, 0xEAEAEAu) << std::hex << brightest;
  }
}

}  // namespace
}  // namespace quorvel
