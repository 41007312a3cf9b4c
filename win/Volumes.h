// Whether the drive or network share that a path lies on is there at all, asked without waiting
// long for a network that does not answer.
#pragma once

#include <windows.h>

#include <functional>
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
  // The system's answer to what kind of drive a root ("C:\\") is; GetDriveTypeW but in tests.
  using DriveTypeQuery = std::function<UINT(const std::wstring& root)>;

  // How long one look at a share or a network drive may take; a root still being looked at
  // from an earlier call counts as away without waiting again.
  explicit VolumeProbe(DWORD waitMs = 1000, DriveTypeQuery query = {});

  // False for a drive letter with nothing behind it, a stick or disc that is out, a share or
  // network drive that does not answer in time. A path on no drive or share: true.
  bool Present(const std::wstring& path);

 private:
  struct Looks {
    std::mutex mutex;
    std::map<std::wstring, bool> running;  // root -> still looking
  };
  bool LookAt(const std::wstring& root);
  UINT DriveType(const std::wstring& root);

  DWORD waitMs_;
  DriveTypeQuery query_;
  // A drive letter's type, asked at most once a second: the system takes a while to answer,
  // and a start with fifty programs on one drive would ask fifty times. A letter with nothing
  // behind it is asked again every time, so that a drive that comes is seen at once.
  struct KnownType {
    UINT type;
    ULONGLONG askedAt;
  };
  std::map<std::wstring, KnownType> types_;
  std::mutex typesMutex_;  // the probe is asked from the window's thread and from others
  // Shared with the threads that look, which may outlive the probe.
  std::shared_ptr<Looks> looks_ = std::make_shared<Looks>();
};

}  // namespace quorvel::win
