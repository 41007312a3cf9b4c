// The key that shows the strip from anywhere: registered as the settings file says, showing,
// activating and hiding the strip, and a key another program holds told in the icon's tip.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HotKey.h"
#include "core/TextEncoding.h"
#include "gfx/Palette.h"
#include "tests/app/StripFixture.h"

namespace quorvel {
namespace {

using namespace quorvel::test;

class ShowKeyTest : public StripFixture {
 protected:
  // The strip started again on a settings file with `keyLines` in it, and two programs.
  void StartWith(const std::u16string& keyLines) {
    form.reset();
    files.files[kIni] = EncodeUtf16LeWithBom(
        u"[file]\r\nname0=C:\\Tools\\a.exe\r\nname1=C:\\Tools\\b.exe\r\n" + keyLines);
    form = Start();
    ASSERT_NE(form->Handle(), nullptr);
    ASSERT_NE(form->ShowKey(), nullptr) << "the key comes with the icon";
  }
  bool Visible() const { return IsWindowVisible(form->Handle()) != FALSE; }
  bool Active() const { return GetForegroundWindow() == form->Handle(); }
  // The dotted mark's first dot, just inside the slot's top left corner.
  bool Marked(int slot) const {
    return form->Canvas().At(2 + 32 * slot + 1, 26 + 1) == palette::kFocusMark;
  }
  // The key as the keyboard gives it: modifiers down, the key down and up, modifiers up.
  static void Press(const HotKey& key) {
    std::vector<WORD> held;
    if (key.modifiers & kModWin)
      held.push_back(VK_LWIN);
    if (key.modifiers & kModCtrl)
      held.push_back(VK_CONTROL);
    if (key.modifiers & kModAlt)
      held.push_back(VK_MENU);
    if (key.modifiers & kModShift)
      held.push_back(VK_SHIFT);
    held.push_back(static_cast<WORD>(key.key));
    std::vector<INPUT> in;
    for (WORD k : held) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = k;
      in.push_back(i);
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = *it;
      i.ki.dwFlags = KEYEVENTF_KEYUP;
      in.push_back(i);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
  }
  void HotKeyMessage() {
    SendMessageW(form->Handle(), WM_HOTKEY, win::StripHotKey::kId, 0);
    Pump();
  }
};

// Without a word in the file the default key is registered; pressed, it shows the strip for
// the keys, and pressed again on the active strip it hides it.
TEST_F(ShowKeyTest, TheKeyShowsActivatesAndHidesTheStrip) {
  StartWith(u"");
  EXPECT_EQ(form->ShowKey()->Key(), kDefaultShowKey);
  EXPECT_FALSE(form->ShowKey()->Taken());
  EXPECT_STREQ(form->NotifyIconData().szTip, L"Quorvel");
  ShowWindow(form->Handle(), SW_HIDE);
  Pump();
  HotKeyMessage();
  EXPECT_TRUE(Visible());
  EXPECT_TRUE(Active());
  EXPECT_EQ(GetFocus(), form->Handle());
  EXPECT_TRUE(Marked(0)) << "the mark on the visible tab's first program";
  SendMessageW(form->Handle(), WM_KEYDOWN, VK_RIGHT, 1);
  EXPECT_TRUE(Marked(1));
  HotKeyMessage();
  EXPECT_FALSE(Visible()) << "pressed on the active strip, the key hides it";
  HotKeyMessage();
  EXPECT_TRUE(Visible());
  EXPECT_TRUE(Marked(1)) << "the program focused last";

  // Shown but not active: the key makes it active rather than hiding it.
  const win::UniqueWindow other(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"",
                                                WS_POPUP | WS_VISIBLE, 900, 600, 100, 100, nullptr,
                                                nullptr, nullptr, nullptr));
  SetForegroundWindow(other.get());
  Pump();
  ASSERT_FALSE(Active());
  HotKeyMessage();
  EXPECT_TRUE(Visible());
  EXPECT_TRUE(Active());
}

// The key the file names is the one registered: typed on the keyboard it reaches the strip.
TEST_F(ShowKeyTest, TheSettingsNameTheKeyAndTheKeyboardReachesIt) {
  StartWith(u"[key]\r\nshow=Ctrl+Shift+F9\r\n");
  const HotKey key{kModCtrl | kModShift, VK_F9};
  ASSERT_EQ(form->ShowKey()->Key(), key);
  EXPECT_FALSE(form->ShowKey()->Taken());
  // Registered: a second registration of the same key is refused.
  const win::UniqueWindow probe(
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(RegisterHotKey(probe.get(), 3, key.modifiers, key.key));
  ShowWindow(form->Handle(), SW_HIDE);
  Pump();
  Press(key);
  Pump(300);
  EXPECT_TRUE(Visible()) << "the typed key reached the strip";
  EXPECT_TRUE(Active());
}

// Empty turns the key off; text the program cannot read turns it off too and stays in the file.
TEST_F(ShowKeyTest, EmptyOrUnknownTextTurnsTheKeyOff) {
  for (const std::u16string line : {u"show=", u"show=Strg+Alt+Q"}) {
    StartWith(u"[key]\r\n" + line + u"\r\n");
    EXPECT_EQ(form->ShowKey()->Key(), std::nullopt);
    EXPECT_FALSE(form->ShowKey()->Taken());
    EXPECT_STREQ(form->NotifyIconData().szTip, L"Quorvel");
    // The default key is free for others.
    const win::UniqueWindow probe(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                                  nullptr, nullptr, nullptr));
    EXPECT_TRUE(RegisterHotKey(probe.get(), 3, kDefaultShowKey.modifiers, kDefaultShowKey.key));
    UnregisterHotKey(probe.get(), 3);
    form->Run(MenuCommand::Exit);
    Pump();
    EXPECT_NE(StoredText().find(u"[key]\r\n" + line + u"\r\n"), std::u16string::npos)
        << "the line stays as it was written";
  }
}

// A key another program holds: the strip runs without it, and the icon's tip says so.
TEST_F(ShowKeyTest, AKeyHeldElsewhereIsToldInTheTip) {
  form.reset();
  const win::UniqueWindow holder(
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(RegisterHotKey(holder.get(), 9, kModCtrl | kModShift, VK_F9));
  StartWith(u"[key]\r\nshow=ctrl + shift + f9\r\n");
  EXPECT_TRUE(form->ShowKey()->Taken());
  EXPECT_STREQ(form->NotifyIconData().szTip,
               L"Quorvel（Ctrl+Shift+F9 は他のアプリが使用中のため使えません）");
  UnregisterHotKey(holder.get(), 9);
}

}  // namespace
}  // namespace quorvel
