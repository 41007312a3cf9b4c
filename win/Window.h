// The one window base of the program: `this` rides in GWLP_USERDATA from WM_NCCREATE on, and
// every message the derived class does not handle goes to DefWindowProcW.
#pragma once

#include <windows.h>

#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win/Failure.h"

namespace quorvel::win {

template <typename Derived>
class Window {
 public:
  HWND Handle() const { return hwnd_; }
  // Why the window could not be created, for the user; empty when nothing failed.
  const std::wstring& CreationFailure() const { return creationFailure_; }

 protected:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // By now the derived object's members are gone: the window is destroyed without a message
  // reaching it. A derived class whose teardown needs WM_DESTROY calls Destroy() first in its
  // own destructor.
  ~Window() {
    if (const HWND hwnd = std::exchange(hwnd_, nullptr)) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      DestroyWindow(hwnd);
    }
  }

  // Destroys the window now, while the object is whole: its messages (WM_DESTROY among them)
  // reach the derived class.
  void Destroy() noexcept {
    if (hwnd_)
      DestroyWindow(hwnd_);
  }

  // When a class takes the program's icon and the arrow cursor: with its registration, or once
  // its window is up, for a window timed to its first frame that shows no icon and has no
  // pointer over it yet. Each is loaded from resources: a cost the first frame need not bear.
  enum class ClassImages { Now, Later };

  static ATOM Register(HINSTANCE instance, const wchar_t* className, UINT style,
                       ClassImages images = ClassImages::Now) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = &Window::Procedure;
    wc.hInstance = instance;
    if (images == ClassImages::Now) {
      wc.hCursor = Arrow();
      wc.hIcon = LoadSharedIcon(instance, Large());
      wc.hIconSm = LoadSharedIcon(instance, Small());
    }
    wc.lpszClassName = className;
    return RegisterClassExW(&wc);
  }

  // The cursor and icons of a class registered with ClassImages::Later.
  void GiveClassImages() {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE));
    SetClassLongPtrW(hwnd_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(Arrow()));
    SetClassLongPtrW(hwnd_, GCLP_HICON,
                     reinterpret_cast<LONG_PTR>(LoadSharedIcon(instance, Large())));
    SetClassLongPtrW(hwnd_, GCLP_HICONSM,
                     reinterpret_cast<LONG_PTR>(LoadSharedIcon(instance, Small())));
  }

  // Null when the window could not be made; CreationFailure() then says why, where it was a
  // failure of ours.
  HWND Create(DWORD exStyle, const wchar_t* className, const wchar_t* caption, DWORD style, int x,
              int y, int w, int h, HINSTANCE instance, HWND parent = nullptr) {
    // As the derived type, which WM_NCCREATE casts it back to: with other bases this base need
    // not be at the object's start.
    return CreateWindowExW(exStyle, className, caption, style, x, y, w, h, parent, nullptr,
                           instance, static_cast<Derived*>(this));
  }

  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd_, msg, wp, lp); }

  // Runs `task` from the message loop once the handler asking for it has returned: for work
  // that must not run inside someone else's call (a drop's source waits for Drop to return) or
  // that comes after what the user sees now. Tasks still waiting when the window goes go with
  // it. Derived windows keep their own WM_APP messages below kRunLater.
  void Later(std::function<void()> task) {
    later_.push_back(std::move(task));
    PostMessageW(hwnd_, kRunLater, 0, 0);
  }
  static constexpr UINT kRunLater = WM_APP + 0x3FFF;

  // Runs `task` once the thread has waited for messages: a window shown with a frame painted
  // is drawn on the screen then, and not while the thread goes on with posted work.
  void WhenIdle(std::function<void()> task) {
    idle_.push_back(std::move(task));
    SetTimer(hwnd_, kIdleTimer, USER_TIMER_MINIMUM, nullptr);
  }
  // Derived windows keep their own timer ids away from this one.
  static constexpr UINT_PTR kIdleTimer = 0x1D1E;

 private:
  // The program's icon, large and at the small size so that the system takes the 16 px image
  // rather than shrinking a larger one. Shared icons belong to the system: nothing to destroy.
  // A module without MAINICON gets null for both, and the system's default icon.
  static HICON LoadSharedIcon(HINSTANCE instance, SIZE side) {
    return static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, side.cx, side.cy, LR_SHARED));
  }
  static HCURSOR Arrow() { return LoadCursorW(nullptr, IDC_ARROW); }
  static SIZE Large() { return {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}; }
  static SIZE Small() { return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}; }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
    Derived* self = nullptr;
    if (msg == WM_NCCREATE) {
      self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      self->hwnd_ = hwnd;
      self->creationFailure_.clear();
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
      self = reinterpret_cast<Derived*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self)
      return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      self->hwnd_ = nullptr;
      return DefWindowProcW(hwnd, msg, wp, lp);
    }
    // No exception may cross user32.
    try {
      if (msg == kRunLater && !self->later_.empty()) {
        const std::function<void()> task = std::move(self->later_.front());
        self->later_.pop_front();
        task();
        return 0;
      }
      if (msg == WM_TIMER && wp == kIdleTimer) {
        KillTimer(hwnd, kIdleTimer);
        for (auto tasks = std::exchange(self->idle_, {}); const auto& task : tasks)
          task();
        return 0;
      }
      return self->HandleMessage(msg, wp, lp);
    } catch (...) {
      return self->Failed(msg, wp, lp, std::current_exception());
    }
  }

  // A failure in creation fails the creation, and says why; a later one is shown to the user
  // (one at a time: a failing paint would otherwise open box after box) and the program goes on.
  LRESULT Failed(UINT msg, WPARAM wp, LPARAM lp, const std::exception_ptr& failure) noexcept {
    const HWND hwnd = hwnd_;
    if (msg == WM_NCCREATE || msg == WM_CREATE) {
      try {
        creationFailure_ = FailureText(failure);
      } catch (...) {
      }
      if (msg == WM_CREATE)
        return -1;  // the system destroys the window, its WM_DESTROY reaching us as ever
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return FALSE;
    }
    if (!reporting_) {
      reporting_ = true;
      ReportFailure(hwnd, FailureText(failure));
      reporting_ = false;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  HWND hwnd_ = nullptr;
  std::deque<std::function<void()>> later_;
  std::vector<std::function<void()>> idle_;
  std::wstring creationFailure_;
  bool reporting_ = false;
};

}  // namespace quorvel::win
