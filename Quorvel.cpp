// Program entry: creates the main window and runs the message loop.
#include <windows.h>

#include <memory>

#include "Unit1.h"
#include "Unit3.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "tray/SingleInstance.h"
#include "win/ExePath.h"
#include "win/Failure.h"
#include "win/SettingsLeftovers.h"
#include "win/Utf16.h"
#include "win/WinAnsi.h"
#include "win/WinCommandDialogs.h"
#include "win/WinDialogs.h"
#include "win/WinFiles.h"
#include "win/WinIcons.h"
#include "win/WinShell.h"

namespace {

// Per-monitor v2 where the system has it (Windows 10 1703+), v1 otherwise; never fatal.
void DeclareDpiAwareness() {
  if (SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
    return;
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
}

// A window that could not be made: the user is told, and the program ends.
int CannotStart(const std::wstring& why) {
  // The strip's teardown asks the loop to end; that request would close this box at once.
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  quorvel::win::ReportFailure(nullptr, quorvel::win::ToWide(quorvel::texts::kCannotStart) +
                                           (why.empty() ? std::wstring() : L"\r\n" + why));
  return 1;
}

// The message loop, which also waits for what the strip watches: one thread for everything, so
// a program that runs all day holds no stack for a thread that only waits.
int RunMessageLoop(quorvel::TForm1& form1) {
  MSG msg;
  for (;;) {
    const HANDLE watched = form1.Waitable();
    const DWORD count = watched ? 1 : 0;
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(count, &watched, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (count == 1 && woke == WAIT_OBJECT_0)
      form1.Signalled();
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT)
        return 0;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE module, HINSTANCE, PWSTR, int) {
  // Before anything can load a library: none is ever taken from the program's folder or the
  // working directory, where a planted copy would run as this program.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  DeclareDpiAwareness();
  using namespace quorvel;
  const std::u16string exePath = win::ExePath();
  const std::wstring key = win::InstanceKeyFor(win::ToWide(SettingsPathFor(exePath)));
  const win::SingleInstance instance(key);
  if (!instance.IsFirst()) {
    // Already running on this settings file: its strip comes up instead of a second one; where
    // it cannot (a question is open there, it is still starting), the user is told.
    if (!win::ShowRunningInstance(key)) {
      MessageBoxW(nullptr, win::ToWide(texts::kAlreadyRunning).c_str(), L"Quorvel",
                  MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    }
    return 0;
  }
  HWND owner = nullptr;  // the strip, once it exists: dialogs open above it
  win::Win32IconPort icons;
  win::Win32DialogPort dialogs([&owner] { return owner; });
  win::Win32ShellPort shell;
  win::Win32FilePort files;
  win::Win32AnsiDecoder ansi;
  win::Win32CommandDialogs commands([&owner] { return owner; });
  // Only now, with no other copy writing the file: what a save cut short left is cleared.
  win::TidySettingsLeftovers(SettingsPathFor(exePath), files, ansi);
  TForm1 form1(module, exePath, {icons, dialogs, shell, files, ansi, commands}, key);
  if (!form1.Handle())
    return CannotStart(form1.CreationFailure());
  // Made when first opened: nothing of it is needed to start.
  std::unique_ptr<TForm3> form3;
  form1.SetAbout([&]() -> TForm3* {
    if (!form3) {
      auto made = std::make_unique<TForm3>(module);
      if (!made->Handle()) {
        win::ReportFailure(form1.Handle(), win::ToWide(texts::kCannotOpenAbout) + L"\r\n" +
                                               made->CreationFailure());
        return nullptr;
      }
      made->OnCloseRequest([&form1] { form1.RequestClose(); });
      form3 = std::move(made);
    }
    return form3.get();
  });
  owner = form1.Handle();
  ShowWindow(form1.Handle(), SW_SHOWNOACTIVATE);
  return RunMessageLoop(form1);
}
