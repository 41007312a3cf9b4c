// The strip in-process: its input, its look and its close, with the platform scripted.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "resources/ResourceIds.h"
#include "tests/app/StripFixture.h"
#include "win/ResourcePictures.h"

namespace quorvel {
namespace {

using namespace quorvel::test;

class Form1Test : public StripFixture {
 protected:
  // A press at a logical point of the strip, buttons as the message's wParam carries them.
  void Press(UINT msg, WPARAM buttons, int x, int y) {
    SendMessageW(form->Handle(), msg, buttons, MAKELPARAM(x, y));
  }
  // Gradients step by a shade a row: near enough is the colour.
  static bool Near(std::uint32_t got, std::uint32_t want) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
      if (a - b > 3 || b - a > 3)
        return false;
    }
    return true;
  }
  // The text of the strip's tool over a point of the strip, as the tooltip control holds it; ""
  // where there is none.
  std::wstring TipAt(int x, int y) const {
    const HWND tips = form->Tips()->Handle();
    const int count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      TTTOOLINFOW tool{};
      tool.cbSize = TTTOOLINFOW_V2_SIZE;
      if (!SendMessageW(tips, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool)) ||
          !PtInRect(&tool.rect, POINT{x, y}))
        continue;
      wchar_t text[1024] = {};
      tool.lpszText = text;
      SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
      return text;
    }
    return L"";
  }
  // A premultiplied 0xAARRGGBB pixel laid over an opaque background.
  static COLORREF Over(std::uint32_t pixel, COLORREF background) {
    const int a = pixel >> 24;
    const auto channel = [&](int shift, int back) {
      return static_cast<BYTE>(((pixel >> shift) & 0xFF) + back * (255 - a) / 255);
    };
    return RGB(channel(16, GetRValue(background)), channel(8, GetGValue(background)),
               channel(0, GetBValue(background)));
  }
  static int HeaderX(int tab) { return 2 + 62 * tab + 31; }
  static int SlotX(int slot) { return 18 + 32 * slot; }
};

TEST_F(Form1Test, TabHeadersFollowTheInputTable) {
  ASSERT_NE(form->Handle(), nullptr);
  EXPECT_EQ(form->ActiveTab(), 0);
  Press(WM_RBUTTONDOWN, MK_RBUTTON, HeaderX(2), 10);
  Press(WM_MBUTTONDOWN, MK_MBUTTON, HeaderX(3), 10);
  EXPECT_EQ(form->ActiveTab(), 0) << "right and middle presses never switch";
  EXPECT_EQ(form->Grid().CurrentTab, 0);
  Press(WM_LBUTTONDOWN, MK_LBUTTON, HeaderX(3), 10);
  EXPECT_EQ(form->ActiveTab(), 3);
  EXPECT_EQ(form->Grid().CurrentTab, 3) << "the current tab is the visible one";
}

// The strip's class is registered bare, for its first frame's sake; once it is up the pointer
// over it is the arrow and the tray and the system find the program's icon on it.
TEST_F(Form1Test, OnceUpTheStripHasTheArrowAndTheProgramsIcon) {
  const HWND strip = form->Handle();
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(strip, GCLP_HCURSOR)),
            LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_NE(GetClassLongPtrW(strip, GCLP_HICON), 0u);
  EXPECT_NE(GetClassLongPtrW(strip, GCLP_HICONSM), 0u);
}

TEST_F(Form1Test, SlotPressesPickTheActionByTheFirstButtonDown) {
  for (int i = 0; i < 3; ++i)
    form->Grid().AddFileToTab(0, u"C:\\Tools\\app.exe");
  dialogs.answerYes = false;
  struct Case {
    UINT msg;
    WPARAM buttons;
    const char16_t* verb;  // nullptr: the removal question
  };
  const Case cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, u"OPEN"},
      {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, u"OPEN"},
      {WM_MBUTTONDOWN, MK_MBUTTON | MK_RBUTTON, nullptr},
      {WM_MBUTTONDOWN, MK_MBUTTON, u"open"},
  };
  for (const Case& c : cases) {
    shell.calls.clear();
    dialogs.asked.clear();
    Press(c.msg, c.buttons, SlotX(1), 42);
    if (c.verb) {
      ASSERT_EQ(shell.calls.size(), 1u);
      EXPECT_EQ(shell.calls[0].verb, c.verb);
    } else {
      EXPECT_TRUE(shell.calls.empty());
      EXPECT_EQ(dialogs.asked.size(), 1u);
    }
  }
  shell.calls.clear();
  for (UINT msg : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
    Press(msg, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON, SlotX(5), 42);  // empty
    Press(msg, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON, 319, 42);       // beyond the page
  }
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(Form1Test, AFailedLaunchRemovesThePressedSlotOnlyWhenItIsGone) {
  form->Grid().AddFileToTab(0, u"C:\\gone.exe");
  form->Grid().AddFileToTab(0, u"C:\\kept.exe");
  shell.result = 5;  // as the shell reports a program a policy blocks
  Press(WM_LBUTTONDOWN, MK_LBUTTON, SlotX(0), 42);
  ASSERT_EQ(dialogs.notified.size(), 1u);
  EXPECT_EQ(form->Grid().SlotImages[0][0].SlotPath, u"C:\\gone.exe") << "there: it stays";
  shell.gone.insert(u"C:\\gone.exe");
  Press(WM_LBUTTONDOWN, MK_LBUTTON, SlotX(0), 42);
  ASSERT_EQ(dialogs.notified.size(), 2u);
  EXPECT_EQ(form->Grid().SlotImages[0][0].SlotPath, u"C:\\kept.exe");
}

// A double click, as the system sends it (down, up, double click, up), acts once: one start,
// one Explorer, one question. Two presses that are no double click act twice, and so does a
// double click whose second press lands on another slot.
TEST_F(Form1Test, ADoubleClickActsOnce) {
  for (int i = 0; i < 3; ++i)
    form->Grid().AddFileToTab(0, u"C:\\Tools\\app" + std::u16string(1, u'0' + i) + u".exe");
  dialogs.answerYes = false;
  struct Case {
    const char* name;
    UINT down, up, second;
    WPARAM button;
    int secondSlot;
    std::size_t acts;
  };
  const Case cases[] = {
      {"left", WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON, 1, 1},
      {"middle", WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON, 1, 1},
      {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON, 1, 1},
      {"left, two presses", WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, MK_LBUTTON, 1, 2},
      {"left, second on the next slot", WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON,
       2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.calls.clear();
    dialogs.asked.clear();
    Press(c.down, c.button, SlotX(1), 42);
    Press(c.up, 0, SlotX(1), 42);
    Press(c.second, c.button, SlotX(c.secondSlot), 42);
    Press(c.up, 0, SlotX(c.secondSlot), 42);
    EXPECT_EQ(shell.calls.size() + dialogs.asked.size(), c.acts);
  }
  // The same from the mouse itself, whose second click the system turns into a double click.
  SetWindowPos(form->Handle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  POINT slot{SlotX(1), 42};
  ClientToScreen(form->Handle(), &slot);
  MouseAt(slot);
  Pump(300);
  shell.calls.clear();
  for (const DWORD button :
       {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
    MouseAt(slot, button);
    Pump(20);
  }
  Pump(200);
  EXPECT_EQ(shell.calls.size(), 1u) << "a double click from the mouse starts once";
}

TEST_F(Form1Test, OnlyTheTabControlIsOpaque) {
  const auto& c = form->Canvas();
  EXPECT_EQ(c.Width(), 321);
  EXPECT_EQ(c.Height(), 61);
  EXPECT_EQ(c.At(100, 60) >> 24, 0u) << "the bottom row shows nothing";
  EXPECT_EQ(c.At(318, 10) >> 24, 0u) << "the free part of the header band";
  EXPECT_EQ(c.At(0, 5) >> 24, 0u);
  EXPECT_EQ(c.At(100, 40), 0xFF404040u) << "the page";
  // Selected header: lighter at its top (inside the stroke) and 2 px taller than the others.
  EXPECT_EQ(c.At(HeaderX(0) - 20, 0), 0xFF303030u) << "the stroke";
  EXPECT_TRUE(Near(c.At(HeaderX(0) - 20, 1), 0xFF606060u));
  EXPECT_EQ(c.At(HeaderX(1) - 20, 1) >> 24, 0u);
  EXPECT_EQ(c.At(HeaderX(1) - 20, 2), 0xFF303030u) << "the stroke, 2 px lower";
  EXPECT_TRUE(Near(c.At(HeaderX(1) - 20, 3), 0xFF303030u));
  // Rounded corners: the selected header's top-left (4, 0), the page's four.
  for (const auto& [x, y] : {std::pair{4, 0}, {0, 24}, {320, 24}, {0, 59}, {320, 59}})
    EXPECT_EQ(c.At(x, y) >> 24, 0u) << "corner " << x << "," << y;
  for (const auto& [x, y] : {std::pair{5, 0}, {4, 1}, {1, 59}, {320, 58}})
    EXPECT_EQ(c.At(x, y), 0xFF303030u) << "the stroke turns the corner at " << x << "," << y;
}

TEST_F(Form1Test, AnUnselectedHeaderLightensOnlyWhileTheMouseIsOverIt) {
  const auto top = [&](int tab) { return form->Canvas().At(HeaderX(tab) - 20, 3); };
  EXPECT_TRUE(Near(top(2), 0xFF303030u));
  Press(WM_MOUSEMOVE, 0, HeaderX(2), 10);
  EXPECT_TRUE(Near(top(2), 0xFF505050u));
  EXPECT_TRUE(Near(top(1), 0xFF303030u));
  Press(WM_MOUSEMOVE, 0, HeaderX(1), 10);
  EXPECT_TRUE(Near(top(2), 0xFF303030u));
  EXPECT_TRUE(Near(top(1), 0xFF505050u));
  SendMessageW(form->Handle(), WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(Near(top(1), 0xFF303030u));
  Press(WM_MOUSEMOVE, 0, HeaderX(0), 10);
  EXPECT_TRUE(Near(form->Canvas().At(HeaderX(0) - 20, 1), 0xFF606060u)) << "selected stays";
}

// A save that fails asks whether to end without saving: いいえ keeps the window for the next
// close to try again, はい ends it without writing.
TEST_F(Form1Test, AFailedSaveAtCloseAsksWhetherToEndWithoutSaving) {
  form->Grid().AddFileToTab(0, u"C:\\Tools\\app.exe");
  files.failWrites = true;
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.asked[0].starts_with(std::u16string(kIni) + u" に書き込めません\r\n"));
  EXPECT_TRUE(dialogs.asked[0].ends_with(u"\r\n保存せずに終了しますか？"));
  ASSERT_TRUE(IsWindow(form->Handle())) << "いいえ keeps the window";
  files.failWrites = false;
  ShowWindow(form->Handle(), SW_HIDE);  // a close while hidden saves too
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form->Handle(), nullptr);
  EXPECT_EQ(files.writes, 1);
  EXPECT_EQ(dialogs.asked.size(), 1u);

  form = Start();
  files.failWrites = true;
  dialogs.answerYes = true;
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form->Handle(), nullptr) << "はい ends without writing";
  EXPECT_EQ(files.writes, 1);
  Pump();  // the quits the closes posted
}

// A right press on the visible tab opens the menu where the pointer is, its captions naming that
// tab; on another tab it opens nothing.
TEST_F(Form1Test, ARightPressOnTheVisibleTabOpensTheMenuAtThePointer) {
  Press(WM_LBUTTONDOWN, MK_LBUTTON, HeaderX(4), 10);
  SetCursorPos(400, 300);
  RECT placed{};
  EXPECT_TRUE(WhileMenuOpen([&] { Press(WM_RBUTTONDOWN, MK_RBUTTON, HeaderX(4), 10); },
                            [&](HWND menu) { GetWindowRect(menu, &placed); }));
  EXPECT_NEAR(placed.left, 400, 3);
  EXPECT_NEAR(placed.top, 300, 3);
  EXPECT_EQ(form->Caption(MenuCommand::Open), u"ファイルを開いてタブ「アプリ 5」に追加");
  EXPECT_EQ(form->Caption(MenuCommand::Hint), u"タブ「アプリ 5」にヒントを設定");
  EXPECT_FALSE(WhileMenuOpen([&] { Press(WM_RBUTTONDOWN, MK_RBUTTON, HeaderX(1), 10); }));
  EXPECT_EQ(form->ActiveTab(), 4);
}

// The tips are those of the visible tab: each header's hint (none for an empty one) and the path
// of each filled slot, renewed with every change of the tab or of what it holds.
TEST_F(Form1Test, TooltipTextsFollowTheVisibleTab) {
  EXPECT_EQ(form->Tips(), nullptr) << "no tips, and no library for them, before the mouse comes";
  SendMessageW(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(SlotX(5), 42));
  ASSERT_NE(form->Tips(), nullptr);
  form->Grid().AddFileToTab(0, u"C:\\Tools\\edit.exe");
  form->Grid().AddFileToTab(1, u"C:\\Tools\\other.exe");
  form->Grid().AddFileToTab(1, u"C:\\Tools\\third.exe");
  const char16_t* const hints[] = {u"よく使う", u"仕事用", u"ゲーム", u"", u"その他"};
  for (int t = 0; t < 5; ++t)
    form->Grid().TabItems[t].Hint = hints[t];
  struct Step {
    const char* what;
    std::function<void()> act;
    std::wstring header0, header3, slot0, slot1;
  };
  const Step steps[] = {
      {"tab 2 shown", [&] { Press(WM_LBUTTONDOWN, MK_LBUTTON, HeaderX(1), 10); }, L"よく使う", L"",
       L"C:\\Tools\\other.exe", L"C:\\Tools\\third.exe"},
      {"tab 1 shown again", [&] { Press(WM_LBUTTONDOWN, MK_LBUTTON, HeaderX(0), 10); }, L"よく使う",
       L"", L"C:\\Tools\\edit.exe", L""},
      {"its hint set",
       [&] {
         commands.typed = u"新しい";
         form->Run(MenuCommand::Hint);
       },
       L"新しい", L"", L"C:\\Tools\\edit.exe", L""},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(TipAt(HeaderX(0), 10), step.header0) << step.what;
    EXPECT_EQ(TipAt(HeaderX(1), 10), L"仕事用") << step.what;
    EXPECT_EQ(TipAt(HeaderX(3), 10), step.header3) << step.what;
    EXPECT_EQ(TipAt(SlotX(0), 42), step.slot0) << step.what;
    EXPECT_EQ(TipAt(SlotX(1), 42), step.slot1) << step.what;
    EXPECT_EQ(TipAt(SlotX(2), 42), L"") << step.what;
    EXPECT_EQ(form->Tips()->Count(), 4 + !step.slot0.empty() + !step.slot1.empty())
        << step.what << ": no tool is left over";
  }
}

// No tip stands over a question or over the menu: the tips are off while either is open.
TEST_F(Form1Test, NoTipShowsWhileAQuestionOrTheMenuIsOpen) {
  form->Grid().AddFileToTab(0, u"C:\\Tools\\app.exe");
  form->Run(MenuCommand::Hint);  // the tools follow the strip
  SetWindowPos(form->Handle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  POINT slot{SlotX(0), 42};
  ClientToScreen(form->Handle(), &slot);
  MouseAt(slot);
  Pump(50);  // the first move over the strip brings the tips
  ASSERT_NE(form->Tips(), nullptr);
  const HWND tip = form->Tips()->Handle();
  // The mouse comes to rest on the slot: whether its tip shows within a second.
  int step = 0;
  const auto tipShows = [&] {
    MouseAt({slot.x + (++step % 2), slot.y});
    for (int i = 0; i < 100 && !IsWindowVisible(tip); ++i) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
      Sleep(10);
    }
    return IsWindowVisible(tip) != FALSE;
  };
  ASSERT_TRUE(tipShows()) << "the slot's tip, before";
  bool duringQuestion = true, duringMenu = true;
  dialogs.duringDialog = [&] { duringQuestion = tipShows(); };
  Press(WM_RBUTTONDOWN, MK_RBUTTON, SlotX(0), 42);  // the removal question
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_FALSE(duringQuestion);
  EXPECT_TRUE(WhileMenuOpen(
      [&] {
        form->Popup({600, 100});
      },
      [&](HWND) { duringMenu = tipShows(); }));
  EXPECT_FALSE(duringMenu);
  EXPECT_TRUE(tipShows()) << "and after";
}

TEST_F(Form1Test, ADisplayOfAnotherScaleResizesAndRetakesThePictures) {
  EXPECT_EQ(icons.sizesAsked.empty(), true);
  form->Grid().AddFileToTab(0, u"C:\\Tools\\edit.exe");
  EXPECT_EQ(icons.sizesAsked.back(), 32) << "the slot's physical size at 100 %";
  RECT suggested{200, 100, 200 + 482, 100 + 92};
  SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form->Canvas().Width(), 482);
  EXPECT_EQ(form->Canvas().Height(), 92);
  EXPECT_EQ(icons.sizesAsked.back(), 48) << "taken again at 48 px for 150 %";
  EXPECT_EQ(form->Grid().SlotImages[0][0].SlotPath, u"C:\\Tools\\edit.exe");
  EXPECT_EQ(form->Canvas().At(150, 60), 0xFF404040u) << "the page, now 1.5 times as high";
  EXPECT_EQ(form->Canvas().At(150, 91) >> 24, 0u);
  Press(WM_LBUTTONDOWN, MK_LBUTTON, 140, 15);  // header 1 spans 96..189 at 150 %
  EXPECT_EQ(form->ActiveTab(), 1);
  RECT now{};
  GetWindowRect(form->Handle(), &now);
  EXPECT_EQ(now.left, 200);
  EXPECT_EQ(now.top, 100);
  EXPECT_EQ(now.right - now.left, 482);
  EXPECT_EQ(now.bottom - now.top, 92);
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(StoredText().starts_with(u"[form]\r\ntop=100\r\nleft=200\r\n"))
      << "the next save keeps the suggested place";
  Pump();  // the quit the close posted
}

// A picture that cannot be taken again at the new size, whatever step fails, stays as it was:
// the program is still registered and shows its old picture, with no message.
TEST_F(Form1Test, APictureThatCannotBeRetakenKeepsTheOldOne) {
  form->Grid().AddFileToTab(0, u"C:\\Tools\\edit.exe");
  form->Grid().AddFileToTab(0, u"C:\\Tools\\changed.exe");
  const auto& slots = form->Grid().SlotImages[0];
  int dpi = 96;
  for (const IconOutcome failure :
       {IconOutcome::NoIcon, IconOutcome::ToBytesFails, IconOutcome::DecodeFails}) {
    const PicturePtr retaken = slots[0].Picture, kept = slots[1].Picture;
    icons.outcomes[u"C:\\Tools\\changed.exe"] = failure;
    dpi = dpi == 96 ? 144 : 96;
    RECT suggested{10, 10, 10 + 321 * dpi / 96, 10 + 61 * dpi / 96};
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(form->Canvas().Width(), dpi == 96 ? 321 : 482);
    EXPECT_NE(slots[0].Picture, retaken) << "the other picture was taken again";
    EXPECT_EQ(slots[1].Picture, kept) << static_cast<int>(failure);
    EXPECT_EQ(slots[1].SlotPath, u"C:\\Tools\\changed.exe");
    EXPECT_EQ(form->Grid().LastSlot[0], 1);
  }
  EXPECT_TRUE(dialogs.notified.empty());
}

// Each item in the dark look, plain and selected, drawn into a bitmap of the test's own: the
// background, the white caption, and in the glyph column its own glyph (the left 16 x 16 of its
// picture) laid over the background; the dashed item has none.
TEST_F(Form1Test, MenuItemsAreDarkWithTheirOwnGlyphs) {
  MEASUREITEMSTRUCT m{};
  m.CtlType = ODT_MENU;
  m.itemData = form->MenuItemData(MenuCommand::Exit);
  ASSERT_TRUE(SendMessageW(form->Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m)));
  EXPECT_GT(m.itemWidth, 25u + 16u);
  EXPECT_GE(m.itemHeight, 16u);

  const HDC screen = GetDC(nullptr);
  const win::UniqueDc dc(CreateCompatibleDC(screen));
  const win::UniqueBitmap bitmap(CreateCompatibleBitmap(screen, 200, 24));
  ReleaseDC(nullptr, screen);
  const win::SelectGuard selected(dc.get(), bitmap.get());
  struct Item {
    MenuCommand command;
    int glyph;  // the picture's resource; 0 for none
  };
  const Item items[] = {
      {MenuCommand::Open, IDR_GLYPH_FILEOPEN},
      {MenuCommand::Hint, IDR_GLYPH_EDIT},
      {MenuCommand::Mini, IDR_GLYPH_ARROW1D},
      {MenuCommand::About, IDR_GLYPH_HELPINDX},
      {MenuCommand::Dash, 0},
      {MenuCommand::Exit, IDR_GLYPH_DOORSHUT},
  };
  constexpr int kGlyphLeft = 5, kGlyphTop = 4;  // centred in the column after a 1-pixel margin
  for (const Item& item : items) {
    const std::shared_ptr<const win::SlotPicture> picture =
        item.glyph ? win::LoadPictureResource(item.glyph) : nullptr;
    ASSERT_TRUE(!item.glyph || picture);
    for (const UINT state : {0u, static_cast<UINT>(ODS_SELECTED)}) {
      SCOPED_TRACE(::testing::Message()
                   << "item " << static_cast<int>(item.command) << (state ? ", selected" : ""));
      DRAWITEMSTRUCT d{};
      d.CtlType = ODT_MENU;
      d.itemData = form->MenuItemData(item.command);
      d.itemState = state;
      d.hDC = dc.get();
      d.rcItem = {0, 0, 200, 24};
      ASSERT_TRUE(SendMessageW(form->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d)));
      const COLORREF background = state ? RGB(0x93, 0x66, 0x39) : RGB(0x33, 0x33, 0x33);
      EXPECT_EQ(GetPixel(dc.get(), 3, 12), background);
      bool white = false;
      for (int x = 34; x < 150 && !white; ++x) {
        for (int y = 4; y < 20 && !white; ++y)
          white = GetPixel(dc.get(), x, y) == RGB(255, 255, 255);
      }
      EXPECT_TRUE(white) << "its caption";
      int wrong = 0;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          const COLORREF got = GetPixel(dc.get(), kGlyphLeft + x, kGlyphTop + y);
          const COLORREF want = picture ? Over(picture->At(x, y), background) : background;
          wrong += !Near(got, want);
        }
      }
      EXPECT_EQ(wrong, 0) << "pixels of the glyph column that are not the item's glyph";
    }
  }
}

// A left press on the visible tab drags the window: the system's move loop runs while the
// button is held, and the window follows the pointer. Input comes as the mouse gives it; the
// loop runs inside the press, so the rest of the drag comes from another thread.
TEST_F(Form1Test, ALeftPressOnTheVisibleTabDragsTheWindow) {
  SetWindowPos(form->Handle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  POINT grip{HeaderX(0), 10};
  ClientToScreen(form->Handle(), &grip);
  MouseAt(grip);
  Pump(50);
  const DWORD thread = GetCurrentThreadId();
  std::atomic<bool> released{false}, looped{false};
  std::thread hand([&] {
    for (int i = 0; i < 200 && !looped; ++i) {
      GUITHREADINFO info{};
      info.cbSize = sizeof info;
      looped = GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMOVESIZE);
      Sleep(10);
    }
    for (int step = 1; step <= 4; ++step) {
      MouseAt({grip.x + 30 * step, grip.y + 20 * step});
      Sleep(20);
    }
    MouseAt({grip.x + 120, grip.y + 80}, MOUSEEVENTF_LEFTUP);  // always, so no loop outlives it
    released = true;
  });
  MouseAt(grip, MOUSEEVENTF_LEFTDOWN);
  while (!released)
    Pump(10);
  hand.join();
  Pump(50);
  EXPECT_TRUE(looped) << "the press started the move loop";
  RECT now{};
  GetWindowRect(form->Handle(), &now);
  EXPECT_EQ(now.left, 300 + 120);
  EXPECT_EQ(now.top, 300 + 80);
  EXPECT_EQ(form->ActiveTab(), 0);
}

// A choice in the open menu reaches its command: the keys choose, as a user's would.
TEST_F(Form1Test, AChoiceInTheMenuReachesItsCommand) {
  ShowWindow(form->Handle(), SW_SHOW);
  SetForegroundWindow(form->Handle());
  Press(WM_LBUTTONDOWN, MK_LBUTTON, HeaderX(2), 10);
  int chooses = 0;
  commands.whileOpen = [&] { ++chooses; };
  commands.typed = u"仕事用";
  const auto choose = [&](int downs) {
    return WhileMenuOpen(
        [&] {
          form->Popup({400, 300});
        },
        [&](HWND) {
          for (int i = 0; i < downs; ++i)
            Type(VK_DOWN);
          Type(VK_RETURN);
        },
        2000);
  };
  ASSERT_TRUE(choose(2));
  EXPECT_EQ(commands.prompt, u"タブ「アプリ 3」にヒントを設定") << "the hint's question";
  EXPECT_EQ(form->Grid().TabItems[2].Hint, u"仕事用");
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  ASSERT_TRUE(choose(3));
  EXPECT_FALSE(IsWindowVisible(form->Handle())) << "the hide command";
  EXPECT_EQ(chooses, 0) << "the open-file dialog was never asked";
}

// The exit command posts the close, so that the menu which chose it has ended first; the close
// writes the settings, the window goes and the program's loop is told to end.
TEST_F(Form1Test, TheExitCommandSavesAndEnds) {
  form->Grid().AddFileToTab(1, u"C:\\Tools\\app.exe");
  const char16_t* const hints[] = {u"よく使う", u"", u"仕事用", u"ゲーム", u"その他"};
  for (int t = 0; t < 5; ++t)
    form->Grid().TabItems[t].Hint = hints[t];
  SetWindowPos(form->Handle(), nullptr, 240, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const HWND strip = form->Handle();
  form->Run(MenuCommand::Exit);
  ASSERT_TRUE(IsWindow(strip)) << "the close is posted, not sent";
  EXPECT_EQ(files.writes, 0);
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, strip, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
  bool quit = false;
  for (int i = 0; i < 200 && !quit; ++i) {
    while (!quit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      quit = msg.message == WM_QUIT;
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
  EXPECT_TRUE(quit) << "the program's loop ends";
  EXPECT_FALSE(IsWindow(strip));
  EXPECT_EQ(form->Handle(), nullptr);
  EXPECT_EQ(files.writes, 1);
  std::u16string expected = u"[form]\r\ntop=130\r\nleft=240\r\n[file]\r\n";
  for (int k = 0; k < 55; ++k) {
    const std::string key = "name" + std::to_string(k) + "=";
    expected +=
        std::u16string(key.begin(), key.end()) + (k == 11 ? u"C:\\Tools\\app.exe" : u"") + u"\r\n";
  }
  expected +=
      u"[tab]\r\nname0=よく使う\r\nname1=\r\nname2=仕事用\r\nname3=ゲーム\r\nname4=その他\r\n";
  EXPECT_EQ(StoredText(), expected);
}

// The open command on a full tab says so instead of opening the dialog.
TEST_F(Form1Test, TheOpenCommandOnAFullTabSaysItIsFull) {
  for (int i = 0; i < 10; ++i)
    form->Grid().AddFileToTab(0, u"C:\\Tools\\app.exe");
  int opened = 0;
  commands.whileOpen = [&] { ++opened; };
  commands.chosen = u"C:\\Tools\\edit.exe";
  form->Run(MenuCommand::Open);
  EXPECT_EQ(opened, 0);
  ASSERT_EQ(dialogs.notified.size(), 1u);
  const std::u16string full = u"タブ「アプリ 1」はいっぱいです。";
  EXPECT_EQ(dialogs.notified[0].substr(0, full.size()), full);
  EXPECT_EQ(form->Grid().LastSlot[0], 9);
}

TEST_F(Form1Test, CommandsActOnTheCurrentTab) {
  Press(WM_LBUTTONDOWN, MK_LBUTTON, HeaderX(2), 10);
  commands.chosen = u"C:\\Tools\\edit.exe";
  form->Run(MenuCommand::Open);
  EXPECT_EQ(form->Grid().SlotImages[2][0].SlotPath, u"C:\\Tools\\edit.exe");
  commands.typed = u"";
  form->Run(MenuCommand::Hint);
  EXPECT_EQ(form->Grid().TabItems[2].Hint, u"");
  EXPECT_EQ(commands.prompt, u"タブ「アプリ 3」にヒントを設定");
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  form->Run(MenuCommand::Dash);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  form->Run(MenuCommand::Mini);
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

// A settings file that is there but cannot be read: the user is told at start, and the close
// leaves the file as it was instead of writing an empty strip over it.
TEST_F(Form1Test, AnUnreadableSettingsFileIsLeftAsItWas) {
  const std::u16string ini = kIni;
  files.files[ini] = Bytes{0xFF, 0xFE, 'x', 0};
  files.unreadable.insert(ini);
  form = Start();  // a start of the program on that file
  ASSERT_EQ(dialogs.notified.size(), 1u);
  EXPECT_EQ(dialogs.notified[0].substr(0, ini.size() + 10), ini + u" を読み込めません。");
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form->Handle(), nullptr) << "the program still ends";
  EXPECT_EQ(files.files.at(ini), (Bytes{0xFF, 0xFE, 'x', 0}));
  EXPECT_TRUE(dialogs.errors.empty());
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

}  // namespace
}  // namespace quorvel
