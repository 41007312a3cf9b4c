// Which messages to the tray icon's window act, and how.
#include <gtest/gtest.h>

#include "tray/TrayCallback.h"

namespace quorvel {
namespace {

struct Case {
  const char* what;
  unsigned message;
  std::uint64_t wParam;
  std::int64_t lParam;
  TrayAction expected;
};

TEST(TrayCallback, OnlyTheIconsOwnPressesAct) {
  const Case cases[] = {
      {"left press", TRAY_CALLBACK, 1, 0x201, TrayAction::ToggleStrip},
      {"right press", TRAY_CALLBACK, 1, 0x204, TrayAction::OpenMenu},
      {"upper half of lParam ignored", TRAY_CALLBACK, 1, 0x7FFF'0000'0000'0201,
       TrayAction::ToggleStrip},
      {"negative lParam, low half a press", TRAY_CALLBACK, 1,
       static_cast<std::int64_t>(0xFFFF'FFFF'0000'0204ull), TrayAction::OpenMenu},
      {"left release", TRAY_CALLBACK, 1, 0x202, TrayAction::None},
      {"left double click", TRAY_CALLBACK, 1, 0x203, TrayAction::None},
      {"right release", TRAY_CALLBACK, 1, 0x205, TrayAction::None},
      {"middle press", TRAY_CALLBACK, 1, 0x207, TrayAction::None},
      {"mouse move", TRAY_CALLBACK, 1, 0x200, TrayAction::None},
      {"another icon's id", TRAY_CALLBACK, 2, 0x201, TrayAction::None},
      {"id in the upper half", TRAY_CALLBACK, 0x1'0000'0001, 0x201, TrayAction::None},
      {"another message with a press in lParam", 0x001A /* WM_SETTINGCHANGE */, 0, 0x201,
       TrayAction::None},
      {"WM_USER itself", 0x0400, 1, 0x201, TrayAction::None},
      {"WM_USER + 2", 0x0402, 1, 0x204, TrayAction::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrayActionFor(c.message, c.wParam, c.lParam), c.expected) << c.what;
}

// Version 4: the event in lParam's low word, the icon's id in its high word, the anchor in wParam.
constexpr std::int64_t V4(std::uint32_t event) {
  return static_cast<std::int64_t>(kTrayIconId << 16 | event);
}
constexpr std::uint64_t Anchor(int x, int y) {
  return static_cast<std::uint16_t>(x) | static_cast<std::uint64_t>(static_cast<std::uint16_t>(y))
                                             << 16;
}

// Sequences as the shell sends them: a click's own NIN_SELECT and a right click's own
// WM_CONTEXTMENU add nothing to the press; from the keyboard they act, the menu at the anchor.
TEST(TrayCallback, VersionFourKeysActAndAClicksEchoDoesNot) {
  using D = TrayDecision;
  constexpr auto Toggle = TrayAction::ToggleStrip, Keys = TrayAction::ToggleForKeys;
  struct Step {
    std::uint64_t wParam;
    std::uint32_t event;
    TrayDecision expected;
  };
  const Step steps[] = {
      {Anchor(900, 700), 0x200, {}},                                         // the pointer passes
      {Anchor(900, 700), 0x201, D{Toggle}},                                  // a left click
      {Anchor(900, 700), 0x202, {}},                                         //
      {Anchor(900, 700), 0x400, {}},                                         // its NIN_SELECT
      {Anchor(900, 700), 0x401, D{Keys}},                                    // Enter: NIN_KEYSELECT
      {Anchor(900, 700), 0x400, D{Keys}},                                    // selected, then Enter
      {Anchor(900, 700), 0x204, D{TrayAction::OpenMenu}},                    // a right click
      {Anchor(900, 700), 0x205, {}},                                         //
      {Anchor(900, 700), 0x07B, {}},                                         // its WM_CONTEXTMENU
      {Anchor(1200, 1040), 0x07B, D{TrayAction::MenuAtAnchor, 1200, 1040}},  // Shift+F10
      {Anchor(-1500, -20), 0x07B, D{TrayAction::MenuAtAnchor, -1500, -20}},  // a screen left
      {Anchor(900, 700), 0x203, {}},                                         // a double click
      {Anchor(900, 700), 0x207, {}},                                         // the middle button
      {Anchor(900, 700), 0x402, {}},                                         // NIN_BALLOONSHOW
      {Anchor(900, 700), 0x406, {}},                                         // NIN_POPUPOPEN
  };
  TrayCallbacks callbacks;
  for (const Step& s : steps) {
    EXPECT_EQ(callbacks.Take(TRAY_CALLBACK, s.wParam, V4(s.event)), s.expected)
        << "event 0x" << std::hex << s.event;
  }
  EXPECT_EQ(callbacks.Take(TRAY_CALLBACK, 0, static_cast<std::int64_t>(2u << 16 | 0x401)), D{})
      << "another icon";
  EXPECT_EQ(callbacks.Take(0x0402, 0, V4(0x401)), D{}) << "another message";
  // Without a version the presses act as ever.
  EXPECT_EQ(callbacks.Take(TRAY_CALLBACK, 1, 0x201), D{Toggle});
  EXPECT_EQ(callbacks.Take(TRAY_CALLBACK, 1, 0x204), D{TrayAction::OpenMenu});
  EXPECT_EQ(callbacks.Take(TRAY_CALLBACK, 1, 0x07B), D{});
  EXPECT_EQ(callbacks.Take(TRAY_CALLBACK, 1, 0x401), D{});
}

}  // namespace
}  // namespace quorvel
