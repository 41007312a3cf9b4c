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
    std::function<void(TrayDecision)> pressed;  // a press or key on the icon that means something
    std::function<void()> secondStart;          // the program was started again
    std::function<void()> close;                // WM_CLOSE came: the program is asked to end
  };

  // `instanceKey` names the hidden window, so that a second start can find it; `icon` is shown
  // with the tip "Quorvel". The icon asks for the shell's version 4, which tells a keyboard's
  // choice from a click and says where the icon is.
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
  // Whether the shell took the version request at the last add.
  bool Version4() const { return version4_; }
  // The tip the icon shows from now on, also after the taskbar is created again.
  // The tip the icon has while nothing is to be said.
  static constexpr wchar_t kTip[] = L"Quorvel";
  void SetTip(const std::wstring& tip);

 private:
  void TrayWndProc(TMessage& message);
  // Adds the icon (or renews it where the shell kept it) and asks for version 4.
  void Add();

  Handlers handlers_;
  // Registered once: every message the window gets is compared with them.
  UINT taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  UINT showStrip_;
  NOTIFYICONDATAW FNotifyIconData{};
  TrayCallbacks callbacks_;
  bool version4_ = false;
  std::unique_ptr<HiddenWindow> window_;
  HWND hTaskTrayWindowProc = nullptr;
};

}  // namespace quorvel::win
