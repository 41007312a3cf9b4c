// Real shortcuts (.lnk) made as Explorer makes them, and the launch probe's log.
#pragma once

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/app/QuorvelProcess.h"

namespace quorvel::test {

struct ShortcutMaking {
  ShortcutMaking(std::wstring target_, std::wstring arguments_ = L"", std::wstring startIn_ = L"",
                 std::wstring iconFile_ = L"", int iconIndex_ = 0)
      : target(std::move(target_)),
        arguments(std::move(arguments_)),
        startIn(std::move(startIn_)),
        iconFile(std::move(iconFile_)),
        iconIndex(iconIndex_) {}
  std::wstring target;
  std::wstring arguments;
  std::wstring startIn;
  std::wstring iconFile;  // empty: none named
  int iconIndex;
};

// Writes a shortcut with IShellLinkW; false when the system would not.
inline bool MakeShortcut(const std::wstring& at, const ShortcutMaking& making) {
  using Microsoft::WRL::ComPtr;
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool made = false;
  {
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    made = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(&link))) &&
           SUCCEEDED(link->SetPath(making.target.c_str())) &&
           SUCCEEDED(link->SetArguments(making.arguments.c_str())) &&
           SUCCEEDED(link->SetWorkingDirectory(making.startIn.c_str())) &&
           (making.iconFile.empty() ||
            SUCCEEDED(link->SetIconLocation(making.iconFile.c_str(), making.iconIndex))) &&
           SUCCEEDED(link.As(&file)) && SUCCEEDED(file->Save(at.c_str(), TRUE));
  }
  if (SUCCEEDED(com))
    CoUninitialize();
  return made;
}

// The program the tests start: LaunchProbe.cpp, built beside the tests.
inline std::wstring LaunchProbeExe() {
  return FromBuildPath(LAUNCH_PROBE_PATH);
}

// While it lives, the launch probe (and any program started meanwhile, which inherits it) writes
// to a log of its own.
class LaunchLog {
 public:
  explicit LaunchLog(std::filesystem::path file) : file_(std::move(file)) {
    SetEnvironmentVariableW(L"QUORVEL_LAUNCH_LOG", file_.c_str());
  }
  ~LaunchLog() { SetEnvironmentVariableW(L"QUORVEL_LAUNCH_LOG", nullptr); }
  LaunchLog(const LaunchLog&) = delete;
  LaunchLog& operator=(const LaunchLog&) = delete;

  struct Start {
    std::wstring folder, commandLine;
  };
  // Every start logged so far.
  std::vector<Start> Starts() const {
    std::vector<Start> starts;
    const std::vector<char> bytes = ReadWhole(file_);
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()),
                            bytes.size() / sizeof(wchar_t));
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find(L'\n', at);
      const std::wstring line = text.substr(at, end - at);
      const std::size_t tab = line.find(L'\t');
      starts.push_back(
          {line.substr(0, tab), tab == std::wstring::npos ? L"" : line.substr(tab + 1)});
      at = end == std::wstring::npos ? text.size() : end + 1;
    }
    return starts;
  }
  // The starts once `count` have come, or after `ms` (then fewer), and a little longer so that
  // one too many would be seen too.
  std::vector<Start> WaitFor(std::size_t count, int ms = 10000, int moreMs = 700) const {
    for (int waited = 0; Starts().size() < count && waited < ms; waited += 20)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(moreMs));
    return Starts();
  }

 private:
  std::filesystem::path file_;
};

}  // namespace quorvel::test
