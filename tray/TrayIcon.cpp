#include "tray/TrayIcon.h"

#include "tray/SingleInstance.h"
#include "win/SystemDlls.h"

#include <algorithm>
#include <iterator>

namespace quorvel::win {

#ifdef _WIN64
static_assert(sizeof(NOTIFYICONDATAW) == 976, "the full structure, as the shell expects it");
#endif

TrayIcon::TrayIcon(HINSTANCE instance, const std::wstring& instanceKey, HICON icon,
                   Handlers handlers)
    : handlers_(std::move(handlers)), showStrip_(ShowStripMessage()) {
  window_ = std::make_unique<HiddenWindow>(instance, instanceKey,
                                           [this](TMessage& m) { TrayWndProc(m); });
  hTaskTrayWindowProc = window_->Handle();
  FNotifyIconData.cbSize = sizeof FNotifyIconData;
  FNotifyIconData.hWnd = hTaskTrayWindowProc;
  FNotifyIconData.uID = kTrayIconId;
  // With version 4 the shell shows the tip only when asked to.
  FNotifyIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
  FNotifyIconData.uCallbackMessage = TRAY_CALLBACK;
  FNotifyIconData.hIcon = icon;
  wcscpy_s(FNotifyIconData.szTip, kTip);
  // Fails when the taskbar is not there yet (a start at logon): "TaskbarCreated" adds it then.
  Add();
}

void TrayIcon::Add() {
  if (!sys::Shell_NotifyIconW(NIM_ADD, &FNotifyIconData))
    sys::Shell_NotifyIconW(NIM_MODIFY, &FNotifyIconData);
  // The version is not kept by the shell across a restart: asked again at every add.
  NOTIFYICONDATAW version = FNotifyIconData;
  version.uVersion = NOTIFYICON_VERSION_4;
  version4_ = sys::Shell_NotifyIconW(NIM_SETVERSION, &version) != FALSE;
}

void TrayIcon::SetTip(const std::wstring& tip) {
  wcsncpy_s(FNotifyIconData.szTip, tip.c_str(), _TRUNCATE);
  sys::Shell_NotifyIconW(NIM_MODIFY, &FNotifyIconData);
}

TrayIcon::~TrayIcon() {
  sys::Shell_NotifyIconW(NIM_DELETE, &FNotifyIconData);
}

void TrayIcon::ShowNotice(const std::wstring& text) {
  constexpr std::size_t kRoom =
      sizeof FNotifyIconData.szInfo / sizeof FNotifyIconData.szInfo[0] - 1;
  std::wstring shown = text.substr(0, kRoom);
  if (text.size() > kRoom)
    shown.back() = L'\u2026';
  std::fill(std::begin(FNotifyIconData.szInfo), std::end(FNotifyIconData.szInfo), L'\0');
  shown.copy(FNotifyIconData.szInfo, kRoom);
  wcscpy_s(FNotifyIconData.szInfoTitle, L"Quorvel");
  FNotifyIconData.dwInfoFlags = text.empty() ? NIIF_NONE : NIIF_WARNING;
  FNotifyIconData.uFlags |= NIF_INFO;
  sys::Shell_NotifyIconW(NIM_MODIFY, &FNotifyIconData);
  // Shown once: an icon put back after the taskbar's restart does not show it again.
  FNotifyIconData.uFlags &= ~NIF_INFO;
}

void TrayIcon::TrayWndProc(TMessage& m) {
  if (m.Msg == taskbarCreated_ && taskbarCreated_ != 0) {
    // The shell restarted, or came up after us: the icon is put back (or renewed where the
    // shell kept it).
    Add();
  } else if (m.Msg == WM_CLOSE) {
    // taskkill and shutdown helpers close every window: the program is asked as its exit command
    // asks, and when that close is refused the icon must still answer.
    if (handlers_.close)
      handlers_.close();
    m.Result = 0;
    return;
  } else if (m.Msg == showStrip_ && showStrip_ != 0) {
    if (handlers_.secondStart)
      handlers_.secondStart();
  } else if (const TrayDecision decision =
                 callbacks_.Take(m.Msg, m.WParam, static_cast<std::int64_t>(m.LParam));
             decision.action != TrayAction::None && handlers_.pressed) {
    handlers_.pressed(decision);
  }
  m.Result = DefWindowProcW(hTaskTrayWindowProc, m.Msg, m.WParam, m.LParam);
}

}  // namespace quorvel::win
