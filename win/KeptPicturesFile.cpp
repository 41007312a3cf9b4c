#include "win/KeptPicturesFile.h"

#include <system_error>
#include <utility>
#include <vector>

#include "core/SettingsLeftovers.h"
#include "win/Handles.h"
#include "win/Utf16.h"
#include "win/WinFiles.h"

namespace quorvel::win {

void RemoveLeftTemporaries(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
  const std::wstring name = path.substr(folder.size());
  WIN32_FIND_DATAW found{};
  const HANDLE first = FindFirstFileW(LongPathForm(path + L".*.tmp").c_str(), &found);
  if (first == INVALID_HANDLE_VALUE)
    return;
  const UniqueFind find(first);
  std::vector<std::wstring> left;
  do {
    // "<name>.<pid>.<n>.tmp", as the file port names them; nothing else, whatever matched.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        LeftoverProcess(ToU16(name), ToU16(found.cFileName)))
      left.emplace_back(found.cFileName);
  } while (FindNextFileW(find.get(), &found));
  for (const std::wstring& file : left)
    DeleteFileW(LongPathForm(folder + file).c_str());
}

KeptPicturesFile::~KeptPicturesFile() {
  if (writer_.joinable())
    writer_.join();
}

void KeptPicturesFile::Changed(HWND window) {
  if (!due_ && kept_.Changed())
    due_ = SetTimer(window, kTimer, kDelayMs, nullptr) != 0;
}

bool KeptPicturesFile::OnTimer(HWND window, WPARAM id, const SlotGrid& grid) {
  if (id != kTimer)
    return false;
  KillTimer(window, kTimer);
  due_ = false;
  Write(grid);
  return true;
}

void KeptPicturesFile::Write(const SlotGrid& grid) {
  if (!kept_.Changed())
    return;
  std::vector<std::pair<std::u16string, int>> inUse;
  for (int t = 0; t < kTabCount; ++t) {
    for (int s = 0; s < kSlotsPerTab; ++s) {
      if (grid.SlotImages[t][s].Filled())
        inUse.emplace_back(grid.SlotImages[t][s].SlotPath, grid.IconSize());
    }
  }
  Bytes bytes = kept_.Take(inUse);
  if (writer_.joinable())
    writer_.join();  // the one before, long done as a rule
  try {
    writer_ = std::thread([this, bytes = std::move(bytes)] {
      try {
        RemoveLeftTemporaries(ToWide(path_));
        (void)files_.ReplaceAtomically(path_, bytes);  // a folder we cannot write keeps nothing
      } catch (...) {
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the pictures are taken again at the next start.
  }
}

}  // namespace quorvel::win
