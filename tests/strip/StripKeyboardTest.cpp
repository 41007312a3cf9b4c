// The keys on the real strip, with the modifiers held in the thread's key state, and a press or
// the icon making it the window the keys go to. The focus mark shows only once a key is used.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "strip/FocusMark.h"
#include "gfx/Palette.h"
#include "tests/app/StripFixture.h"
#include "tests/support/Reader.h"
#include "tray/TrayCallback.h"

namespace quorvel {
namespace {

using namespace quorvel::test;

constexpr long kTab1 = 1, kSlot1 = 6;  // child ids: the five tabs, then the filled slots

// Holds keys down in this thread's key state, as the keyboard would, for the guard's life.
class Held {
 public:
  explicit Held(std::initializer_list<int> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::copy(std::begin(saved_), std::end(saved_), state);
    for (int k : keys)
      state[k] = 0x80;
    SetKeyboardState(state);
  }
  ~Held() { SetKeyboardState(saved_); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  BYTE saved_[256];
};

class StripKeyboardTest : public StripFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(form->Handle(), nullptr);
    SetWindowPos(form->Handle(), nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  void Fill(int tab, int count) {
    for (int i = 0; i < count; ++i)
      form->Grid().AddFileToTab(tab, u"C:\\Tools\\app" + std::u16string(1, u'a' + i) + u".exe");
    form->Run(MenuCommand::Hint);  // the query, cancelled: the strip shows what changed
  }
  void Activate() {
    ShowWindow(form->Handle(), SW_SHOW);
    SetForegroundWindow(form->Handle());
    SetFocus(form->Handle());
    Pump();
  }
  // A key's press and release, as the window gets them, with `held` down meanwhile.
  void Key(UINT key, std::initializer_list<int> held = {}) {
    const Held h(held);
    const bool system = key == VK_F10;  // F10 arrives as a system key
    SendMessageW(form->Handle(), system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
    SendMessageW(form->Handle(), system ? WM_SYSKEYUP : WM_KEYUP, key, 0xC0000001);
  }
  bool CueHidden() { return SendMessageW(form->Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS; }
  // The mark's first dot sits just inside the slot's top left corner; the next pixel is a gap.
  bool Marked(int slot) const {
    const int x = 2 + 32 * slot + 1, y = 26 + 1;
    return form->Canvas().At(x, y) == palette::kFocusMark &&
           form->Canvas().At(x + 1, y) != palette::kFocusMark;
  }
  bool AnyMark() const {
    const auto& c = form->Canvas();
    for (int y = 0; y < c.Height(); ++y) {
      for (int x = 0; x < c.Width(); ++x) {
        if (c.At(x, y) == palette::kFocusMark)
          return true;
      }
    }
    return false;
  }
  long FocusedChild() { return Focused(ClientObject(form->Handle()).Get()); }
};

TEST_F(StripKeyboardTest, ArrowsHomeAndEndMoveTheFocusOverTheFilledSlots) {
  Fill(0, 4);
  Activate();
  EXPECT_TRUE(CueHidden()) << "no key used yet";
  EXPECT_FALSE(AnyMark()) << "the strip as a mouse user sees it";
  EXPECT_EQ(FocusedChild(), kSlot1) << "the first program has the focus, unmarked";
  const std::pair<UINT, int> steps[] = {
      {VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_END, 3},   {VK_RIGHT, 3},
      {VK_HOME, 0},  {VK_LEFT, 0},  {VK_RIGHT, 1}, {VK_LEFT, 0},
  };
  for (const auto& [key, slot] : steps) {
    Key(key);
    SCOPED_TRACE(testing::Message() << "key " << key << " to slot " << slot);
    EXPECT_FALSE(CueHidden());
    EXPECT_EQ(FocusedChild(), kSlot1 + slot);
    for (int s = 0; s < 4; ++s)
      EXPECT_EQ(Marked(s), s == slot) << "slot " << s;
  }
  Key(VK_RIGHT, {VK_MENU});  // with Alt: the system's
  EXPECT_EQ(FocusedChild(), kSlot1);
  SendMessageW(form->Handle(), WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(AnyMark()) << "no mark while the keys go elsewhere";
}

TEST_F(StripKeyboardTest, CtrlTabAndTheNumberKeysShowTheTabs) {
  Fill(0, 2);
  Fill(2, 1);
  Activate();
  struct Step {
    UINT key;
    std::initializer_list<int> held;
    int tab;
  };
  const Step steps[] = {
      {VK_TAB, {VK_CONTROL}, 1},
      {VK_TAB, {VK_CONTROL}, 2},
      {VK_TAB, {VK_CONTROL, VK_SHIFT}, 1},
      {'5', {}, 4},
      {VK_TAB, {VK_CONTROL}, 0},
      {VK_NUMPAD3, {}, 2},
      {VK_TAB, {VK_CONTROL, VK_SHIFT}, 1},
      {'1', {}, 0},
      {'6', {}, 0},
      {VK_TAB, {}, 0},
  };
  for (const Step& s : steps) {
    Key(s.key, s.held);
    EXPECT_EQ(form->ActiveTab(), s.tab) << "key " << s.key;
    EXPECT_EQ(form->Grid().CurrentTab, s.tab);
  }
  Key('3');
  EXPECT_EQ(FocusedChild(), kSlot1) << "the new tab's first program";
  EXPECT_TRUE(Marked(0));
  Key('2');
  EXPECT_EQ(FocusedChild(), kTab1 + 1) << "an empty tab: its header";
  EXPECT_EQ(form->Canvas().At(2 + 62 + 6, 3), palette::kFocusMark);
}

TEST_F(StripKeyboardTest, EnterStartsAndDeleteAsksAboutTheFocusedProgram) {
  Fill(0, 3);
  Activate();
  Key(VK_RIGHT);
  Key(VK_RETURN);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].verb, u"OPEN");
  EXPECT_EQ(shell.calls[0].file, u"C:\\Tools\\appb.exe");
  dialogs.answerYes = true;
  Key(VK_DELETE);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].substr(0, 18), u"C:\\Tools\\appb.exe\r");
  EXPECT_EQ(form->Grid().SlotImages[0][1].SlotPath, u"C:\\Tools\\appc.exe");
  EXPECT_EQ(FocusedChild(), kSlot1 + 1) << "the focus stays in its place";
  Key(VK_RETURN, {VK_SHIFT});
  EXPECT_EQ(shell.calls.size(), 1u) << "shift+enter is no start";
}

TEST_F(StripKeyboardTest, ShiftF10AndTheMenuKeyOpenTheMenuAtTheFocusedProgram) {
  Fill(0, 2);
  Activate();
  Key(VK_RIGHT);
  POINT below{2 + 32, 58};  // slot 1's bottom left
  ClientToScreen(form->Handle(), &below);
  RECT placed{};
  EXPECT_TRUE(WhileMenuOpen([&] { Key(VK_F10, {VK_SHIFT}); },
                            [&](HWND menu) { GetWindowRect(menu, &placed); }));
  EXPECT_NEAR(placed.left, below.x, 3);
  EXPECT_NEAR(placed.top, below.y, 3);
  EXPECT_EQ(form->Caption(MenuCommand::Hint), u"タブ「アプリ 1」にヒントを設定");
  // The menu key's request comes from the system's input, not from a window's messages.
  EXPECT_TRUE(WhileMenuOpen([&] {
    Type(VK_APPS);
    Pump();
  }));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST_F(StripKeyboardTest, EscapeHidesTheStripAsTheHideCommandDoes) {
  Fill(0, 1);
  Activate();
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  EXPECT_TRUE(IsWindow(form->Handle())) << "the program runs on in the notification area";
  ShowWindow(form->Handle(), SW_SHOW);
  EXPECT_TRUE(CueHidden()) << "shown again, most likely by the mouse";
}

// A press makes the strip the window the keys go to, and does what it always did.
TEST_F(StripKeyboardTest, APressActivatesTheStrip) {
  Fill(0, 1);
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  const win::UniqueWindow other(CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"",
                                                WS_POPUP | WS_VISIBLE, 900, 600, 100, 100, nullptr,
                                                nullptr, nullptr, nullptr));
  SetForegroundWindow(other.get());
  Pump();
  ASSERT_NE(GetForegroundWindow(), form->Handle());
  const auto pressAt = [&](int x, int y) {
    POINT p{x, y};
    ClientToScreen(form->Handle(), &p);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    for (INPUT& i : in)
      i.type = INPUT_MOUSE;
    in[0].mi = {p.x * 65535 / (cx - 1),
                p.y * 65535 / (cy - 1),
                0,
                MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                0,
                0};
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, in, sizeof(INPUT));
    Pump();
    Sleep(300);  // a click straight after a move may be lost
    SendInput(2, in + 1, sizeof(INPUT));
    Pump();
  };
  pressAt(18 + 32 * 5, 42);  // an empty slot: nothing to do
  EXPECT_EQ(GetForegroundWindow(), form->Handle());
  EXPECT_EQ(GetFocus(), form->Handle());
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_FALSE(AnyMark()) << "a mouse user sees no mark";
  pressAt(18, 42);
  ASSERT_EQ(shell.calls.size(), 1u) << "a left press still starts the program";
  Key(VK_END);
  EXPECT_TRUE(Marked(0)) << "and the keys reach it";
}

// Shown from the icon, the strip takes the keyboard: keys typed go to it.
TEST_F(StripKeyboardTest, ShownFromTheIconTheStripTakesTheKeys) {
  Fill(0, 3);
  ShowWindow(form->Handle(), SW_HIDE);
  SendMessageW(form->TrayWindow(), TRAY_CALLBACK, 1, WM_LBUTTONDOWN);
  Pump();
  ASSERT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(GetForegroundWindow(), form->Handle());
  Type(VK_END);
  Pump();
  EXPECT_EQ(FocusedChild(), kSlot1 + 2);
  EXPECT_TRUE(Marked(2));
}

std::vector<std::pair<DWORD, LONG>>* heard = nullptr;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
  if (heard && object == OBJID_CLIENT)
    heard->push_back({event, child});
}

TEST_F(StripKeyboardTest, AReaderHearsOfFocusAndSelection) {
  Fill(0, 3);
  Fill(1, 1);
  Activate();
  std::vector<std::pair<DWORD, LONG>> events;
  heard = &events;
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTION, nullptr, &Hear,
                      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  const auto heardAfter = [&](UINT key, std::initializer_list<int> held) {
    events.clear();
    Key(key, held);
    Pump();
    return events;
  };
  using Events = std::vector<std::pair<DWORD, LONG>>;
  EXPECT_EQ(heardAfter(VK_END, {}), (Events{{EVENT_OBJECT_FOCUS, kSlot1 + 2}}));
  EXPECT_EQ(heardAfter(VK_TAB, {VK_CONTROL}),
            (Events{{EVENT_OBJECT_SELECTION, kTab1 + 1}, {EVENT_OBJECT_FOCUS, kSlot1}}));
  EXPECT_EQ(heardAfter('4', {}),
            (Events{{EVENT_OBJECT_SELECTION, kTab1 + 3}, {EVENT_OBJECT_FOCUS, kTab1 + 3}}));
  UnhookWinEvent(hook);
  heard = nullptr;
}

// Ctrl with an arrow moves the focused program one place; the focus and its mark go with it, a
// reader hears the new order, and the file keeps it as it keeps every change.
TEST_F(StripKeyboardTest, CtrlArrowsMoveTheFocusedProgramAndTheFileKeepsTheOrder) {
  Fill(0, 4);
  Fill(1, 1);
  Activate();
  std::vector<std::pair<DWORD, LONG>> events;
  heard = &events;
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_FOCUS, nullptr, &Hear,
                      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  const auto row = [&] {
    std::u16string names;
    for (int s = 0; s <= form->Grid().LastSlot[0]; ++s)
      names += form->Grid().SlotImages[0][s].SlotPath.substr(12, 1);  // C:\Tools\app?
    return names;
  };
  struct Step {
    UINT key;
    bool ctrl, shift;
    const char16_t* row;
    int focus;
  };
  const Step steps[] = {
      {VK_RIGHT, false, false, u"abcd", 1}, {VK_RIGHT, true, false, u"acbd", 2},
      {VK_RIGHT, true, false, u"acdb", 3},  {VK_RIGHT, true, false, u"acdb", 3},  // the last
      {VK_HOME, false, false, u"acdb", 0},  {VK_LEFT, true, false, u"acdb", 0},   // the first
      {VK_RIGHT, true, false, u"cadb", 1},  {VK_LEFT, true, true, u"cadb", 1},
  };
  for (const Step& step : steps) {
    const std::u16string before = row();
    events.clear();
    if (step.shift)
      Key(step.key, {VK_CONTROL, VK_SHIFT});
    else if (step.ctrl)
      Key(step.key, {VK_CONTROL});
    else
      Key(step.key);
    Pump();
    SCOPED_TRACE(testing::Message() << "key " << step.key << " to " << step.focus);
    EXPECT_EQ(row(), step.row);
    EXPECT_EQ(FocusedChild(), kSlot1 + step.focus);
    EXPECT_TRUE(Marked(step.focus));
    const bool moved = before != row();
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         std::pair<DWORD, LONG>{EVENT_OBJECT_REORDER, CHILDID_SELF}),
              moved ? 1 : 0);
  }
  EXPECT_EQ(form->Grid().LastSlot[1], 0) << "the other tab is untouched";
  UnhookWinEvent(hook);
  heard = nullptr;
  const std::u16string order =
      u"name0=C:\\Tools\\appc.exe\r\nname1=C:\\Tools\\appa.exe\r\n"
      u"name2=C:\\Tools\\appd.exe\r\nname3=C:\\Tools\\appb.exe\r\n";
  for (const ULONGLONG until = GetTickCount64() + 3000;
       StoredText().find(order) == std::u16string::npos && GetTickCount64() < until;) {
    Pump(50);
  }
  EXPECT_NE(StoredText().find(order), std::u16string::npos) << "saved as every change is";
}

}  // namespace
}  // namespace quorvel
