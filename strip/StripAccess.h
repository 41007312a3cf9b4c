// The strip for a keyboard or a screen reader: the keyboard focus among the visible tab's
// filled slots and its mark, what the keys do, the accessible object, and the events that let a
// reader follow. The mark shows only once a key has been used (the system's focus cues), so a
// mouse user sees the strip as ever.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PopupCommands.h"
#include "core/SlotGrid.h"
#include "strip/StripAccessible.h"
#include "strip/StripKeys.h"
#include "strip/StripView.h"
#include "win/Accessible.h"

namespace quorvel::win {

// What the keys and a reader ask of the strip, done as a press or the menu would do it.
struct StripCommands {
  std::function<void(int tab)> showTab;  // another tab than the visible one
  std::function<void(int slot)> launch;
  std::function<void(int slot)> askRemove;
  std::function<void(int from, int to)> move;  // a filled slot of the visible tab to another
  std::function<void(POINT screen)> openMenu;
  std::function<void(MenuCommand)> run;  // an item of the popup menu
};

class StripAccess {
 public:
  StripAccess(const SlotGrid& grid, StripView& view, StripCommands commands);
  StripAccess(const StripAccess&) = delete;
  StripAccess& operator=(const StripAccess&) = delete;

  // Every message of the strip's window, first; nothing when the window is to handle it.
  std::optional<LRESULT> HandleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  // The grid or the visible tab changed: the focus stays on a filled slot of the visible tab,
  // its mark follows, and a reader hears of it. The caller shows the strip again.
  void Changed();
  // The strip has just been shown for the keyboard: it takes the keys, and the focus mark shows
  // on the focused program.
  void TakeKeys();

  Hit Focus() const { return focus_; }

 private:
  int Filled() const { return grid_.LastSlot[grid_.CurrentTab] + 1; }
  std::optional<LRESULT> KeyDown(WPARAM key);
  std::optional<LRESULT> Key(const StripKeyPress& press);
  void Act(const Hit& part);
  void MoveFocus(int slot);
  // Shows or hides the focus cues of the window, as a key or the system asks.
  void ShowCue(bool shown);
  void SetCue(bool shown);
  // Puts the mark where the focus is, if it shows; true when it moved.
  bool SetMark();
  void ShowMark();
  void NotifyFocus() const;
  void Notify(DWORD event, int part) const;
  POINT MenuPoint() const;

  const SlotGrid& grid_;
  StripView& view_;
  StripCommands commands_;
  HWND window_ = nullptr;
  Hit focus_;
  bool cueShown_ = false, hasFocus_ = false;
  // What a reader was last told of, to tell it what changed.
  int shownTab_ = 0;
  std::vector<std::u16string> shownPaths_;
  std::array<std::u16string, kTabCount> shownHints_;
  StripAccessible accessible_;
  AccessibleHost host_;
};

}  // namespace quorvel::win
