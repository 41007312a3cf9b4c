// Whether the drive or network share that a path lies on is there at all, asked without waiting
// long for a network that does not answer.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace quorvel::win {

// The root of the drive or share a path lies on: "C:\", "\\server\share\"; empty for a path
// that names neither (relative, a device).
std::wstring VolumeRoot(const std::wstring& path);

class VolumeProbe {
 public:
  // How long one look at a share or a network drive may take; a root still being looked at
  // from an earlier call counts as away without waiting again.
  explicit VolumeProbe(DWORD waitMs = 1000);

  // False for a drive letter with nothing behind it, a stick or disc that is out, a share or
  // network drive that does not answer in time. A path on no drive or share: true.
  bool Present(const std::wstring& path);

 private:
  struct Looks {
    std::mutex mutex;
    std::map<std::wstring, bool> running;  // root -> still looking
  };
  bool LookAt(const std::wstring& root);

  DWORD waitMs_;
  // Shared with the threads that look, which may outlive the probe.
  std::shared_ptr<Looks> looks_ = std::make_shared<Looks>();
};

}  // namespace quorvel::win
