// Faults while the settings are written: each is told to the user, the strip stays, and the
// next close once the fault is gone writes everything; a save cut short leaves the old file or
// the new one, whole.
#include <random>

#include "tests/torture/RefusedSave.h"
#include "tests/torture/Torture.h"
#include "tests/torture/TortureKit.h"

namespace quorvel::torture {

namespace {

std::wstring Arrangement(int left, int top) {
  const auto real = RealPrograms();
  std::wstring s = L"[form]\r\ntop=" + std::to_wstring(top) + L"\r\nleft=" + std::to_wstring(left) +
                   L"\r\n[file]\r\n";
  for (int k = 0; k < 3; ++k)
    s += L"name" + std::to_wstring(k) + L"=" + real[k] + L"\r\n";
  return s;
}

std::vector<std::wstring> ThreePrograms() {
  const auto real = RealPrograms();
  return {real.begin(), real.begin() + 3};
}

bool Exists(const std::filesystem::path& p) {
  return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A small file system of its own, filled to the last byte: not even a temporary copy fits.
void FullDisk(Outcome& o, const std::filesystem::path& disk) {
  const std::wstring name = L"a full disk";
  // What an earlier run may have left there would leave no room for the program itself.
  std::error_code e;
  std::filesystem::remove_all(disk / L"app", e);
  std::filesystem::remove(disk / L"filler", e);
  std::optional<Stage> stage;
  try {
    stage.emplace(disk / L"app");
  } catch (const std::filesystem::filesystem_error&) {
  }
  if (!stage || !stage->Whole()) {
    ++o.cases;
    o.NotTried(name + L": no room for the program on the small file system");
    return;
  }
  WriteBytes(stage->Ini(), Utf16File(Arrangement(40, 40)));
  const auto filler = disk / L"filler";
  RefusedThenWritten(
      o, *stage,
      {name,
       [&] {
         quorvel::win::UniqueHandle f(
             CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
         std::vector<char> block(64 * 1024, 'f');
         DWORD wrote = 0;
         for (std::size_t size = block.size(); size > 0; size /= 2) {
           while (WriteFile(f.get(), block.data(), static_cast<DWORD>(size), &wrote, nullptr) &&
                  wrote == size) {
           }
         }
         f.reset();
         // Full only if not one more byte goes in.
         const auto probe = disk / L"probe";
         const bool full = !WriteBytes(probe, {'x'});
         DeleteFileW(probe.c_str());
         return full;
       },
       [&] { return DeleteFileW(filler.c_str()) != FALSE; }, false, ThreePrograms()});
  stage.reset();
  std::filesystem::remove_all(disk / L"app", e);
}

}  // namespace

Outcome SaveFaults(const Options& options) {
  Outcome o;
  o.name = "save faults";
  {
    const Stage stage;
    WriteBytes(stage.Ini(), Utf16File(Arrangement(40, 40)));
    quorvel::win::UniqueHandle lock;
    RefusedThenWritten(o, stage,
                       {L"settings file locked at the close",
                        [&] {
                          lock.reset(CreateFileW(stage.Ini().c_str(), GENERIC_READ, 0, nullptr,
                                                 OPEN_EXISTING, 0, nullptr));
                          return static_cast<bool>(lock);
                        },
                        [&] {
                          lock.reset();
                          return true;
                        },
                        false, ThreePrograms()});
  }
  {
    const Stage stage;
    WriteBytes(stage.Ini(), Utf16File(Arrangement(40, 40)));
    const auto ini = stage.Ini();
    RefusedThenWritten(o, stage,
                       {L"settings file replaced by a folder",
                        [&] {
                          std::error_code e;
                          std::filesystem::remove(ini, e);
                          return std::filesystem::create_directory(ini, e);
                        },
                        [&] {
                          std::error_code e;
                          return std::filesystem::remove(ini, e);
                        },
                        false,
                        {}});
  }
  if (!options.quick) {  // slow under Wine: the whole suite only
    const TempFolder parent;
    const Stage stage(parent.Path() / L"app");
    WriteBytes(stage.Ini(), Utf16File(Arrangement(40, 40)));
    const auto away = parent.Path() / L"app-away";
    RefusedThenWritten(
        o, stage,
        {L"folder removed while running", [&] { return MoveAnyway(stage.Folder(), away); },
         [&] {
           // Moved back beneath Wine, the file shows to it only after a moment.
           return MoveAnyway(away, stage.Folder()) &&
                  WaitUntil([&] { return Exists(stage.Ini()); }, 10000);
         },
         false, ThreePrograms()});
    o.note +=
        L"folder moved beneath Wine by /bin/mv (Wine hands back a stale thread handle for "
        L"a Unix program: unix_process_handles.exe); ";
  }
  if (!options.fullDisk.empty()) {
    FullDisk(o, options.fullDisk);
  } else {
    ++o.cases;
    o.NotTried(L"a full disk: no small file system given");
  }

  {  // Held locked by another program while the program starts, then let go.
    ++o.cases;
    const Stage stage;
    const std::vector<char> before = Utf16File(Arrangement(40, 40));
    WriteBytes(stage.Ini(), before);
    quorvel::win::UniqueHandle lock(
        CreateFileW(stage.Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const QuorvelProcess quorvel(stage.Exe());
    const DialogWatcher watcher(quorvel.Id(), DialogWatcher::Answer::Yes);
    const HWND strip = quorvel.WaitForStrip();
    lock.reset();
    if (strip) {
      PostMessageW(strip, WM_CLOSE, 0, 0);
      if (quorvel.WaitForExit() != 0)
        o.Broke(L"locked at start: the program did not end after its close");
    } else {
      o.Broke(L"locked at start: the strip never showed: " + WhyNoStrip(quorvel));
    }
    o.Saw(watcher.Texts());
    if (watcher.Texts().empty())
      o.Broke(L"locked at start: the user was not told");
    if (ReadWhole(stage.Ini()) != before)
      o.Fail(false, L"locked at start: the stored file was not left as it was");
  }

  // Killed in the middle of a save, and at any moment around one: the old file or the new one
  // is there, whole. Half the kills wait for the save's temporary file to appear, so that they
  // land inside the save rather than before it.
  std::mt19937 rng(11);
  const int kills = options.quick ? 4 : 40;
  int old = 0, fresh = 0, inside = 0;
  for (int i = 0; i < kills; ++i) {
    ++o.cases;
    const Stage stage;
    const std::vector<char> before = Utf16File(Arrangement(40, 40));
    WriteBytes(stage.Ini(), before);
    const QuorvelProcess quorvel(stage.Exe());
    const HWND strip = quorvel.WaitForStrip();
    if (!strip) {
      o.Broke(L"kill during save: the strip never showed: " + WhyNoStrip(quorvel));
      continue;
    }
    SetWindowPos(strip, nullptr, 300 + i, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const std::filesystem::path temp =
        stage.Ini().wstring() + L"." + std::to_wstring(quorvel.Id()) + L".0.tmp";
    PostMessageW(strip, WM_CLOSE, 0, 0);
    bool during = false;
    if (i % 2 == 0) {
      const LARGE_INTEGER start = Now();
      while (!(during = Exists(temp)) && Milliseconds(start, Now()) < 5000) {
      }
    } else {
      Sleep(std::uniform_int_distribution<int>(0, 12)(rng));
      during = Exists(temp);
    }
    TerminateProcess(quorvel.Handle(), 9);
    quorvel.WaitForExit();
    inside += during;
    const std::vector<char> after = ReadWhole(stage.Ini());
    if (after == before) {
      ++old;
      continue;
    }
    const auto file = WholeSettings(stage.Ini());
    if (!file || file->left != 300 + i || !Missing(*file, ThreePrograms()).empty()) {
      o.Fail(true,
             L"kill during save " + std::to_wstring(i) + L": neither the old nor the new file");
      continue;
    }
    ++fresh;
  }
  if (inside == 0)
    o.Broke(L"kill during save: not one kill landed inside a save");
  o.note += L"killed saves left the old file " + std::to_wstring(old) + L"x, the new " +
            std::to_wstring(fresh) + L"x; " + std::to_wstring(inside) + L" of " +
            std::to_wstring(kills) + L" kills inside a save";
  return o;
}

}  // namespace quorvel::torture
