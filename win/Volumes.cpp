#include "win/Volumes.h"

#include <condition_variable>
#include <system_error>
#include <thread>

namespace quorvel::win {

namespace {

bool IsSlash(wchar_t c) {
  return c == L'\\' || c == L'/';
}

bool IsLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// The root's attributes, without the system asking the user to insert a disc.
bool RootAnswers(const std::wstring& root) {
  DWORD old = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &old);
  const DWORD attributes = GetFileAttributesW(root.c_str());
  const DWORD error = GetLastError();
  SetThreadErrorMode(old, nullptr);
  // A root that refuses us is there all the same.
  return attributes != INVALID_FILE_ATTRIBUTES || error == ERROR_ACCESS_DENIED;
}

}  // namespace

std::wstring VolumeRoot(const std::wstring& path) {
  std::wstring p = path;
  if (p.rfind(L"\\\\?\\UNC\\", 0) == 0)
    p = L"\\\\" + p.substr(8);
  else if (p.rfind(L"\\\\?\\", 0) == 0)
    p = p.substr(4);
  if (p.size() >= 2 && IsLetter(p[0]) && p[1] == L':')
    return p.substr(0, 2) + L"\\";
  if (p.size() < 3 || !IsSlash(p[0]) || !IsSlash(p[1]) || p[2] == L'?' || p[2] == L'.')
    return {};
  // \\server\share\: the server's name and the share's, each up to the next slash.
  const std::size_t server = p.find_first_of(L"\\/", 2);
  if (server == std::wstring::npos || server == 2)
    return {};
  std::size_t share = p.find_first_of(L"\\/", server + 1);
  if (share == std::wstring::npos)
    share = p.size();
  if (share == server + 1)
    return {};
  return L"\\\\" + p.substr(2, server - 2) + L"\\" + p.substr(server + 1, share - server - 1) +
         L"\\";
}

VolumeProbe::VolumeProbe(DWORD waitMs, DriveTypeQuery query)
    : waitMs_(waitMs), query_(query ? std::move(query) : [](const std::wstring& root) {
        return GetDriveTypeW(root.c_str());
      }) {}

bool VolumeProbe::Present(const std::wstring& path) {
  const std::wstring root = VolumeRoot(path);
  if (root.empty())
    return true;
  if (root.size() == 3) {
    switch (DriveType(root)) {
      case DRIVE_NO_ROOT_DIR:
        return false;
      case DRIVE_FIXED:
      case DRIVE_RAMDISK:
      case DRIVE_UNKNOWN:
        return true;
      default:  // removable, disc, network: there may be nothing in it, or no answer
        break;
    }
  }
  return LookAt(root);
}

UINT VolumeProbe::DriveType(const std::wstring& root) {
  constexpr ULONGLONG kKeptMs = 1000;
  const ULONGLONG now = GetTickCount64();
  {
    const std::lock_guard lock(typesMutex_);
    const auto known = types_.find(root);
    if (known != types_.end() && now - known->second.askedAt < kKeptMs)
      return known->second.type;
  }
  const UINT type = query_(root);  // not under the lock: the system may take a while
  const std::lock_guard lock(typesMutex_);
  if (type == DRIVE_NO_ROOT_DIR)
    types_.erase(root);
  else
    types_[root] = {type, now};
  return type;
}

// Looks at the root from a thread of its own, so that a network that does not answer holds
// the caller for waitMs_ at most.
bool VolumeProbe::LookAt(const std::wstring& root) {
  struct Look {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool present = false;
  };
  const auto look = std::make_shared<Look>();
  {
    const std::lock_guard lock(looks_->mutex);
    if (looks_->running[root])
      return false;  // still waiting for the answer to an earlier look
    looks_->running[root] = true;
  }
  try {
    std::thread([look, looks = looks_, root] {
      const bool present = RootAnswers(root);
      {
        const std::lock_guard lock(looks->mutex);
        looks->running.erase(root);
      }
      const std::lock_guard lock(look->mutex);
      look->present = present;
      look->finished = true;
      look->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: this one looks, as the icon's extraction would have anyway.
    {
      const std::lock_guard lock(looks_->mutex);
      looks_->running.erase(root);
    }
    return RootAnswers(root);
  }
  std::unique_lock lock(look->mutex);
  look->done.wait_for(lock, std::chrono::milliseconds(waitMs_), [&] { return look->finished; });
  return look->finished && look->present;
}

}  // namespace quorvel::win
