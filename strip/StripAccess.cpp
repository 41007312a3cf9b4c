#include "strip/StripAccess.h"

#include <windowsx.h>

#include <algorithm>

namespace quorvel::win {

namespace {

// A reader's default action, done once the reader has its answer; wParam the part's kind,
// lParam its index.
constexpr UINT kDefaultAction = WM_APP + 15;

bool Down(int key) {
  return GetKeyState(key) < 0;
}

StripKey KeyOf(WPARAM key, int& digit) {
  if (key >= '0' && key <= '9') {
    digit = static_cast<int>(key - '0');
    return StripKey::Digit;
  }
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
    digit = static_cast<int>(key - VK_NUMPAD0);
    return StripKey::Digit;
  }
  switch (key) {
    case VK_LEFT:
      return StripKey::Left;
    case VK_RIGHT:
      return StripKey::Right;
    case VK_HOME:
      return StripKey::Home;
    case VK_END:
      return StripKey::End;
    case VK_TAB:
      return StripKey::Tab;
    case VK_RETURN:
      return StripKey::Enter;
    case VK_DELETE:
      return StripKey::Delete;
    case VK_ESCAPE:
      return StripKey::Escape;
    default:
      return StripKey::Other;
  }
}

}  // namespace

StripAccess::StripAccess(const SlotGrid& grid, StripView& view, StripCommands commands)
    : grid_(grid),
      view_(view),
      commands_(std::move(commands)),
      accessible_(grid, view.Geometry(), focus_,
                  {[this](const Hit& part) {
                     PostMessageW(window_, kDefaultAction, static_cast<WPARAM>(part.kind),
                                  part.index);
                   },
                   [this](int slot) {
                     if (slot >= 0 && slot < Filled())
                       MoveFocus(slot);
                   }}),
      host_(accessible_) {}

std::optional<LRESULT> StripAccess::HandleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      window_ = window;
      accessible_.SetWindow(window);
      ShowCue(false);  // until a key is used: the strip a mouse user knows
      return std::nullopt;
    case WM_GETOBJECT:
      return host_.Answer(wp, lp);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return KeyDown(wp);
    case WM_CONTEXTMENU:
      // From the keyboard (Shift+F10, the menu key) the point is (-1, -1). A right press has
      // opened the menu already, at the press.
      if (GET_X_LPARAM(lp) != -1 || GET_Y_LPARAM(lp) != -1)
        return std::nullopt;
      return Key({StripKey::ContextMenu});
    case WM_UPDATEUISTATE:
      if (HIWORD(wp) & UISF_HIDEFOCUS) {
        if (LOWORD(wp) == UIS_SET)
          SetCue(false);
        else if (LOWORD(wp) == UIS_CLEAR)
          SetCue(true);
      }
      return std::nullopt;
    case WM_QUERYUISTATE: {
      // Kept here as well: not every system keeps it for a window without children.
      const LRESULT others = DefWindowProcW(window, msg, wp, lp) & ~LRESULT{UISF_HIDEFOCUS};
      return others | (cueShown_ ? 0 : UISF_HIDEFOCUS);
    }
    case WM_SETFOCUS:
      hasFocus_ = true;
      ShowMark();
      NotifyFocus();
      return std::nullopt;
    case WM_KILLFOCUS:
      hasFocus_ = false;
      ShowMark();
      return std::nullopt;
    case WM_SHOWWINDOW:
      if (!wp)
        ShowCue(false);  // shown again, most likely by a press on the icon
      return std::nullopt;
    case kDefaultAction:
      Act({static_cast<Hit::Kind>(wp), static_cast<int>(lp)});
      return 0;
    case WM_DESTROY:
      host_.Disconnect();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> StripAccess::KeyDown(WPARAM key) {
  StripKeyPress press;
  press.key = KeyOf(key, press.digit);
  if (press.key == StripKey::Other)
    return std::nullopt;
  press.ctrl = Down(VK_CONTROL);
  press.shift = Down(VK_SHIFT);
  press.alt = Down(VK_MENU);
  return Key(press);
}

std::optional<LRESULT> StripAccess::Key(const StripKeyPress& press) {
  const int focus = focus_.kind == Hit::Kind::Slot ? focus_.index : -1;
  const StripKeyDecision d = DecideStripKey(press, grid_.CurrentTab, focus, Filled());
  if (d.action == StripDo::Nothing)
    return std::nullopt;
  ShowCue(true);
  switch (d.action) {
    case StripDo::Focus:
      MoveFocus(d.index);
      break;
    case StripDo::ShowTab:
      if (d.index != grid_.CurrentTab)
        commands_.showTab(d.index);
      break;
    case StripDo::Move:
      // The focus goes with the program; the grid's change then tells a reader the new order.
      focus_ = {Hit::Kind::Slot, d.index};
      commands_.move(focus, d.index);
      break;
    case StripDo::Launch:
      commands_.launch(d.index);
      break;
    case StripDo::AskRemove:
      commands_.askRemove(d.index);
      break;
    case StripDo::OpenMenu:
      commands_.openMenu(MenuPoint());
      break;
    case StripDo::Hide:
      commands_.run(MenuCommand::Mini);
      break;
    case StripDo::Nothing:
      break;
  }
  return 0;
}

// A tab is shown as a left press on its header shows it; a slot's program starts as at a left
// press on the slot.
void StripAccess::Act(const Hit& part) {
  if (part.kind == Hit::Kind::Header && part.index >= 0 && part.index < kTabCount) {
    if (part.index != grid_.CurrentTab)
      commands_.showTab(part.index);
  } else if (part.kind == Hit::Kind::Slot && part.index >= 0 && part.index < Filled()) {
    commands_.launch(part.index);
  }
}

void StripAccess::TakeKeys() {
  if (!window_)
    return;
  if (GetFocus() != window_)
    SetFocus(window_);
  ShowCue(true);
}

void StripAccess::MoveFocus(int slot) {
  focus_ = {Hit::Kind::Slot, slot};
  ShowMark();
  NotifyFocus();
}

void StripAccess::ShowCue(bool shown) {
  if (window_)
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(shown ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS),
                 0);
  SetCue(shown);  // also where the system keeps no state for the window and sends nothing back
}

void StripAccess::SetCue(bool shown) {
  cueShown_ = shown;
  ShowMark();
}

bool StripAccess::SetMark() {
  return view_.SetFocusMark(cueShown_ && hasFocus_ ? focus_ : Hit{});
}

void StripAccess::ShowMark() {
  if (SetMark() && window_)
    view_.Show(window_, grid_);
}

void StripAccess::Changed() {
  const int tab = grid_.CurrentTab, filled = Filled();
  std::vector<std::u16string> paths;
  for (int s = 0; s < filled; ++s)
    paths.push_back(grid_.SlotImages[tab][s].SlotPath);
  const bool tabChanged = tab != shownTab_, pathsChanged = paths != shownPaths_;
  const Hit before = focus_;
  if (filled == 0)
    focus_ = {Hit::Kind::Header, tab};
  else if (tabChanged || focus_.kind != Hit::Kind::Slot)
    focus_ = {Hit::Kind::Slot, 0};
  else
    focus_.index = std::min(focus_.index, filled - 1);
  if (tabChanged)
    Notify(EVENT_OBJECT_SELECTION, StripAccessible::PartOf({Hit::Kind::Header, tab}));
  if (tabChanged || pathsChanged)
    Notify(EVENT_OBJECT_REORDER, -1);
  for (int t = 0; t < kTabCount; ++t) {
    if (grid_.TabItems[t].Hint != shownHints_[t])
      Notify(EVENT_OBJECT_DESCRIPTIONCHANGE, t);
    shownHints_[t] = grid_.TabItems[t].Hint;
  }
  shownTab_ = tab;
  shownPaths_ = std::move(paths);
  if (focus_ != before || tabChanged || pathsChanged)
    NotifyFocus();
  SetMark();
}

void StripAccess::Notify(DWORD event, int part) const {
  if (window_)
    NotifyWinEvent(event, window_, OBJID_CLIENT, part < 0 ? CHILDID_SELF : ChildIdOfPart(part));
}

void StripAccess::NotifyFocus() const {
  if (window_ && GetFocus() == window_)
    Notify(EVENT_OBJECT_FOCUS, StripAccessible::PartOf(focus_));
}

// Below the focused slot, or the visible tab's header, as a menu opens below a button.
POINT StripAccess::MenuPoint() const {
  const StripGeometry& g = view_.Geometry();
  Rect r = g.Header(grid_.CurrentTab);
  if (focus_.kind == Hit::Kind::Slot)
    r = g.VisibleSlot(focus_.index).value_or(r);
  POINT at{r.Left, r.Bottom};
  ClientToScreen(window_, &at);
  return at;
}

}  // namespace quorvel::win
