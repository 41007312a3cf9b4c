// What every fault class needs: a folder with a copy of the program, its settings file written
// and read back, the program started and closed, and a check that a file is whole.
#pragma once

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/QuorvelProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/torture/DialogWatcher.h"
#include "tests/torture/StoredSettings.h"

namespace quorvel::torture {

using quorvel::test::QuorvelProcess;
using quorvel::test::TempFolder;

inline std::wstring WindowsDir() {
  wchar_t dir[MAX_PATH] = {};
  GetWindowsDirectoryW(dir, MAX_PATH);
  return dir;
}

// Real programs with icons, as a user registers them.
inline std::vector<std::wstring> RealPrograms() {
  const std::wstring w = WindowsDir();
  return {w + L"\\notepad.exe", w + L"\\regedit.exe", w + L"\\system32\\winhlp32.exe",
          w + L"\\system32\\cmd.exe", w + L"\\system32\\control.exe"};
}

inline std::vector<char> Utf16File(const std::wstring& text) {
  std::vector<char> b = {'\xFF', '\xFE'};
  for (const wchar_t c : text) {
    b.push_back(static_cast<char>(c & 0xFF));
    b.push_back(static_cast<char>(c >> 8));
  }
  return b;
}

inline bool WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes) {
  quorvel::win::UniqueHandle f(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f)
    return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
    if (!WriteFile(f.get(), bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0)
      return false;
    done += wrote;
  }
  return true;
}

// A folder of the run's own holding a copy of the program.
class Stage {
 public:
  Stage() { std::filesystem::copy_file(quorvel::test::BuiltQuorvelExe(), Exe()); }
  explicit Stage(const std::filesystem::path& in) : base_(in) {
    std::filesystem::create_directories(in);
    std::filesystem::copy_file(quorvel::test::BuiltQuorvelExe(), Exe(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::path Folder() const { return base_ ? *base_ : folder_.Path(); }
  std::filesystem::path Exe() const { return Folder() / L"Quorvel.exe"; }
  std::filesystem::path Ini() const { return Folder() / L"Quorvel.ini"; }
  // Whether the copy of the program is whole: on a full disk copy_file reports success under
  // Wine and leaves a truncated copy, which then never shows a strip.
  bool Whole() const {
    std::error_code e;
    const auto copied = std::filesystem::file_size(Exe(), e);
    return !e && copied == std::filesystem::file_size(quorvel::test::BuiltQuorvelExe(), e) && !e;
  }

 private:
  TempFolder folder_;
  std::optional<std::filesystem::path> base_;
};

// A file's size and last write as the system lists them, taken without opening the file: any
// reader, ours too, makes the program's replacement of the file fail while it looks.
struct FileStamp {
  bool exists = false;
  ULONGLONG size = 0, written = 0;
  bool operator==(const FileStamp&) const = default;
};

inline FileStamp StampOf(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA d{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &d))
    return {};
  return {true, (ULONGLONG{d.nFileSizeHigh} << 32) | d.nFileSizeLow,
          (ULONGLONG{d.ftLastWriteTime.dwHighDateTime} << 32) | d.ftLastWriteTime.dwLowDateTime};
}

inline bool WaitUntil(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (done())
      return true;
    Sleep(10);
  }
  return done();
}

inline double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(f.QuadPart);
}

inline LARGE_INTEGER Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t;
}

// A press at a logical point of the strip (it runs at 96 DPI here).
inline void Press(HWND strip, UINT msg, WPARAM buttons, int x, int y) {
  PostMessageW(strip, msg, buttons, MAKELPARAM(x, y));
}

inline HWND TrayWindowOf(DWORD pid) {
  const auto found = quorvel::test::WindowsOf(pid, L"QuorvelTrayWindow", false);
  return found.empty() ? nullptr : found.front();
}

}  // namespace quorvel::torture
