// Every test process of the Wine prefix runs at 96 DPI. A test that died while it held another
// scale left that in the prefix, where it would stay for every later test and run: put 96 back
// and run this process again, as it took the scale when it started. Only under Wine: on Windows
// the value is the user's own setting.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/support/DisplayScale.h"
#include "tests/support/Wine.h"

namespace quorvel::test {
namespace {

DWORD RunAgain() {
  std::fflush(stdout);
  std::fflush(stderr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (const HANDLE h : {si.hStdInput, si.hStdOutput, si.hStdError})
    SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  std::wstring commandLine = GetCommandLineW();
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::fprintf(stderr, "could not run the test again: error %lu\n", GetLastError());
    return 1;
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

bool EnsureDisplayScaleAt96() {
  if (!OnWine())
    return false;
  const DWORD stored = StoredLogPixels();
  if (stored == 0 || stored == kTestDpi)
    return false;
  StoreLogPixels(kTestDpi);
  std::fprintf(stderr,
               "the display scale stood at %lu, left by a test that died: set back to %lu\n",
               stored, kTestDpi);
  ExitProcess(RunAgain());
  return true;
}

const bool kRanAgain = EnsureDisplayScaleAt96();

}  // namespace
}  // namespace quorvel::test
