#include <windows.h>
#include <shellapi.h>

#include "win/WinShell.h"

#include "win/Utf16.h"
#include "win/WinFiles.h"

namespace quorvel::win {

std::wstring ShellProgram(const std::wstring& file) {
  if (CompareStringOrdinal(file.c_str(), -1, L"explorer.exe", -1, TRUE) != CSTR_EQUAL)
    return file;
  std::wstring windows(MAX_PATH, L'\0');
  const UINT n = GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
  if (n == 0 || n >= windows.size())
    return file;
  windows.resize(n);
  if (windows.back() != L'\\')
    windows += L'\\';
  return windows + L"explorer.exe";
}

std::uintptr_t Win32ShellPort::Execute(const std::u16string& verb, const std::u16string& file,
                                       const std::u16string& parameters,
                                       const std::optional<std::u16string>& directory) {
  // A program stored beyond MAX_PATH is started by its short name; the registration keeps the
  // path as stored.
  const std::wstring v = ToWide(verb), f = ShellReachablePath(ShellProgram(ToWide(file)));
  const std::wstring p = ToWide(parameters);
  const std::wstring d = directory ? ToWide(*directory) : std::wstring();
  // Empty strings stay empty strings: only an absent directory becomes a null pointer.
  const HINSTANCE result = ShellExecuteW(nullptr, v.c_str(), f.c_str(), p.c_str(),
                                         directory ? d.c_str() : nullptr, SW_SHOW);
  return reinterpret_cast<std::uintptr_t>(result);
}

std::u16string Win32ShellPort::ReachableName(const std::u16string& path) {
  return ToU16(ShellReachablePath(ToWide(path)));
}

}  // namespace quorvel::win
