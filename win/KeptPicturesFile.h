// The kept pictures' file while the program runs: read at start, written a moment after pictures
// were taken, on a thread of its own, so that neither the start nor the strip waits for the disk.
// A folder where it cannot be written simply has no kept pictures; nobody is told.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

#include "core/KeptPictures.h"
#include "core/Ports.h"
#include "core/SlotGrid.h"

namespace quorvel::win {

class KeptPicturesFile {
 public:
  static constexpr UINT kDelayMs = 1000;

  // `files` may be asked to write from the writing thread.
  KeptPicturesFile(std::u16string path, FilePort& files, IconPort& icons)
      : path_(std::move(path)), files_(files), kept_(files, icons) {}
  KeptPicturesFile(const KeptPicturesFile&) = delete;
  KeptPicturesFile& operator=(const KeptPicturesFile&) = delete;
  // A write under way is let finish: the thread must not outlive the port it writes through.
  ~KeptPicturesFile();

  KeptPictures& Pictures() { return kept_; }
  // Reads what an earlier run kept.
  void Load() { kept_.Load(path_); }
  // Pictures may have been taken: when they were, the file is written within kDelayMs, by the
  // timer of `window`.
  void Changed(HWND window);
  // The window's WM_TIMER; false for a timer that is not ours.
  bool OnTimer(HWND window, WPARAM id, const SlotGrid& grid);
  // At the window's end: pictures taken and not yet written are written now.
  void Flush(const SlotGrid& grid) { Write(grid); }

 private:
  static constexpr UINT_PTR kTimer = 0x4B50;
  void Write(const SlotGrid& grid);

  std::u16string path_;
  FilePort& files_;
  KeptPictures kept_;
  std::thread writer_;
  bool due_ = false;
};

// Deletes the temporary files that writes of the file at `path` left behind when the program was
// ended in the middle of one: "<name>.<number>.<number>.tmp" beside it.
void RemoveLeftTemporaries(const std::wstring& path);

}  // namespace quorvel::win
