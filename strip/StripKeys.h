// What a key does on the active strip, decided apart from the window so that a table can say
// it: the key with its modifiers, the visible tab, the focused slot and how many are filled.
#pragma once

#include "core/SlotGrid.h"

namespace quorvel {

enum class StripKey {
  Other,
  Left,
  Right,
  Home,
  End,
  Tab,
  Digit,  // a number key of the main block or the keypad; see StripKeyPress::digit
  Enter,
  Delete,
  Escape,
  ContextMenu,  // the system's context-menu request from the keyboard (Shift+F10, the menu key)
};

struct StripKeyPress {
  StripKey key = StripKey::Other;
  int digit = 0;
  bool ctrl = false, shift = false, alt = false;
};

enum class StripDo { Nothing, Focus, Move, ShowTab, Launch, AskRemove, OpenMenu, Hide };

struct StripKeyDecision {
  StripDo action = StripDo::Nothing;
  int index = -1;  // the slot to focus, start, remove or open the menu at (-1: the header); the
                   // tab to show; the place the focused program moves to
  bool operator==(const StripKeyDecision&) const = default;
};

// `focus` is a filled slot of the visible tab, or -1 when none has the focus; the filled slots
// are 0 .. filled - 1. Keys held with Alt belong to the system.
constexpr StripKeyDecision DecideStripKey(const StripKeyPress& press, int tab, int focus,
                                          int filled) {
  if (press.alt)
    return {};
  const bool plain = !press.ctrl && !press.shift;
  const bool focused = focus >= 0 && focus < filled;
  switch (press.key) {
    case StripKey::Left:
    case StripKey::Right:
    case StripKey::Home:
    case StripKey::End: {
      // Ctrl with an arrow moves the focused program one place among the filled slots.
      const bool arrow = press.key == StripKey::Left || press.key == StripKey::Right;
      if (arrow && press.ctrl && !press.shift) {
        const int to = focus + (press.key == StripKey::Left ? -1 : 1);
        if (!focused || to < 0 || to >= filled)
          return {};
        return {StripDo::Move, to};
      }
      if (!plain || filled <= 0)
        return {};
      int to = 0;
      if (press.key == StripKey::End)
        to = filled - 1;
      else if (press.key == StripKey::Left && focused)
        to = focus > 0 ? focus - 1 : 0;
      else if (press.key == StripKey::Right && focused)
        to = focus + 1 < filled ? focus + 1 : focus;
      return {StripDo::Focus, to};
    }
    case StripKey::Tab:
      if (!press.ctrl)
        return {};
      return {StripDo::ShowTab, (tab + (press.shift ? kTabCount - 1 : 1)) % kTabCount};
    case StripKey::Digit:
      if (!plain || press.digit < 1 || press.digit > kTabCount)
        return {};
      return {StripDo::ShowTab, press.digit - 1};
    case StripKey::Enter:
      return plain && focused ? StripKeyDecision{StripDo::Launch, focus} : StripKeyDecision{};
    case StripKey::Delete:
      return plain && focused ? StripKeyDecision{StripDo::AskRemove, focus} : StripKeyDecision{};
    case StripKey::Escape:
      return plain ? StripKeyDecision{StripDo::Hide} : StripKeyDecision{};
    case StripKey::ContextMenu:
      return {StripDo::OpenMenu, focused ? focus : -1};
    case StripKey::Other:
      break;
  }
  return {};
}

}  // namespace quorvel
