// The program's icon in the notification area, for as long as this object lives: added when it
// is made, deleted when it goes, put back whenever the taskbar is created again.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>

#include "tray/HiddenWindow.h"
#include "tray/TrayCallback.h"

namespace quorvel::win {

class TrayIcon {
 public:
  struct Handlers {
    std::function<void(TrayAction)> pressed;  // a press on the icon that means something
    std::function<void()> secondStart;        // the program was started again
    std::function<void()> close;              // WM_CLOSE came: the program is asked to end
  };

  // `instanceKey` names the hidden window, so that a second start can find it; `icon` is shown
  // with the tip "Quorvel".
  TrayIcon(HINSTANCE instance, const std::wstring& instanceKey, HICON icon, Handlers handlers);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // A notification (a balloon) from the icon with `text`, cut to what the shell takes; an empty
  // text takes it away.
  void ShowNotice(const std::wstring& text);

  // The window the icon's callbacks go to, and what was given to the shell.
  HWND Window() const { return hTaskTrayWindowProc; }
  const NOTIFYICONDATAW& Data() const { return FNotifyIconData; }

 private:
  void TrayWndProc(TMessage& message);

  Handlers handlers_;
  // Registered once: every message the window gets is compared with them.
  UINT taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  UINT showStrip_;
  NOTIFYICONDATAW FNotifyIconData{};
  std::unique_ptr<HiddenWindow> window_;
  HWND hTaskTrayWindowProc = nullptr;
};

}  // namespace quorvel::win
