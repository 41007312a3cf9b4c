// Active Accessibility for a window that draws its parts itself. The window describes itself
// and its parts through an AccessibleSource; one IAccessible object answers a reader from that
// source, asked afresh at every call, and is cut off from it when the window goes.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <memory>
#include <optional>
#include <string>

#include <wrl/client.h>

#include "gfx/Rect.h"

namespace quorvel::win {

struct AccessiblePart {
  long role = ROLE_SYSTEM_CLIENT;
  std::u16string name, description, value, defaultAction, shortcut;
  long state = 0;  // besides focused and invisible, which the object works out itself
  Rect area;       // client pixels
  // A part that is a child window: that window's own object stands for it.
  HWND window = nullptr;
};

class AccessibleSource {
 public:
  virtual ~AccessibleSource() = default;
  virtual HWND Window() const = 0;
  virtual AccessiblePart Whole() const = 0;
  virtual int PartCount() const = 0;
  virtual AccessiblePart Part(int index) const = 0;
  // While the window has the keyboard focus: the part that has it, -1 for the whole.
  virtual int FocusedPart() const { return -1; }
  virtual int SelectedPart() const { return -1; }  // -1: none
  // Each is false where the part has no such action. A reader waits for these: anything that
  // may open a dialog is done later, from the window's own messages.
  virtual bool DoDefaultAction(int /*part*/) { return false; }
  virtual bool Select(int /*part*/, long /*flags*/) { return false; }
};

// A part's child id; CHILDID_SELF stands for the whole.
constexpr long ChildIdOfPart(int part) {
  return part + 1;
}

// Answers WM_GETOBJECT for a window's client area with one object over `source`, the same
// object at every request. A reader may keep the object after the window is gone: Disconnect,
// at the window's WM_DESTROY and at the latest when the host goes, makes every later call on it
// fail with CO_E_OBJNOTCONNECTED.
class AccessibleHost {
 public:
  explicit AccessibleHost(AccessibleSource& source);
  ~AccessibleHost();
  AccessibleHost(const AccessibleHost&) = delete;
  AccessibleHost& operator=(const AccessibleHost&) = delete;

  // The answer to WM_GETOBJECT; nothing for other objects than the client area, which the
  // system's default answers.
  std::optional<LRESULT> Answer(WPARAM wp, LPARAM lp);
  void Disconnect();

  struct Link;

 private:
  std::shared_ptr<Link> link_;
  Microsoft::WRL::ComPtr<IAccessible> object_;
};

}  // namespace quorvel::win
