// Saves the user did not ask for: one a moment after a change, so that a crash or a kill loses
// nothing older than a second, one write for a burst of changes, and after a failure another
// try a little later. The write runs on a thread of its own on a snapshot taken on the window's
// thread, so a disk or share that stops answering never holds the window; it touches no window.
// A save that keeps failing is told once.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "core/Ports.h"

namespace quorvel::win {

class QuietSaves {
 public:
  static constexpr UINT kDelayMs = 500, kRetryMs = 2000;
  // Failed tries in a row before the user is told.
  static constexpr int kFailuresToTell = 3;

  // A write of a snapshot, to run off the window's thread.
  using Write = std::function<FileWrite()>;
  struct Handlers {
    // On the window's thread: the write of what changed, or none when nothing did.
    std::function<Write()> take;
    // On the window's thread, after each write, with its outcome.
    std::function<void(const FileWrite&)> written;
    // Saves have failed kFailuresToTell times in a row: the last reason; later, once one
    // succeeds again, nullopt. Once per spell of failures.
    std::function<void(std::optional<std::u16string> reason)> failing;
  };

  explicit QuietSaves(Handlers handlers) : handlers_(std::move(handlers)) {}
  ~QuietSaves();
  QuietSaves(const QuietSaves&) = delete;
  QuietSaves& operator=(const QuietSaves&) = delete;

  // The window whose timer and messages carry the saves; nothing is saved before it is set.
  void Attach(HWND window) { window_ = window; }

  // A change was made: a save comes within kDelayMs, unless one is on its way already.
  void Soon() { Arm(kDelayMs); }
  // Waits for a write under way and takes its outcome: before a save that must be done now.
  void Finish();
  // The outcome of a save made on the window's thread (the session's end), counted as a try.
  void Count(const FileWrite& outcome);
  // The window's messages that are ours (the timer, a write done); nullopt for any other.
  std::optional<LRESULT> HandleMessage(UINT msg, WPARAM wp);

 private:
  static constexpr UINT_PTR kTimer = 0x5A7E;
  static constexpr UINT kWriteDone = WM_APP + 0x5A7;
  void Arm(UINT ms);
  void Start();
  void Done(const FileWrite& outcome);

  Handlers handlers_;
  HWND window_ = nullptr;
  bool due_ = false;
  std::thread writer_;
  FileWrite outcome_;  // set by the writer, read once it has been joined
  int failures_ = 0;
};

}  // namespace quorvel::win
