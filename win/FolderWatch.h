// Tells a window when anything in a folder changes (a file written, renamed, made or removed):
// a thread of its own waits for the system's change notification and posts one message. It
// touches no window but by that message.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

#include "win/Handles.h"

namespace quorvel::win {

class FolderWatch {
 public:
  // Posts `message` to `window` at each change in `folder`; watches nothing when the folder
  // cannot be watched (it is not there, the share does not tell).
  FolderWatch(const std::wstring& folder, HWND window, UINT message);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool Watching() const { return thread_.joinable(); }

 private:
  HANDLE change_ = INVALID_HANDLE_VALUE;  // FindCloseChangeNotification, not CloseHandle
  UniqueHandle stop_;
  std::thread thread_;
};

}  // namespace quorvel::win
