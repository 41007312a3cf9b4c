// What a shortcut (.lnk) says, read without searching, tracking or asking the user.
#pragma once

#include <optional>
#include <string>

namespace quorvel::win {

struct ShellLink {
  std::wstring target;    // the file it starts; empty where it names none (an installer's)
  std::wstring iconFile;  // the file its icon is taken from, variables expanded; empty: none
  int iconIndex = 0;      // negative: a resource id
  std::wstring startIn;   // its own working folder; empty: none
};

// How far a shortcut's target is checked. `Stored` reads only the file; `Resolved` lets the
// shell see whether the target is still there, still without any search or tracking.
enum class LinkReading { Stored, Resolved };

// The shortcut at `path`; nullopt when it is not there or is not a shortcut the shell reads.
std::optional<ShellLink> ReadShellLink(const std::wstring& path,
                                       LinkReading reading = LinkReading::Stored);

}  // namespace quorvel::win
