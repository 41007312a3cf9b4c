#include <gtest/gtest.h>

#include "strip/StripKeys.h"

namespace quorvel {
namespace {

constexpr StripKeyPress Key(StripKey key, bool ctrl = false, bool shift = false, bool alt = false) {
  return {key, 0, ctrl, shift, alt};
}
constexpr StripKeyPress Digit(int digit, bool ctrl = false, bool shift = false) {
  return {StripKey::Digit, digit, ctrl, shift, false};
}

TEST(StripKeys, EachKeyDoesItsOneThing) {
  struct Case {
    const char* what;
    StripKeyPress press;
    int tab, focus, filled;
    StripKeyDecision expected;
  };
  const Case cases[] = {
      {"right moves on", Key(StripKey::Right), 0, 1, 4, {StripDo::Focus, 2}},
      {"right stops at the last", Key(StripKey::Right), 0, 3, 4, {StripDo::Focus, 3}},
      {"left moves back", Key(StripKey::Left), 0, 2, 4, {StripDo::Focus, 1}},
      {"left stops at the first", Key(StripKey::Left), 0, 0, 4, {StripDo::Focus, 0}},
      {"right without a focus takes the first",
       Key(StripKey::Right),
       0,
       -1,
       4,
       {StripDo::Focus, 0}},
      {"left without a focus takes the first", Key(StripKey::Left), 0, -1, 4, {StripDo::Focus, 0}},
      {"home", Key(StripKey::Home), 0, 3, 4, {StripDo::Focus, 0}},
      {"end", Key(StripKey::End), 0, 0, 4, {StripDo::Focus, 3}},
      {"end of a full tab", Key(StripKey::End), 0, 0, 10, {StripDo::Focus, 9}},
      {"arrows on an empty tab", Key(StripKey::Right), 0, -1, 0, {}},
      {"home on an empty tab", Key(StripKey::Home), 0, -1, 0, {}},
      {"ctrl+right moves the focused one on",
       Key(StripKey::Right, true),
       0,
       1,
       4,
       {StripDo::Move, 2}},
      {"ctrl+left moves it back", Key(StripKey::Left, true), 0, 1, 4, {StripDo::Move, 0}},
      {"ctrl+right at the last filled", Key(StripKey::Right, true), 0, 3, 4, {}},
      {"ctrl+left at the first", Key(StripKey::Left, true), 0, 0, 4, {}},
      {"ctrl+right without a focus", Key(StripKey::Right, true), 0, -1, 4, {}},
      {"ctrl+shift+right", Key(StripKey::Right, true, true), 0, 1, 4, {}},
      {"ctrl+home is not a move", Key(StripKey::Home, true), 0, 1, 4, {}},
      {"ctrl+tab shows the next tab", Key(StripKey::Tab, true), 1, 0, 4, {StripDo::ShowTab, 2}},
      {"ctrl+tab wraps to the first", Key(StripKey::Tab, true), 4, 0, 4, {StripDo::ShowTab, 0}},
      {"ctrl+shift+tab shows the previous",
       Key(StripKey::Tab, true, true),
       2,
       0,
       4,
       {StripDo::ShowTab, 1}},
      {"ctrl+shift+tab wraps to the last",
       Key(StripKey::Tab, true, true),
       0,
       -1,
       0,
       {StripDo::ShowTab, 4}},
      {"tab alone", Key(StripKey::Tab), 0, 0, 4, {}},
      {"1 shows the first tab", Digit(1), 3, 0, 4, {StripDo::ShowTab, 0}},
      {"5 shows the last tab", Digit(5), 0, 0, 4, {StripDo::ShowTab, 4}},
      {"the visible tab's own number", Digit(3), 2, 0, 4, {StripDo::ShowTab, 2}},
      {"6 is no tab", Digit(6), 0, 0, 4, {}},
      {"0 is no tab", Digit(0), 0, 0, 4, {}},
      {"ctrl+2", Digit(2, true), 0, 0, 4, {}},
      {"shift+2 types a sign", Digit(2, false, true), 0, 0, 4, {}},
      {"enter starts the focused program", Key(StripKey::Enter), 0, 2, 4, {StripDo::Launch, 2}},
      {"enter without a focus", Key(StripKey::Enter), 0, -1, 0, {}},
      {"enter on a focus beyond the filled", Key(StripKey::Enter), 0, 4, 4, {}},
      {"delete asks about the focused one",
       Key(StripKey::Delete),
       0,
       1,
       4,
       {StripDo::AskRemove, 1}},
      {"delete without a focus", Key(StripKey::Delete), 0, -1, 0, {}},
      {"shift+delete", Key(StripKey::Delete, false, true), 0, 1, 4, {}},
      {"the menu at the focused slot", Key(StripKey::ContextMenu), 0, 3, 4, {StripDo::OpenMenu, 3}},
      {"the menu at the header of an empty tab",
       Key(StripKey::ContextMenu),
       0,
       -1,
       0,
       {StripDo::OpenMenu, -1}},
      {"escape hides", Key(StripKey::Escape), 0, 0, 4, {StripDo::Hide}},
      {"ctrl+escape", Key(StripKey::Escape, true), 0, 0, 4, {}},
      {"any key with alt is the system's", Key(StripKey::Escape, false, false, true), 0, 0, 4, {}},
      {"alt+right", Key(StripKey::Right, false, false, true), 0, 0, 4, {}},
      {"another key", Key(StripKey::Other), 0, 0, 4, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideStripKey(c.press, c.tab, c.focus, c.filled), c.expected) << c.what;
}

}  // namespace
}  // namespace quorvel
