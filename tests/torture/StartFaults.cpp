// What the program finds where its settings belong when it starts: a folder, a file another
// program holds for a moment, a file too large to be one, registrations on a drive that is not
// there, a file it may read but not replace.
#include <thread>

#include "tests/torture/RefusedSave.h"
#include "tests/torture/Torture.h"
#include "tests/torture/TortureKit.h"

namespace quorvel::torture {

namespace {

std::wstring FileSection(const std::vector<std::wstring>& paths) {
  std::wstring s = L"[form]\r\ntop=40\r\nleft=40\r\n[file]\r\n";
  for (std::size_t k = 0; k < paths.size(); ++k)
    s += L"name" + std::to_wstring(k) + L"=" + paths[k] + L"\r\n";
  return s;
}

std::vector<std::wstring> TwoPrograms() {
  const auto real = RealPrograms();
  return {real[0], real[1]};
}

// A drive letter with nothing behind it; empty when every one is taken.
std::wstring AbsentDrive() {
  const DWORD used = GetLogicalDrives();
  for (wchar_t d = L'Y'; d >= L'D'; --d) {
    if (!(used & (1u << (d - L'A'))))
      return std::wstring(1, d) + L":\\";
  }
  return {};
}

// Started on the file as it stands, closed with the watcher's answers; the exit code.
struct Run {
  std::unique_ptr<QuorvelProcess> quorvel;
  std::unique_ptr<DialogWatcher> watcher;
  HWND strip = nullptr;
  double startMs = 0;

  Run(const Stage& stage, DialogWatcher::Answer answer) {
    const LARGE_INTEGER start = Now();
    quorvel = std::make_unique<QuorvelProcess>(stage.Exe());
    watcher = std::make_unique<DialogWatcher>(quorvel->Id(), answer);
    strip = quorvel->WaitForStrip();
    startMs = Milliseconds(start, Now());
  }
  DWORD Close() {
    PostMessageW(strip, WM_CLOSE, 0, 0);
    return quorvel->WaitForExit();
  }
};

}  // namespace

Outcome StartFaults(const Options&) {
  Outcome o;
  o.name = "start-up faults";

  {  // Nothing to protect: the save fails while the folder stands there, and works once it is gone.
    const Stage stage;
    const auto ini = stage.Ini();
    RefusedThenWritten(o, stage,
                       {L"a folder in place of the file at start",
                        [&] { return CreateDirectoryW(ini.c_str(), nullptr) != FALSE; },
                        [&] { return RemoveDirectoryW(ini.c_str()) != FALSE; },
                        true,
                        {}});
  }

  {  // Held by a scanner for a moment at start: read after the wait, nothing said.
    ++o.cases;
    const Stage stage;
    WriteBytes(stage.Ini(), Utf16File(FileSection(TwoPrograms())));
    quorvel::win::UniqueHandle lock(
        CreateFileW(stage.Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    std::thread release([&] {
      Sleep(300);
      lock.reset();
    });
    Run run(stage, DialogWatcher::Answer::Ok);
    release.join();
    if (!run.strip) {
      o.Broke(L"held at start for 300 ms: the strip never showed: " + WhyNoStrip(*run.quorvel));
    } else {
      SetWindowPos(run.strip, nullptr, 222, 111, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (run.Close() != 0)
        o.Broke(L"held at start for 300 ms: the program did not end after its close");
    }
    o.Saw(run.watcher->Texts());
    if (!run.watcher->Texts().empty())
      o.Broke(L"held at start for 300 ms: a message where the file could be read after a wait");
    const auto file = WholeSettings(stage.Ini());
    if (!file)
      o.Fail(true, L"held at start for 300 ms: the file written is not whole");
    else if (!Missing(*file, TwoPrograms()).empty() || file->left != 222)
      o.Fail(false, L"held at start for 300 ms: the file lacks what was stored or moved");
  }

  {  // Too large to be a settings file: told, not read whole, never written over.
    ++o.cases;
    const Stage stage;
    std::wstring text = FileSection(TwoPrograms()) + L"[other]\r\n";
    const std::wstring line = L"k=" + std::wstring(1000, L'v') + L"\r\n";
    while (text.size() * 2 <= (16u << 20))
      text += line;
    const std::vector<char> before = Utf16File(text);
    WriteBytes(stage.Ini(), before);
    // Yes to whatever is asked at the close: ending without saving is what keeps the file.
    Run run(stage, DialogWatcher::Answer::Yes);
    if (!run.strip)
      o.Broke(L"a file of 16 MiB and more: the strip never showed: " + WhyNoStrip(*run.quorvel));
    else if (run.Close() != 0)
      o.Broke(L"a file of 16 MiB and more: the program did not end after its close");
    o.Saw(run.watcher->Texts());
    if (run.watcher->Texts().empty())
      o.Broke(L"a file of 16 MiB and more: the user was not told");
    if (ReadWhole(stage.Ini()) != before)
      o.Fail(false, L"a file of 16 MiB and more: written over");
    o.note +=
        L"start on a 16 MiB file " + std::to_wstring(static_cast<int>(run.startMs)) + L" ms; ";
  }

  {  // A stick that is out: its registration is kept quietly and written back.
    ++o.cases;
    const std::wstring drive = AbsentDrive();
    if (drive.empty()) {
      o.NotTried(L"a registration on a drive that is not there: every drive letter is taken");
    } else {
      const Stage stage;
      std::vector<std::wstring> stored = TwoPrograms();
      stored.insert(stored.begin() + 1, drive + L"Tools\\tool.exe");
      WriteBytes(stage.Ini(), Utf16File(FileSection(stored)));
      Run run(stage, DialogWatcher::Answer::Ok);
      if (!run.strip)
        o.Broke(L"a drive that is not there: the strip never showed: " + WhyNoStrip(*run.quorvel));
      else if (run.Close() != 0)
        o.Broke(L"a drive that is not there: the program did not end after its close");
      o.Saw(run.watcher->Texts());
      const auto file = WholeSettings(stage.Ini());
      if (!file)
        o.Fail(true, L"a drive that is not there: the file written is not whole");
      else if (file->Registered() != stored)
        o.Fail(false, L"a drive that is not there: the registrations did not come back in order");
    }
  }

  {  // A file that may be read but not replaced: the close asks; No keeps the window, Yes ends.
    ++o.cases;
    const Stage stage;
    const std::vector<char> before = Utf16File(FileSection(TwoPrograms()));
    WriteBytes(stage.Ini(), before);
    SetFileAttributesW(stage.Ini().c_str(), FILE_ATTRIBUTE_READONLY);
    Run run(stage, DialogWatcher::Answer::No);
    const std::wstring name = L"a read-only file at the close";
    if (!run.strip) {
      o.Broke(name + L": the strip never showed: " + WhyNoStrip(*run.quorvel));
    } else {
      SetWindowPos(run.strip, nullptr, 222, 111, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      // The quiet save of the move fails without a word; only the close asks.
      Sleep(1100);
      const bool quiet = run.watcher->Texts().empty();
      PostMessageW(run.strip, WM_CLOSE, 0, 0);
      const bool asked = WaitUntil([&] { return !run.watcher->Texts().empty(); }, 10000);
      WaitUntil([&] { return run.watcher->OpenBox() == nullptr; }, 5000);
      const bool stayed = run.quorvel->WaitForExit(300) == STILL_ACTIVE;
      // "<path> に書き込めません", the system's reason, and the question.
      const std::wstring head = stage.Ini().wstring() + L" に書き込めません\r\n";
      const std::wstring tail = L"\r\n保存せずに終了しますか？";
      const std::wstring text = asked ? run.watcher->Texts().back() : L"";
      const bool worded =
          text.size() > head.size() + tail.size() && text.starts_with(head) && text.ends_with(tail);
      if (!quiet)
        o.Broke(name + L": the failed quiet save spoke before the close");
      if (!asked) {
        o.Broke(name + L": the close got no answer");
      } else if (!stayed) {
        o.Fail(false, name + L": No did not keep the window");
      } else if (run.watcher->YesNoQuestions() == 0 || !worded) {
        o.Broke(name + L": the close did not ask whether to end without saving, with the reason");
      } else {
        run.watcher->AnswerWith(DialogWatcher::Answer::Yes);
        if (run.Close() != 0)
          o.Broke(name + L": Yes did not end the program");
        else if (ReadWhole(stage.Ini()) != before)
          o.Fail(false, name + L": the file was changed");
      }
    }
    o.Saw(run.watcher->Texts());
    SetFileAttributesW(stage.Ini().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  return o;
}

}  // namespace quorvel::torture
