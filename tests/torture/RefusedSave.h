// The shape of a save fault: the program is started, a fault breaks its save, its close is refused
// with a message and the window stays; once the fault is mended the next close writes the file.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/torture/Torture.h"
#include "tests/support/Wine.h"
#include "tests/torture/TortureKit.h"

namespace quorvel::torture {

// Windows will not move the folder of a running program, nor will Wine's own calls; the system
// beneath Wine will. So where Windows refuses, the move is asked of /bin/mv, when there is one.
inline bool MoveAnyway(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileW(from.c_str(), to.c_str()))
    return true;
  const std::wstring a = test::UnixNameOf(from), b = test::UnixNameOf(to);
  if (!test::StartUnixProgram(L"Z:\\bin\\mv", L"/bin/mv " + a + L" " + b))
    return false;
  // Nothing to wait on: watch for the result.
  return WaitUntil(
      [&] {
        return GetFileAttributesW(from.c_str()) == INVALID_FILE_ATTRIBUTES &&
               GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES;
      },
      10000);
}

// Why the strip did not show: the program ended (and how), or it runs without one.
inline std::wstring WhyNoStrip(const QuorvelProcess& quorvel) {
  if (!quorvel.Started())
    return L"the program could not be started";
  const DWORD code = quorvel.WaitForExit(0);
  if (code != STILL_ACTIVE)
    return L"the program ended with code " + std::to_wstring(code);
  return L"the program runs, but no strip showed within ten seconds";
}

struct SaveFault {
  std::wstring name;
  std::function<bool()> make;        // false: the fault could not be made here
  std::function<bool()> mend;        // false: it could not be mended
  bool beforeStart = false;          // made before the program starts, not while it runs
  std::vector<std::wstring> stored;  // what the file must hold at the end
};

// Starts the program, lets the fault break the save, closes: the close must be refused with a
// message while the fault lasts (its question answered No, the window kept), and the close
// after the mend must write everything the strip held.
inline void RefusedThenWritten(Outcome& o, const Stage& stage, const SaveFault& f) {
  ++o.cases;
  const std::wstring& name = f.name;
  if (f.beforeStart && !f.make()) {
    o.NotTried(name + L": the fault could not be made");
    return;
  }
  const QuorvelProcess quorvel(stage.Exe());
  const DialogWatcher watcher(quorvel.Id(), DialogWatcher::Answer::No);
  const HWND strip = quorvel.WaitForStrip();
  if (!strip) {
    o.Broke(name + L": the strip never showed: " + WhyNoStrip(quorvel));
    f.mend();
    return;
  }
  SetWindowPos(strip, nullptr, 222, 111, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!f.beforeStart && !f.make()) {
    o.NotTried(name + L": the fault could not be made");
    f.mend();
    PostMessageW(strip, WM_CLOSE, 0, 0);
    if (quorvel.WaitForExit() != 0)
      o.Broke(name + L": the program did not end after its close");
    return;
  }
  const std::size_t shownAtStart = watcher.Texts().size();
  PostMessageW(strip, WM_CLOSE, 0, 0);
  const bool told = WaitUntil([&] { return watcher.Texts().size() > shownAtStart; }, 10000);
  WaitUntil([&] { return watcher.OpenBox() == nullptr; }, 5000);
  const bool stayed = quorvel.WaitForExit(300) == STILL_ACTIVE && IsWindow(strip);
  const bool mended = f.mend();
  PostMessageW(strip, WM_CLOSE, 0, 0);
  const DWORD code = quorvel.WaitForExit();
  o.Saw(watcher.Texts());
  if (!told)
    o.Broke(name + L": the close during the fault got no answer");
  if (!stayed) {
    o.Fail(false, name + L": the strip went with the failed save");
    return;
  }
  if (!mended)
    o.Broke(name + L": the fault could not be mended");
  if (code == STILL_ACTIVE) {
    o.Broke(name + L": the close after the mend got no answer");
    TerminateProcess(quorvel.Handle(), 1);
    quorvel.WaitForExit();
    // Nothing stored before may be lost even so.
    const std::wstring text = ReadUtf16(stage.Ini());
    for (const auto& p : f.stored) {
      if (text.find(p) == std::wstring::npos)
        return o.Fail(false, name + L": the file lost " + p);
    }
    return;
  }
  if (code != 0)
    o.Broke(name + L": the program ended with code " + std::to_wstring(code));
  const auto file = WholeSettings(stage.Ini());
  if (!file)
    return o.Fail(true, name + L": the file written is not whole");
  if (!Missing(*file, f.stored).empty() || file->left != 222)
    o.Fail(false, name + L": the file lacks what the strip held");
}

}  // namespace quorvel::torture
