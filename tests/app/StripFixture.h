// The strip in-process on the core's fakes, for tests of what it does with input.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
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
    auto started = std::make_unique<TForm1>(GetModuleHandleW(nullptr), kExe,
                                            AppPorts{icons, dialogs, shell, files, ansi, commands});
    // What the strip does once it shows: its icon, drops and tips.
    for (const ULONGLONG until = GetTickCount64() + 2000;
         !started->TrayWindow() && GetTickCount64() < until;) {
      Pump(5);
    }
    return started;
  }

  // The settings file as last written, read as UTF-16LE after its byte-order mark; "" for none.
  std::u16string StoredText() const {
    const auto it = files.files.find(kIni);
    if (it == files.files.end() || it->second.size() < 2)
      return u"";
    const Bytes& b = it->second;
    std::u16string text;
    for (std::size_t i = 2; i + 1 < b.size(); i += 2)
      text.push_back(static_cast<char16_t>(b[i] | b[i + 1] << 8));
    return text;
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

  // Runs `open`, which opens the popup menu, with a watcher on another thread: once the menu
  // shows, `whileOpen` runs there with the menu's window. A menu still open `leaveOpenMs` later is
  // closed as a click elsewhere would close it, and so is any menu that shows after, until `open`
  // has returned: a menu that misbehaves fails the test at once instead of at the run's time
  // limit. False if no menu showed; a menu that opens a second time is a failure.
  bool WhileMenuOpen(const std::function<void()>& open,
                     const std::function<void(HWND menu)>& whileOpen = {}, DWORD leaveOpenMs = 0) {
    const HWND strip = form->Handle();
    std::atomic<bool> returned{false};
    int openings = 0;
    std::thread watcher([&] {
      HWND seen = nullptr;  // each opening makes a window of its own
      ULONGLONG closeAt = 0;
      while (!returned) {
        const HWND menu = FindWindowW(L"#32768", nullptr);
        const bool shown = menu && IsWindowVisible(menu);
        if (shown && menu != seen && ++openings == 1) {
          if (whileOpen)
            whileOpen(menu);
          closeAt = GetTickCount64() + leaveOpenMs;
        } else if (shown && GetTickCount64() >= closeAt) {
          PostMessageW(strip, WM_CANCELMODE, 0, 0);
          closeAt = GetTickCount64() + 500;  // one at a time: a spare one would close the next
        }
        seen = shown ? menu : nullptr;
        Sleep(5);
      }
    });
    open();
    returned = true;
    watcher.join();
    EXPECT_LE(openings, 1) << "the menu opened again after it had closed";
    return openings > 0;
  }

  // Mouse input as the system has it from the mouse: to `screen` (physical pixels), with
  // `buttons` (MOUSEEVENTF_LEFTDOWN, ...) there.
  static void MouseAt(POINT screen, DWORD buttons = 0) {
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = screen.x * 65535 / (cx - 1);
    in.mi.dy = screen.y * 65535 / (cy - 1);
    in.mi.dwFlags = buttons | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
  }
  // A key's press and release as the keyboard gives them, to the window that has the keys.
  static void Type(WORD key) {
    INPUT keys[2] = {};
    for (INPUT& k : keys) {
      k.type = INPUT_KEYBOARD;
      k.ki.wVk = key;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
  }
};

}  // namespace quorvel::test
