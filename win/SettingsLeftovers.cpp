#include <windows.h>

#include "win/SettingsLeftovers.h"

#include <vector>

#include "core/Settings.h"
#include "core/SettingsLeftovers.h"
#include "win/Handles.h"
#include "win/Utf16.h"
#include "win/WinFiles.h"

namespace quorvel::win {

namespace {

std::wstring FileNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Whether process `pid` is running and is a copy of this program (the same file name): only it
// could be writing one of our temporary files now. A process id used again by another program
// does not hold the file.
bool RunningCopy(DWORD pid) {
  if (pid == GetCurrentProcessId())
    return false;  // this start has written nothing yet
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process)
    return false;
  DWORD code = 0;
  if (GetExitCodeProcess(process.get(), &code) && code != STILL_ACTIVE)
    return false;
  std::wstring theirs(32768, L'\0'), ours(32768, L'\0');
  DWORD theirSize = static_cast<DWORD>(theirs.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, theirs.data(), &theirSize))
    return true;  // cannot tell: left alone
  theirs.resize(theirSize);
  ours.resize(GetModuleFileNameW(nullptr, ours.data(), static_cast<DWORD>(ours.size())));
  return CompareStringOrdinal(FileNameOf(theirs).c_str(), -1, FileNameOf(ours).c_str(), -1, TRUE) ==
         CSTR_EQUAL;
}

struct Leftover {
  std::wstring path;
  FILETIME written{};
};

}  // namespace

void TidySettingsLeftovers(const std::u16string& iniPath, FilePort& files, AnsiDecoder& ansi) {
  const std::wstring ini = ToWide(iniPath);
  const std::size_t slash = ini.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"" : ini.substr(0, slash + 1);
  const std::u16string iniName = ToU16(FileNameOf(ini));
  std::vector<Leftover> leftovers;
  WIN32_FIND_DATAW found{};
  const HANDLE first = FindFirstFileExW(LongPathForm(ini + L".*.tmp").c_str(), FindExInfoBasic,
                                        &found, FindExSearchNameMatch, nullptr, 0);
  if (first == INVALID_HANDLE_VALUE)
    return;
  const UniqueFind find(first);
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      continue;
    const auto pid = LeftoverProcess(iniName, ToU16(found.cFileName));
    if (pid && !RunningCopy(*pid))
      leftovers.push_back({folder + found.cFileName, found.ftLastWriteTime});
  } while (FindNextFileW(find.get(), &found));

  if (files.Read(iniPath, kSettingsSizeLimit).outcome == ReadOutcome::Absent) {
    // The newest whole save stands in for the file a rename cut short never put in place.
    const Leftover* newest = nullptr;
    for (const Leftover& l : leftovers) {
      if (newest && CompareFileTime(&l.written, &newest->written) <= 0)
        continue;
      const FileRead read = files.Read(ToU16(l.path), kSettingsSizeLimit);
      if (read.outcome == ReadOutcome::Read && IsWholeSave(read.bytes, ansi))
        newest = &l;
    }
    if (newest)
      MoveFileExW(LongPathForm(newest->path).c_str(), LongPathForm(ini).c_str(),
                  MOVEFILE_WRITE_THROUGH);
  }
  for (const Leftover& l : leftovers)
    DeleteFileW(LongPathForm(l.path).c_str());  // one still held stays, for the next start
}

}  // namespace quorvel::win
