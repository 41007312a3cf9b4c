// The notification-area icon in-process: that the shell has it with its tip, which presses act,
// and that nothing it does while a dialog is open harms the strip or its registrations.
#include <windows.h>
#include <shellapi.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "tests/app/StripFixture.h"
#include "tray/TrayCallback.h"

namespace quorvel {
namespace {

using namespace quorvel::test;

class TrayTest : public StripFixture {
 protected:
  LRESULT Tray(UINT msg, WPARAM wp, LPARAM lp) {
    return SendMessageW(form->Handle() ? form->TrayWindow() : nullptr, msg, wp, lp);
  }
  // The icon as the shell knows it: the tray window's icon 1.
  NOTIFYICONDATAW Icon() const {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = form->TrayWindow();
    icon.uID = 1;
    return icon;
  }
  // Asks the shell to renew the icon: it answers yes only for an icon it holds.
  bool IconExists() const {
    NOTIFYICONDATAW probe = Icon();
    return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
  }
  bool StripVisible() const { return IsWindowVisible(form->Handle()) != FALSE; }
  // Wine's own notification area, where no taskbar holds it: a window of the icons' windows.
  static HWND WineTrayIcon() {
    const HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
    return tray ? FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr) : nullptr;
  }
  // The text of the first tooltip of another program that shows within two seconds of the
  // pointer coming to rest at `at`; "" when none showed.
  static std::wstring TipShownAt(POINT at) {
    MouseAt({at.x + 40, at.y + 40});
    Pump(20);
    for (int i = 0; i < 100; ++i) {
      if (i % 20 == 0)
        MouseAt({at.x + i / 20 % 2, at.y});  // a pointer that moves a little, as a hand's does
      for (HWND w = FindWindowW(TOOLTIPS_CLASSW, nullptr); w;
           w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == GetCurrentProcessId() || !IsWindowVisible(w))
          continue;
        wchar_t text[128] = {};  // asked for, since another program's window text is not read
        DWORD_PTR got = 0;
        SendMessageTimeoutW(w, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 1000, &got);
        return text;
      }
      Pump(20);
    }
    return L"";
  }
};

// The icon is in the notification area with its tip, and a press on it reaches the strip: a
// left press shows and hides the strip, a right press opens the menu and does nothing else.
TEST_F(TrayTest, TheIconShowsItsTipAndItsPressesReachTheStrip) {
  EXPECT_TRUE(IconExists());
  // A hidden window, so no window of the program has a taskbar button.
  const HWND tray = form->TrayWindow();
  ASSERT_NE(tray, nullptr);
  EXPECT_FALSE(IsWindowVisible(tray));
  for (const HWND w : {form->Handle(), tray})
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_APPWINDOW) << "no taskbar button";

  const HWND icon = WineTrayIcon();
  if (!icon)
    GTEST_SKIP() << "the icon is pressed and read in Wine's own notification area only";
  ASSERT_EQ(FindWindowExW(GetParent(icon), icon, L"__winex11_tray_icon", nullptr), nullptr)
      << "one icon, this one";
  RECT r{};
  GetWindowRect(icon, &r);
  const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  SetWindowPos(form->Handle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // not over it
  EXPECT_EQ(TipShownAt(centre), L"Quorvel");
  ASSERT_FALSE(StripVisible());
  for (const bool shown : {true, false}) {
    // Apart by more than a double click's reach: two presses, not a double click.
    const POINT at{centre.x + (shown ? -4 : 4), centre.y};
    MouseAt(at, MOUSEEVENTF_LEFTDOWN);
    MouseAt(at, MOUSEEVENTF_LEFTUP);
    Pump();
    EXPECT_EQ(StripVisible(), shown);
  }
  EXPECT_TRUE(WhileMenuOpen([&] {
    MouseAt(centre, MOUSEEVENTF_RIGHTDOWN);
    MouseAt(centre, MOUSEEVENTF_RIGHTUP);
    Pump();
  }));
  EXPECT_FALSE(StripVisible());
}

// Only a left or right press on the program's own icon acts: nothing else shows or hides the
// strip or opens the menu, whether the strip is shown or not.
TEST_F(TrayTest, OnlyTheIconsPressesAct) {
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  };
  const Case inert[] = {
      {"left release", TRAY_CALLBACK, 1, WM_LBUTTONUP},
      {"right release", TRAY_CALLBACK, 1, WM_RBUTTONUP},
      {"double click", TRAY_CALLBACK, 1, WM_LBUTTONDBLCLK},
      {"middle press", TRAY_CALLBACK, 1, WM_MBUTTONDOWN},
      {"mouse move", TRAY_CALLBACK, 1, WM_MOUSEMOVE},
      {"another icon", TRAY_CALLBACK, 7, WM_LBUTTONDOWN},
      {"another icon's right press", TRAY_CALLBACK, 7, WM_RBUTTONDOWN},
      {"another message", WM_USER + 2, 1, WM_LBUTTONDOWN},
      {"a broadcast's lParam", WM_SETTINGCHANGE, 0, WM_RBUTTONDOWN},
  };
  for (const bool shown : {true, false}) {
    ShowWindow(form->Handle(), shown ? SW_SHOWNOACTIVATE : SW_HIDE);
    for (const Case& c : inert) {
      EXPECT_FALSE(WhileMenuOpen([&] { Tray(c.msg, c.wp, c.lp); })) << c.what;
      EXPECT_EQ(StripVisible(), shown) << c.what;
    }
  }
  EXPECT_FALSE(WhileMenuOpen([&] { Tray(TRAY_CALLBACK, 1, WM_LBUTTONDOWN); }));
  EXPECT_TRUE(StripVisible());
  EXPECT_FALSE(WhileMenuOpen([&] {
    Tray(TRAY_CALLBACK, 1, static_cast<LPARAM>(0x0000'0001'0000'0000ll | WM_LBUTTONDOWN));
  }));
  EXPECT_FALSE(StripVisible()) << "the upper half of lParam is not looked at";
  EXPECT_TRUE(WhileMenuOpen([&] { Tray(TRAY_CALLBACK, 1, WM_RBUTTONDOWN); }));
  EXPECT_FALSE(StripVisible());
}

// Version 4 of the shell's callbacks: the icon chosen from the keyboard toggles the strip as a
// left press does and gives it the keys; the menu asked for from the keyboard opens at the
// icon's anchor; a click's own NIN_SELECT and WM_CONTEXTMENU add nothing. Wine 8's notification
// area takes the version (its real clicks, in the test above, arrive in this form, each followed
// by its NIN_SELECT or WM_CONTEXTMENU); a shell that refuses it sends the legacy form, whose
// presses the tests above and below send and which still act as before.
TEST_F(TrayTest, VersionFourKeysToggleAndTheMenuOpensAtTheAnchor) {
  EXPECT_EQ(form->NotifyIconData().uFlags & (NIF_SHOWTIP | NIF_TIP), UINT{NIF_SHOWTIP | NIF_TIP});
  if (!form->TrayVersion4())
    std::printf("note: the shell here refused NOTIFYICON_VERSION_4\n");
  const auto v4 = [](UINT event) { return static_cast<LPARAM>(MAKELPARAM(event, 1)); };
  const auto anchor = [](int x, int y) { return static_cast<WPARAM>(MAKELPARAM(x, y)); };
  form->Grid().AddFileToTab(0, u"C:\\Tools\\a.exe");
  ShowWindow(form->Handle(), SW_HIDE);
  Pump();
  for (const UINT select : {UINT{NIN_KEYSELECT}, UINT{NIN_SELECT}}) {
    EXPECT_FALSE(WhileMenuOpen([&] { Tray(TRAY_CALLBACK, anchor(900, 700), v4(select)); }));
    Pump();
    EXPECT_TRUE(StripVisible()) << select;
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), form->Handle());
    EXPECT_FALSE(SendMessageW(form->Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)
        << "the focus mark shows";
    Tray(TRAY_CALLBACK, anchor(900, 700), v4(select));
    EXPECT_FALSE(StripVisible()) << "chosen again, the icon hides the strip";
  }
  // A left click: its press toggles, its release and its NIN_SELECT do nothing more.
  for (const bool shown : {true, false}) {
    for (const UINT event : {UINT{WM_LBUTTONDOWN}, UINT{WM_LBUTTONUP}, UINT{NIN_SELECT}})
      Tray(TRAY_CALLBACK, anchor(900, 700), v4(event));
    EXPECT_EQ(StripVisible(), shown);
  }
  // Shift+F10 on the icon: the menu at the anchor, not at the pointer.
  MouseAt({50, 50});
  Pump();
  RECT menuAt{};
  EXPECT_TRUE(WhileMenuOpen([&] { Tray(TRAY_CALLBACK, anchor(420, 310), v4(WM_CONTEXTMENU)); },
                            [&](HWND menu) { GetWindowRect(menu, &menuAt); }));
  EXPECT_EQ(menuAt.left, 420) << "left aligned, as SM_MENUDROPALIGNMENT is 0 here";
  EXPECT_EQ(menuAt.top, 310);
  // A right click: its press opens the menu at the pointer, its WM_CONTEXTMENU adds none.
  EXPECT_TRUE(WhileMenuOpen([&] { Tray(TRAY_CALLBACK, anchor(900, 700), v4(WM_RBUTTONDOWN)); }));
  EXPECT_FALSE(WhileMenuOpen([&] {
    Tray(TRAY_CALLBACK, anchor(900, 700), v4(WM_RBUTTONUP));
    Tray(TRAY_CALLBACK, anchor(900, 700), v4(WM_CONTEXTMENU));
  }));
  // What means nothing does nothing.
  for (const UINT event : {UINT{WM_MOUSEMOVE}, UINT{WM_LBUTTONDBLCLK}, UINT{WM_MBUTTONDOWN},
                           UINT{NIN_BALLOONSHOW}, UINT{NIN_POPUPOPEN}, UINT{NIN_POPUPCLOSE}}) {
    EXPECT_FALSE(WhileMenuOpen([&] { Tray(TRAY_CALLBACK, anchor(900, 700), v4(event)); }));
    EXPECT_FALSE(StripVisible()) << event;
  }
  EXPECT_FALSE(WhileMenuOpen([&] {
    Tray(TRAY_CALLBACK, anchor(900, 700), static_cast<LPARAM>(MAKELPARAM(NIN_KEYSELECT, 2)));
  }));
  EXPECT_FALSE(StripVisible()) << "another icon's key";
}

TEST_F(TrayTest, ARightPressOpensTheMenuForTheCurrentTabAlsoWhileHidden) {
  SendMessageW(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 + 62 * 3 + 31, 10));
  ShowWindow(form->Handle(), SW_HIDE);
  EXPECT_TRUE(WhileMenuOpen([&] { Tray(TRAY_CALLBACK, 1, WM_RBUTTONDOWN); }));
  EXPECT_EQ(form->Caption(MenuCommand::Open), u"ファイルを開いてタブ「アプリ 4」に追加");
  EXPECT_FALSE(StripVisible());
}

TEST_F(TrayTest, TheIconComesBackWhenTheTaskbarIsCreatedAgain) {
  NOTIFYICONDATAW gone = Icon();
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &gone));  // as a restarting shell loses it
  ASSERT_FALSE(IconExists());
  PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  Pump();
  EXPECT_TRUE(IconExists());
  Tray(RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(IconExists()) << "a shell that kept the icon has it renewed";
}

TEST_F(TrayTest, TheIconGoesWithTheStrip) {
  NOTIFYICONDATAW probe = Icon();
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form->Handle(), nullptr);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &probe));
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

// While the removal question is open: the icon's presses neither hide the strip nor open the
// menu, a close waits for the answer, and the answer removes the slot it named.
TEST_F(TrayTest, NothingStartsWhileAQuestionIsOpen) {
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  form->Grid().AddFileToTab(0, u"C:\\Tools\\a.exe");
  form->Grid().AddFileToTab(0, u"C:\\Tools\\b.exe");
  bool menuOpened = false, closedDuring = true;
  dialogs.answerYes = true;
  dialogs.duringDialog = [&] {
    EXPECT_TRUE(form->Busy());
    Tray(TRAY_CALLBACK, 1, WM_LBUTTONDOWN);
    EXPECT_TRUE(StripVisible());
    menuOpened = WhileMenuOpen([&] { Tray(TRAY_CALLBACK, 1, WM_RBUTTONDOWN); });
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    closedDuring = form->Handle() == nullptr;
    SendMessageW(form->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(18, 42));  // re-entry
  };
  SendMessageW(form->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(18 + 32, 42));
  EXPECT_FALSE(menuOpened);
  EXPECT_FALSE(closedDuring);
  ASSERT_EQ(dialogs.asked.size(), 1u) << "no second question";
  EXPECT_EQ(form->Grid().SlotImages[0][0].SlotPath, u"C:\\Tools\\a.exe");
  EXPECT_FALSE(form->Grid().SlotImages[0][1].Filled());
  Pump();  // the close asked for during the question
  EXPECT_EQ(form->Handle(), nullptr);
  const std::u16string text = StoredText();
  EXPECT_NE(text.find(u"name0=C:\\Tools\\a.exe"), std::u16string::npos);
  EXPECT_EQ(text.find(u"b.exe"), std::u16string::npos);
}

TEST_F(TrayTest, TheEndOfTheSessionWritesTheSettingsWithoutAQuestion) {
  form->Grid().AddFileToTab(2, u"C:\\Tools\\a.exe");
  EXPECT_TRUE(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
  ASSERT_EQ(files.files.count(kIni), 1u);
  EXPECT_NE(form->Handle(), nullptr) << "the session, not the program, decides the end";
  files.failWrites = true;
  form->Grid().AddFileToTab(2, u"C:\\Tools\\b.exe");
  EXPECT_TRUE(SendMessageW(form->Handle(), WM_QUERYENDSESSION, 0, 0));
  EXPECT_EQ(SendMessageW(form->Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF), 0);
  EXPECT_TRUE(dialogs.errors.empty() && dialogs.asked.empty() && dialogs.notified.empty())
      << "nothing may hold up the end of the session";
}

}  // namespace
}  // namespace quorvel
