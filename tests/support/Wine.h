// Whether the tests run under Wine, the test bed, rather than on Windows itself.
#pragma once

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace quorvel::test {

inline bool OnWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A symbolic link at `link` to `target` (a file or a folder). Wine makes none through
// CreateSymbolicLinkW, though it says it did; it follows the system's own links, so one is asked
// of /bin/ln there. False when none could be made.
inline bool MakeLink(const std::filesystem::path& link, const std::filesystem::path& target) {
  const DWORD flags = (std::filesystem::is_directory(target) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) |
                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (CreateSymbolicLinkW(link.c_str(), target.c_str(), flags) &&
      GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return true;
  }
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName)
    return false;
  // The link does not exist yet: its folder's Unix name, then its own name.
  char* to = unixName(target.c_str());
  char* in = unixName(link.parent_path().c_str());
  std::wstring cmd = L"/bin/ln -s";
  if (to && in) {
    cmd += L" " + std::wstring(to, to + std::strlen(to)) + L" " +
           std::wstring(in, in + std::strlen(in)) + L"/" + link.filename().wstring();
  }
  HeapFree(GetProcessHeap(), 0, to);
  HeapFree(GetProcessHeap(), 0, in);
  if (!to || !in)
    return false;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(L"Z:\\bin\\ln", cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    return false;
  }
  // A Unix program comes with no process handle and a stale thread handle: neither is closed.
  if (pi.hProcess) {
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  for (int i = 0; i < 500; ++i) {
    if (GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES)
      return true;
    Sleep(10);
  }
  return false;
}

}  // namespace quorvel::test
