// What a message to the notification-area icon's window asks of the program.
#pragma once

#include <cstdint>

namespace quorvel {

inline constexpr unsigned TRAY_CALLBACK = 0x0400 + 1;  // WM_USER + 1
inline constexpr unsigned kTrayIconId = 1;

enum class TrayAction {
  None,
  ToggleStrip,    // a left press
  OpenMenu,       // a right press: the menu at the pointer
  ToggleForKeys,  // the icon chosen from the keyboard: as a left press, the strip taking the keys
  MenuAtAnchor,   // the icon's menu asked for from the keyboard: at the point the shell gives
};

struct TrayDecision {
  TrayAction action = TrayAction::None;
  int x = 0, y = 0;  // MenuAtAnchor: the anchor, in screen pixels
  bool operator==(const TrayDecision&) const = default;
};

// Only the icon's own callback acts (its message, its id in wParam): broadcasts and other
// messages whose lParam happens to look like a mouse press do nothing. Without a version
// request the shell puts the mouse message in lParam; its upper half is ignored.
TrayAction TrayActionFor(unsigned message, std::uint64_t wParam, std::int64_t lParam);

// The icon's callbacks in both of the shell's forms: without a version (the id in wParam, the
// event in lParam) and with version 4 (the event in lParam's low word and the id in its high
// word, the anchor in wParam). Version 4 follows a left click with NIN_SELECT and a right click
// with WM_CONTEXTMENU; those belong to the press that already acted, so it remembers the press.
class TrayCallbacks {
 public:
  TrayDecision Take(unsigned message, std::uint64_t wParam, std::int64_t lParam);

 private:
  bool leftPressed_ = false, rightPressed_ = false;
};

}  // namespace quorvel
