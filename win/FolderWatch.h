// Tells when anything in a folder changes (a file written, renamed, made or removed): the
// system's change notification, a handle the program's message loop waits on beside its
// messages. No thread of its own: the program lives all day, and a thread that only waits would
// hold a stack for it.
#pragma once

#include <windows.h>

#include <string>

#include "win/Handles.h"

namespace quorvel::win {

class FolderWatch {
 public:
  // Watches nothing when the folder cannot be watched (it is not there, the share does not tell).
  explicit FolderWatch(const std::wstring& folder);

  // Signalled while a change waits to be taken; null when nothing is watched.
  HANDLE Signal() const { return change_.get(); }
  // The change was taken: the signal is cleared until the next one.
  void Rearm();

 private:
  UniqueChangeNotification change_;
};

}  // namespace quorvel::win
