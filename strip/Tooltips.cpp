#include "strip/Tooltips.h"

#include <commctrl.h>

#include <utility>

#include "win/SystemDlls.h"
#include "win/Utf16.h"

namespace quorvel::win {

namespace {

constexpr UINT_PTR kWatchId = 1;

bool RegisterTooltipClass() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  return sys::InitCommonControlsEx(&icc) != 0;
}

}  // namespace

Tooltips::Tooltips(HWND owner) : owner_(owner) {
  RegisterTooltipClass();
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!tooltip_)
    return;
  // Without the watch this object could not tell when its owner took the control along.
  if (!sys::SetWindowSubclass(tooltip_, &Tooltips::Watch, kWatchId,
                              reinterpret_cast<DWORD_PTR>(this))) {
    DestroyWindow(std::exchange(tooltip_, nullptr));
    return;
  }
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 1000);
}

Tooltips::~Tooltips() {
  if (const HWND tooltip = std::exchange(tooltip_, nullptr)) {
    sys::RemoveWindowSubclass(tooltip, &Tooltips::Watch, kWatchId);
    DestroyWindow(tooltip);
  }
}

LRESULT CALLBACK Tooltips::Watch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                 DWORD_PTR self) noexcept {
  if (msg == WM_NCDESTROY) {
    reinterpret_cast<Tooltips*>(self)->tooltip_ = nullptr;
    sys::RemoveWindowSubclass(hwnd, &Tooltips::Watch, id);
  }
  return sys::DefSubclassProc(hwnd, msg, wp, lp);
}

void Tooltips::Relay(UINT msg, WPARAM wp, LPARAM lp) {
  if (!tooltip_)
    return;
  MSG m{owner_, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), {}};
  GetCursorPos(&m.pt);
  SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

void Tooltips::Set(const std::vector<Tip>& tips) {
  if (!tooltip_)
    return;
  for (UINT id = 1; id <= tools_; ++id) {
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;  // accepted by every comctl32, manifest or not
    ti.hwnd = owner_;
    ti.uId = id;
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
  tools_ = 0;
  for (const Tip& tip : tips) {
    if (tip.text.empty())
      continue;
    std::wstring text = ToWide(tip.text);
    TTTOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;  // accepted by every comctl32, manifest or not
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = owner_;
    ti.uId = ++tools_;
    ti.rect = {tip.area.Left, tip.area.Top, tip.area.Right, tip.area.Bottom};
    ti.lpszText = text.data();  // copied by the control
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

void Tooltips::Activate(bool active) {
  active_ = active;
  if (!tooltip_)
    return;
  if (!active)
    SendMessageW(tooltip_, TTM_POP, 0, 0);
  SendMessageW(tooltip_, TTM_ACTIVATE, active, 0);
}

int Tooltips::Count() const {
  return tooltip_ ? static_cast<int>(SendMessageW(tooltip_, TTM_GETTOOLCOUNT, 0, 0)) : 0;
}

}  // namespace quorvel::win
