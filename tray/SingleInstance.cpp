#include "tray/SingleInstance.h"

#include <cstdint>
#include <cwchar>

#include "tray/HiddenWindow.h"
#include "win/WinFiles.h"

namespace quorvel::win {

namespace {

// FNV-1a over the text in capitals: kernel object names run to MAX_PATH, paths far beyond.
std::uint64_t HashOf(std::wstring text, std::uint64_t hash = 14695981039346656037ull) {
  if (!text.empty())
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  for (const wchar_t c : text)
    hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
  return hash;
}

std::wstring Hex(std::uint64_t value) {
  wchar_t digits[17];
  swprintf(digits, 17, L"%016llx", static_cast<unsigned long long>(value));
  return digits;
}

}  // namespace

std::wstring InstanceKeyFor(const std::wstring& settingsPath) {
  const std::size_t slash = settingsPath.find_last_of(L"\\/");
  const std::wstring folder =
      slash == std::wstring::npos ? L"." : settingsPath.substr(0, slash == 2 ? 3 : slash);
  const std::wstring name =
      slash == std::wstring::npos ? settingsPath : settingsPath.substr(slash + 1);
  const UniqueHandle handle(CreateFileW(
      LongPathForm(folder).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!handle || !GetFileInformationByHandle(handle.get(), &info))
    return L"Quorvel-" + Hex(HashOf(settingsPath));
  const std::uint64_t index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return L"Quorvel-" + Hex(info.dwVolumeSerialNumber) + Hex(index) + L"-" + Hex(HashOf(name));
}

SingleInstance::SingleInstance(const std::wstring& key)
    : mutex_(CreateMutexW(nullptr, FALSE, (L"Local\\" + key).c_str())) {
  first_ = !(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS);
}

UINT ShowStripMessage() {
  return RegisterWindowMessageW(L"Quorvel.ShowStrip");
}

bool ShowRunningInstance(const std::wstring& key) {
  // The first instance may still be starting: its hidden window comes first thing.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (const HWND running = FindWindowW(HiddenWindow::kClassName, key.c_str())) {
      DWORD pid = 0;
      GetWindowThreadProcessId(running, &pid);
      AllowSetForegroundWindow(pid);  // so that it may bring its strip to the front
      return PostMessageW(running, ShowStripMessage(), 0, 0) != FALSE;
    }
    Sleep(100);
  }
  return false;
}

}  // namespace quorvel::win
