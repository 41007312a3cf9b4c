// The strip in-process on the core's fakes, for tests of what it does with input.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "tests/support/Fakes.h"
#include "Unit1.h"
#include "win/Handles.h"

namespace quorvel::test {

class StripFixture : public ::testing::Test {
 protected:
  static constexpr char16_t kExe[] = u"C:\\Apps\\Quorvel.exe";
  static constexpr char16_t kIni[] = u"C:\\Apps\\Quorvel.ini";

  win::OleSession ole;  // as the program has it before the strip: pictures and drops need it
  FakeIconPort icons;
  FakeDialogs dialogs;
  FakeShell shell;
  FakeFiles files;
  FakeAnsi ansi;
  FakeCommandDialogs commands;
  std::unique_ptr<TForm1> form = Start();

  // A strip on the fixture's ports, as a start of the program makes it.
  std::unique_ptr<TForm1> Start() {
    return std::make_unique<TForm1>(GetModuleHandleW(nullptr), kExe,
                                    AppPorts{icons, dialogs, shell, files, ansi, commands});
  }

  // Runs the thread's messages for a while, as the program's loop would: posted work, timers.
  static void Pump(int milliseconds = 100) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    MSG msg;
    do {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
          continue;  // the close of a test's strip posts one
        DispatchMessageW(&msg);
      }
      Sleep(5);
    } while (GetTickCount64() < until);
  }

  // Runs `open`, which opens the popup menu, and closes the menu as a click elsewhere would;
  // false if the menu never showed. `whileOpen` runs on another thread with the menu's window.
  bool WhileMenuOpen(const std::function<void()>& open,
                     const std::function<void(HWND menu)>& whileOpen = {}) {
    const HWND strip = form->Handle();
    std::atomic<bool> sawMenu{false};
    std::thread closer([&] {
      for (int i = 0; i < 300 && !sawMenu; ++i) {
        Sleep(10);
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu && IsWindowVisible(menu)) {
          sawMenu = true;
          if (whileOpen)
            whileOpen(menu);
        }
      }
      PostMessageW(strip, WM_CANCELMODE, 0, 0);
    });
    open();
    closer.join();
    return sawMenu;
  }
};

}  // namespace quorvel::test
