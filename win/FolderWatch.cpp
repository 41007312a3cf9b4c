#include "win/FolderWatch.h"

#include "win/WinFiles.h"

namespace quorvel::win {

FolderWatch::FolderWatch(const std::wstring& folder) {
  const HANDLE change = FindFirstChangeNotificationW(
      LongPathForm(folder).c_str(), FALSE,
      FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE);
  if (change != INVALID_HANDLE_VALUE)
    change_.reset(change);
}

void FolderWatch::Rearm() {
  // A watch the system gave up (the folder went away) stops rather than signal for ever.
  if (change_ && !FindNextChangeNotification(change_.get()))
    change_.reset();
}

}  // namespace quorvel::win
