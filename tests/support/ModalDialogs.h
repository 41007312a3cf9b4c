// Driving the modal dialogs a thread shows (message boxes, the input query, the open-file
// dialog) from a helper thread. A dialog the helper could not close as asked is closed by its
// own buttons, so that the thread it blocks goes on and the test fails at once instead of at the
// run's time limit.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace quorvel::test {

// The visible dialogs of a thread.
inline std::vector<HWND> DialogsOf(DWORD thread) {
  std::vector<HWND> found;
  EnumThreadWindows(
      thread,
      [](HWND w, LPARAM out) -> BOOL {
        wchar_t cls[16] = {};
        GetClassNameW(w, cls, 16);
        if (std::wstring(cls) == L"#32770" && IsWindowVisible(w))
          reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The first dialog `thread` shows within `ms`; null when none showed.
inline HWND WaitForDialog(DWORD thread, DWORD ms = 5000) {
  const ULONGLONG end = GetTickCount64() + ms;
  do {
    const std::vector<HWND> dialogs = DialogsOf(thread);
    if (!dialogs.empty())
      return dialogs.front();
    Sleep(5);
  } while (GetTickCount64() < end);
  return nullptr;
}

// Closes every dialog of the thread as one of its buttons would: Cancel, No or OK, whichever it
// has (a Yes/No box takes neither Cancel nor Escape), the last shown first.
inline void CloseDialogsOf(DWORD thread) {
  for (int round = 0; round < 100; ++round) {
    const std::vector<HWND> dialogs = DialogsOf(thread);
    if (dialogs.empty())
      return;
    for (const HWND dialog : dialogs) {
      int id = IDCANCEL;
      for (const int button : {IDCANCEL, IDNO, IDOK}) {
        if (GetDlgItem(dialog, button)) {
          id = button;
          break;
        }
      }
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    Sleep(20);
  }
}

// Waits until `dialog` has gone; true when it went within `ms`. Otherwise closes every dialog
// of its thread and gives false.
inline bool ClosesWithin(HWND dialog, DWORD ms = 3000) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (IsWindow(dialog) && IsWindowVisible(dialog)) {
    if (GetTickCount64() >= end) {
      CloseDialogsOf(GetWindowThreadProcessId(dialog, nullptr));
      return false;
    }
    Sleep(5);
  }
  return true;
}

}  // namespace quorvel::test
