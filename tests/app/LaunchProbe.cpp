// The program the tests' slots and shortcuts start: it writes one line, the folder it was
// started in and its command line, to the file QUORVEL_LAUNCH_LOG names, and ends.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wchar_t log[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"QUORVEL_LAUNCH_LOG", log, MAX_PATH))
    return 1;
  std::wstring folder(32768, L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  const std::wstring line = folder + L"\t" + GetCommandLineW() + L"\n";
  // Two starts may write at once: append under the file's own lock.
  for (int attempt = 0; attempt < 200; ++attempt) {
    const HANDLE f =
        CreateFileW(log, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
      Sleep(10);
      continue;
    }
    DWORD written = 0;
    WriteFile(f, line.data(), static_cast<DWORD>(line.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(f);
    return 0;
  }
  return 2;
}
