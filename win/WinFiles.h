// The file port: whole-file reads and atomic replacement, long paths included.
#pragma once

#include <string>
#include <string_view>

#include "core/Ports.h"
#include "win/Handles.h"

namespace quorvel::win {

// The form of path that the file functions accept beyond MAX_PATH: an absolute path that long
// is made canonical and given the "\\?\" (or "\\?\UNC\") prefix; anything else is unchanged.
std::wstring LongPathForm(std::wstring_view path);

// A name of the same file that the shell's functions (icons, ShellExecuteW) can take: they stop
// at MAX_PATH, so a longer path is given as its short (8.3) form where that is short enough.
// Otherwise, and for any path under MAX_PATH, the path itself.
std::wstring ShellReachablePath(const std::wstring& path);

// `path` opened for reading with every sharing allowed: another program may hold the file open,
// even while renaming it. Empty on failure, GetLastError() telling why.
UniqueHandle OpenToRead(const std::u16string& path);

// Failures carry the system's own words (FormatMessageW) for the call that failed.
class Win32FilePort final : public FilePort {
 public:
  FileRead Read(const std::u16string& path, std::uint64_t limit) override;
  void Pause(int milliseconds) override;
  [[nodiscard]] FileWrite ReplaceAtomically(const std::u16string& path,
                                            std::span<const std::uint8_t> bytes) override;
  std::optional<FileStamp> StampOf(const std::u16string& path) override;
};

}  // namespace quorvel::win
