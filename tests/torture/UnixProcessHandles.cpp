// Shows a property of Wine that the fault suite must allow for: CreateProcessW of a Unix program
// (here /bin/true) succeeds with no process handle and, in hThread, a value that is not a handle
// of the new process. Closing it, as one closes the handles of any started process, closes
// whichever handle of the caller Wine finds in that slot: below, the caller's own event.
//   unix_process_handles.exe   (prints what it found; exit code 1 when the event was lost)
#include <windows.h>

#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Starts a program and closes both its handles, as any caller does.
void StartAndForget(const wchar_t* file, wchar_t* cmd) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (CreateProcessW(file, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

}  // namespace

int wmain() {
  // A Windows program first, as the fault suite starts the program under test: its handles'
  // slots are then taken by handles of ours, and its values stay behind where Wine reads from.
  wchar_t windows[MAX_PATH] = {};
  GetSystemDirectoryW(windows, MAX_PATH);
  const std::wstring cmdExe = std::wstring(windows) + L"\\cmd.exe";
  wchar_t exit[] = L"cmd.exe /c exit";
  StartAndForget(cmdExe.c_str(), exit);
  HANDLE ours[8] = {};
  for (HANDLE& h : ours)
    h = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  wchar_t cmd[] = L"/bin/true";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(L"Z:\\bin\\true", cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::printf("CreateProcessW failed: %lu\n", GetLastError());
    return 2;
  }
  std::printf("hProcess %p, hThread %p, process id %lu\n", pi.hProcess, pi.hThread, pi.dwProcessId);
  int lost = 0;
  if (pi.hThread) {
    CloseHandle(pi.hThread);
    for (const HANDLE h : ours)
      lost += WaitForSingleObject(h, 0) == WAIT_FAILED;
  }
  std::printf("closing hThread closed %d of our %zu events\n", lost, std::size(ours));
  for (const HANDLE h : ours)
    CloseHandle(h);
  return lost ? 1 : 0;
}
