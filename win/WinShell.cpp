#include <windows.h>
#include <shellapi.h>

#include "win/WinShell.h"

#include <optional>

#include "core/Shortcuts.h"
#include "win/Handles.h"
#include "win/ShellLink.h"
#include "win/SystemDlls.h"
#include "win/Utf16.h"
#include "win/WinFiles.h"

namespace quorvel::win {

namespace {

// The process's current folder changed for this object's life, and put back after.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::wstring& folder) {
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    before_.resize(n);
    before_.resize(GetCurrentDirectoryW(n, before_.data()));
    moved_ = !before_.empty() && SetCurrentDirectoryW(folder.c_str());
  }
  ~CurrentFolder() {
    if (moved_)
      SetCurrentDirectoryW(before_.c_str());
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::wstring before_;
  bool moved_ = false;
};

}  // namespace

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
  const HINSTANCE result = sys::ShellExecuteW(nullptr, v.c_str(), f.c_str(), p.c_str(),
                                              directory ? d.c_str() : nullptr, SW_SHOW);
  return reinterpret_cast<std::uintptr_t>(result);
}

LaunchResult Win32ShellPort::Launch(const std::u16string& verb, const std::u16string& file,
                                    const std::u16string& directory) {
  // The shell starts a shortcut through COM objects of its own.
  const ComApartment com;
  const std::wstring v = ToWide(verb), f = ShellReachablePath(ToWide(file));
  bool ownStartIn = false;
  if (IsShortcut(file)) {
    const std::optional<ShellLink> link = ReadShellLink(ToWide(file));
    ownStartIn = link && !link->startIn.empty();
  }
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // No message of the shell's own: the user reads ours, which also says what happens to the slot.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = v.c_str();
  info.lpFile = f.c_str();
  info.lpParameters = L"";
  info.nShow = SW_SHOW;
  // The working folder is where Quorvel stands for the call, not a directory handed to the
  // shell: a shortcut without a start-in folder of its own ignores that (so Wine, and the shell
  // of some Windows versions), and Wine's shell then fails later starts of programs beyond
  // MAX_PATH. A shortcut's own start-in folder is applied by the shell; a folder too deep to be
  // a current folder leaves Quorvel's.
  const std::wstring d = ToWide(directory);
  std::optional<CurrentFolder> standing;
  if (!ownStartIn && !d.empty() && d.size() < MAX_PATH)
    standing.emplace(d);
  const BOOL started = sys::ShellExecuteExW(&info);
  const DWORD error = GetLastError();
  standing.reset();
  if (started)
    return {LaunchOutcome::Started, 0};
  if (error == ERROR_CANCELLED)
    return {LaunchOutcome::Cancelled, 0};
  // hInstApp holds the code ShellExecuteW would have returned; where it does not, the system's
  // error, whose first codes are the same.
  const auto code = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(info.hInstApp));
  if (code > 0 && code < 32)
    return {LaunchOutcome::Failed, code};
  return {LaunchOutcome::Failed, static_cast<std::uint16_t>(error > 0 && error < 32 ? error : 1)};
}

std::optional<std::u16string> Win32ShellPort::ShortcutTarget(const std::u16string& shortcut) {
  const std::optional<ShellLink> link = ReadShellLink(ToWide(shortcut), LinkReading::Resolved);
  if (!link || link->target.empty())
    return std::nullopt;
  return ToU16(link->target);
}

bool Win32ShellPort::Exists(const std::u16string& path) {
  if (GetFileAttributesW(LongPathForm(ToWide(path)).c_str()) != INVALID_FILE_ATTRIBUTES)
    return true;
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND &&
         error != ERROR_INVALID_NAME && error != ERROR_BAD_NETPATH && error != ERROR_INVALID_DRIVE;
}

std::u16string Win32ShellPort::ReachableName(const std::u16string& path) {
  return ToU16(ShellReachablePath(ToWide(path)));
}

}  // namespace quorvel::win
