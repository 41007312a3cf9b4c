// The strip as a screen reader reads it, through AccessibleObjectFromWindow: its tabs and the
// visible tab's programs, where they are drawn, and what their default actions do.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include "tests/app/StripFixture.h"
#include "tests/support/Reader.h"

namespace quorvel {
namespace {

using namespace quorvel::test;

constexpr long kTab1 = 1, kSlot1 = 6;  // child ids: the five tabs, then the filled slots

class StripAccessibleTest : public StripFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(form->Handle(), nullptr);
    SetWindowPos(form->Handle(), nullptr, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  }
  // A client rectangle of the strip in screen pixels.
  RECT OnScreen(RECT r) const {
    MapWindowPoints(form->Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  static bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

TEST_F(StripAccessibleTest, APageTabListOfFiveTabsAndTheVisibleTabsPrograms) {
  form->Grid().AddFileToTab(0, u"C:\\windows\\notepad.exe");
  form->Grid().AddFileToTab(0, u"D:\\ツール\\エディタ.exe");
  form->Grid().AddFileToTab(0, u"C:\\Start Menu\\メモ帳.lnk");
  form->Grid().AddFileToTab(1, u"C:\\Tools\\other.exe");
  form->Grid().TabItems[0].Hint = u"よく使うもの";
  form->Grid().TabItems[1].Hint = u"仕事用";
  form->Grid().TabItems[2].Hint = u"";
  const ComPtr<IAccessible> strip = ClientObject(form->Handle());
  ASSERT_TRUE(strip);
  EXPECT_EQ(Role(strip.Get(), CHILDID_SELF), ROLE_SYSTEM_PAGETABLIST);
  EXPECT_EQ(Children(strip.Get()), (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8}));
  for (long t = 0; t < 5; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(Role(strip.Get(), kTab1 + t), ROLE_SYSTEM_PAGETAB);
    EXPECT_EQ(Name(strip.Get(), kTab1 + t), L"アプリ " + std::to_wstring(t + 1));
    EXPECT_EQ(State(strip.Get(), kTab1 + t) & STATE_SYSTEM_SELECTED,
              t == 0 ? STATE_SYSTEM_SELECTED : 0);
  }
  EXPECT_EQ(Description(strip.Get(), kTab1), L"よく使うもの");
  EXPECT_EQ(Description(strip.Get(), kTab1 + 1), L"仕事用");
  EXPECT_EQ(Description(strip.Get(), kTab1 + 2), L"");
  const struct {
    const wchar_t *name, *path;
  } programs[] = {{L"notepad.exe", L"C:\\windows\\notepad.exe"},
                  {L"エディタ.exe", L"D:\\ツール\\エディタ.exe"},
                  {L"メモ帳", L"C:\\Start Menu\\メモ帳.lnk"}};  // as Explorer names a shortcut
  for (long s = 0; s < 3; ++s) {
    EXPECT_EQ(Role(strip.Get(), kSlot1 + s), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Name(strip.Get(), kSlot1 + s), programs[s].name);
    EXPECT_EQ(Description(strip.Get(), kSlot1 + s), programs[s].path);
    EXPECT_EQ(DefaultAction(strip.Get(), kSlot1 + s), L"起動");
    EXPECT_FALSE(State(strip.Get(), kSlot1 + s) & STATE_SYSTEM_INVISIBLE);
  }
  ShowWindow(form->Handle(), SW_HIDE);
  EXPECT_TRUE(State(strip.Get(), kSlot1) & STATE_SYSTEM_INVISIBLE) << "a hidden strip";
}

// Where the reader is told a part is, is where it is drawn and takes presses: at 100 % and,
// after a move to a display at 150 %, there.
TEST_F(StripAccessibleTest, LocationsAreWhereThePartsAreDrawnAtEveryScale) {
  form->Grid().AddFileToTab(0, u"C:\\a.exe");
  form->Grid().AddFileToTab(0, u"C:\\b.exe");
  const ComPtr<IAccessible> strip = ClientObject(form->Handle());
  ASSERT_TRUE(strip);
  struct Expected {
    long child;
    RECT at96, at144;
  };
  const Expected parts[] = {
      {kTab1 + 2, {126, 0, 188, 24}, {189, 0, 282, 36}},  // header 2: x 2 + 62 * 2 …
      {kSlot1 + 1, {34, 26, 66, 58}, {51, 39, 99, 87}},   // slot 1: x 2 + 32 …
      {CHILDID_SELF, {0, 0, 321, 60}, {0, 0, 482, 90}},
  };
  for (const Expected& p : parts)
    EXPECT_TRUE(Same(Location(strip.Get(), p.child), OnScreen(p.at96))) << p.child;
  RECT suggested{300, 200, 300 + 482, 200 + 92};
  SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  for (const Expected& p : parts)
    EXPECT_TRUE(Same(Location(strip.Get(), p.child), OnScreen(p.at144))) << p.child;
  // A point hits the part drawn there.
  const RECT slot1 = OnScreen({51, 39, 99, 87});
  VARIANT hit;
  VariantInit(&hit);
  ASSERT_EQ(strip->accHitTest(slot1.left + 24, slot1.top + 24, &hit), S_OK);
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, kSlot1 + 1);
  const RECT empty = OnScreen({51 + 48, 39, 99 + 48, 87});  // slot 2, empty: the list itself
  ASSERT_EQ(strip->accHitTest(empty.left + 24, empty.top + 24, &hit), S_OK);
  EXPECT_EQ(hit.lVal, CHILDID_SELF);
}

// The default action of a program is a left press on it: started through the shell, and on a
// shell error reported and taken out, as a press would.
TEST_F(StripAccessibleTest, TheDefaultActionStartsTheProgramAsALeftPressDoes) {
  form->Grid().AddFileToTab(0, u"C:\\Tools\\first.exe");
  form->Grid().AddFileToTab(0, u"C:\\Tools\\second.exe");
  form->Grid().AddFileToTab(0, u"C:\\Tools\\third.exe");
  const ComPtr<IAccessible> strip = ClientObject(form->Handle());
  ASSERT_TRUE(strip);
  ASSERT_EQ(strip->accDoDefaultAction(Child(kSlot1 + 1)), S_OK);
  EXPECT_TRUE(shell.calls.empty()) << "done after the reader has its answer";
  Pump();
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].verb, u"OPEN");
  EXPECT_EQ(shell.calls[0].file, u"C:\\Tools\\second.exe");

  shell.result = 2;  // the file has gone
  shell.gone.insert(u"C:\\Tools\\first.exe");
  ASSERT_EQ(strip->accDoDefaultAction(Child(kSlot1)), S_OK);
  Pump();
  ASSERT_EQ(dialogs.notified.size(), 1u);
  EXPECT_EQ(dialogs.notified[0].substr(0, 18), u"C:\\Tools\\first.exe");
  EXPECT_EQ(form->Grid().SlotImages[0][0].SlotPath, u"C:\\Tools\\second.exe");
  EXPECT_EQ(Children(strip.Get()).size(), 5u + 2u) << "the reader finds one program less";
  EXPECT_EQ(strip->accDoDefaultAction(Child(kSlot1 + 2)), E_INVALIDARG) << "no longer there";
}

TEST_F(StripAccessibleTest, ATabsDefaultActionShowsIt) {
  form->Grid().AddFileToTab(3, u"C:\\Tools\\edit.exe");
  const ComPtr<IAccessible> strip = ClientObject(form->Handle());
  ASSERT_TRUE(strip);
  EXPECT_EQ(DefaultAction(strip.Get(), kTab1 + 3), L"切り替え");
  ASSERT_EQ(strip->accDoDefaultAction(Child(kTab1 + 3)), S_OK);
  Pump();
  EXPECT_EQ(form->ActiveTab(), 3);
  EXPECT_TRUE(State(strip.Get(), kTab1 + 3) & STATE_SYSTEM_SELECTED);
  EXPECT_FALSE(State(strip.Get(), kTab1) & STATE_SYSTEM_SELECTED);
  VARIANT selected;
  VariantInit(&selected);
  ASSERT_EQ(strip->get_accSelection(&selected), S_OK);
  EXPECT_EQ(selected.lVal, kTab1 + 3);
  EXPECT_EQ(Name(strip.Get(), kSlot1), L"edit.exe") << "its programs are the ones found now";
  ASSERT_EQ(strip->accDoDefaultAction(Child(kTab1 + 3)), S_OK);  // the visible one: no drag
  Pump();
  EXPECT_EQ(form->ActiveTab(), 3);
}

// What a reader takes an owner-drawn item's text from: its item data, when it begins with an
// MSAAMENUINFO. Wine's own reader gives a menu's window no items, so it is read here as the
// system's reader reads it on Windows.
std::vector<std::wstring> CaptionsForAReader(HWND menuWindow) {
  std::vector<std::wstring> read;
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_FTYPE;
    GetMenuItemInfoW(menu, i, TRUE, &info);
    const auto* msaa = reinterpret_cast<const MSAAMENUINFO*>(info.dwItemData);
    const bool marked =
        (info.fType & MFT_OWNERDRAW) && msaa && msaa->dwMSAASignature == MSAA_MENU_SIG;
    read.push_back(marked ? std::wstring(msaa->pszWText, msaa->cchWText) : L"(nothing)");
  }
  return read;
}

TEST_F(StripAccessibleTest, TheMenusItemsTellAReaderTheirCaptions) {
  SendMessageW(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 + 62 * 2 + 31, 10));
  std::vector<std::wstring> read;
  EXPECT_TRUE(WhileMenuOpen(
      [&] {
        form->Popup({400, 300});
      },
      [&](HWND menu) { read = CaptionsForAReader(menu); }));
  const std::vector<std::wstring> captions = {L"ファイルを開いてタブ「アプリ 3」に追加",
                                              L"タブ「アプリ 3」にヒントを設定",
                                              L"隠す(表示はタスクトレイアイコンをクリック)",
                                              L"About",
                                              L"--------------------",
                                              L"Quorvelの終了"};
  EXPECT_EQ(read, captions);
}

// A reader may keep the object after the strip has gone; it then learns that it has.
TEST_F(StripAccessibleTest, AnObjectKeptAfterTheWindowHasGoneSaysSo) {
  const ComPtr<IAccessible> strip = ClientObject(form->Handle());
  ASSERT_TRUE(strip);
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  ASSERT_EQ(form->Handle(), nullptr);
  Pump();
  long count = -1;
  EXPECT_EQ(strip->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  BSTR name = nullptr;
  EXPECT_EQ(strip->get_accName(Child(kTab1), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(strip->accDoDefaultAction(Child(kTab1)), CO_E_OBJNOTCONNECTED);
  form.reset();
  EXPECT_EQ(strip->get_accChildCount(&count), CO_E_OBJNOTCONNECTED) << "nor after the object";
}

}  // namespace
}  // namespace quorvel
