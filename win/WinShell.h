// The shell port: ShellExecuteW and ShellExecuteExW, and what shortcuts point to.
#pragma once

#include <string>

#include "core/Ports.h"

namespace quorvel::win {

// The file the shell is given for `file`: Explorer, named bare, by its full path in the Windows
// folder, so that a planted "explorer.exe" in the working directory is never the one started;
// anything else as it is.
std::wstring ShellProgram(const std::wstring& file);

class Win32ShellPort final : public ShellPort {
 public:
  std::uintptr_t Execute(const std::u16string& verb, const std::u16string& file,
                         const std::u16string& parameters,
                         const std::optional<std::u16string>& directory) override;
  // ShellExecuteExW, standing in `directory` for the call; a shortcut with a start-in folder of
  // its own is left to the shell, which applies that.
  LaunchResult Launch(const std::u16string& verb, const std::u16string& file,
                      const std::u16string& directory) override;
  std::optional<std::u16string> ShortcutTarget(const std::u16string& shortcut) override;
  // Anything but "not found" counts as there: a file this user may not look at is still there.
  bool Exists(const std::u16string& path) override;
  // A path beyond MAX_PATH by its short (8.3) name, where that is short enough.
  std::u16string ReachableName(const std::u16string& path) override;
};

}  // namespace quorvel::win
