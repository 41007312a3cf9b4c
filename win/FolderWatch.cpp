#include "win/FolderWatch.h"

#include "win/WinFiles.h"

namespace quorvel::win {

FolderWatch::FolderWatch(const std::wstring& folder, HWND window, UINT message)
    : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (!stop_)
    return;
  change_ = FindFirstChangeNotificationW(
      LongPathForm(folder).c_str(), FALSE,
      FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
  if (change_ == INVALID_HANDLE_VALUE)
    return;
  thread_ = std::thread([this, window, message] {
    const HANDLE waits[] = {stop_.get(), change_};
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
      PostMessageW(window, message, 0, 0);
      if (!FindNextChangeNotification(change_))
        return;
    }
  });
}

FolderWatch::~FolderWatch() {
  if (thread_.joinable()) {
    SetEvent(stop_.get());
    thread_.join();
  }
  if (change_ != INVALID_HANDLE_VALUE)
    FindCloseChangeNotification(change_);
}

}  // namespace quorvel::win
