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

// The name the system beneath Wine gives a Windows path; empty where there is none (on Windows,
// or a path Wine cannot name).
inline std::wstring UnixNameOf(const std::filesystem::path& path) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = unixName ? unixName(path.c_str()) : nullptr;
  if (!name)
    return {};
  std::wstring wide(name, name + std::strlen(name));
  HeapFree(GetProcessHeap(), 0, name);
  return wide;
}

// Starts a program of the system beneath Wine (`program` as Wine names it, e.g. Z:\bin\ln) with
// `commandLine`; there is nothing to wait on, so the caller watches for its result.
inline bool StartUnixProgram(const wchar_t* program, std::wstring commandLine) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &si, &pi)) {
    return false;
  }
  // A Unix program started through Wine comes with no process handle and, in hThread, a stale
  // value that names one of our own handles: closing it closed the handle of the program under
  // test (see unix_process_handles.exe). Only the handles of a Windows process are closed.
  if (pi.hProcess) {
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  return true;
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
  // The link does not exist yet: its folder's Unix name, then its own name.
  const std::wstring to = UnixNameOf(target), in = UnixNameOf(link.parent_path());
  if (to.empty() || in.empty() ||
      !StartUnixProgram(L"Z:\\bin\\ln",
                        L"/bin/ln -s " + to + L" " + in + L"/" + link.filename().wstring())) {
    return false;
  }
  for (int i = 0; i < 500; ++i) {
    if (GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES)
      return true;
    Sleep(10);
  }
  return false;
}

}  // namespace quorvel::test
