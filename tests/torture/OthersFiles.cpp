// What others leave in and do to the settings file: the temporary file of a save cut short by a
// kill (cleared at the next start, nothing lost), a stick whose rename never happened (only the
// whole temporary file is left, and it becomes the file), and another program that rewrites the
// file while the program runs (read, and never written over).
#include "tests/torture/RefusedSave.h"
#include "tests/torture/Torture.h"
#include "tests/torture/TortureKit.h"

namespace quorvel::torture {

namespace {

StoredSettings Arranged(int left, int top, int first, const std::wstring& hint) {
  const auto real = RealPrograms();
  StoredSettings s;
  s.left = left, s.top = top;
  // The first three have icons under Wine as on Windows.
  s.paths[0] = real[first % 3], s.paths[1] = real[(first + 1) % 3];
  s.paths[11] = real[(first + 2) % 3];
  s.hints = {hint, L"道具", L"ヒント 2", L"ヒント 3", L"five"};
  return s;
}

// The file as the program writes it: every key, the empty ones too.
std::wstring WrittenText(const StoredSettings& s) {
  std::wstring t = L"[form]\r\ntop=" + std::to_wstring(s.top) + L"\r\nleft=" +
                   std::to_wstring(s.left) + L"\r\n[file]\r\n";
  for (int k = 0; k < kStoredSlots; ++k)
    t += L"name" + std::to_wstring(k) + L"=" + s.paths[k] + L"\r\n";
  t += L"[tab]\r\n";
  for (int k = 0; k < kStoredTabs; ++k)
    t += L"name" + std::to_wstring(k) + L"=" + s.hints[k] + L"\r\n";
  return t;
}

// The settings file's temporary files in the folder.
std::vector<std::wstring> Leftovers(const Stage& stage) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE first = FindFirstFileW((stage.Ini().wstring() + L".*.tmp").c_str(), &found);
  if (first == INVALID_HANDLE_VALUE)
    return names;
  do {
    names.push_back(found.cFileName);
  } while (FindNextFileW(first, &found));
  FindClose(first);
  return names;
}

bool Exists(const std::filesystem::path& p) {
  return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Move(HWND strip, int left, int top) {
  SetWindowPos(strip, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Starts the program on the folder as it stands, waits for its strip, closes it, and checks:
// no message, no temporary file left, and the file holds `want`.
void StartAndCheck(Outcome& o, const Stage& stage, const StoredSettings& want,
                   const std::wstring& name) {
  const QuorvelProcess quorvel(stage.Exe());
  const DialogWatcher watcher(quorvel.Id(), DialogWatcher::Answer::Ok);
  const HWND strip = quorvel.WaitForStrip();
  if (!strip) {
    o.Broke(name + L": the strip never showed: " + WhyNoStrip(quorvel));
    return;
  }
  const bool cleared = WaitUntil([&] { return Leftovers(stage).empty(); }, 2000);
  PostMessageW(strip, WM_CLOSE, 0, 0);
  if (quorvel.WaitForExit() != 0)
    o.Broke(name + L": the program did not end after its close");
  o.Saw(watcher.Texts());
  if (!watcher.Texts().empty())
    o.Broke(name + L": a message at a start with nothing to tell");
  if (!cleared)
    o.Broke(name + L": a temporary file was left: " + Leftovers(stage).front());
  const auto file = WholeSettings(stage.Ini());
  if (!file)
    return o.Fail(true, name + L": the file is not whole");
  if (const auto d = FirstDifference(*file, want); !d.empty())
    o.Fail(false, name + L": " + d);
}

// Moves the strip until a save's temporary file appears and kills the program then; the
// temporary file a kill leaves, named with the dead program's id.
void KillInsideASave(Outcome& o, int i) {
  ++o.cases;
  const std::wstring name = L"kill " + std::to_wstring(i) + L" inside a save, then a start";
  const Stage stage;
  StoredSettings want = Arranged(40, 40, i, L"よく使う");
  WriteBytes(stage.Ini(), Utf16File(WrittenText(want)));
  const QuorvelProcess quorvel(stage.Exe());
  const DialogWatcher watcher(quorvel.Id(), DialogWatcher::Answer::Ok);
  const HWND strip = quorvel.WaitForStrip();
  if (!strip) {
    o.Broke(name + L": the strip never showed: " + WhyNoStrip(quorvel));
    return;
  }
  const std::filesystem::path temp =
      stage.Ini().wstring() + L"." + std::to_wstring(quorvel.Id()) + L".0.tmp";
  bool inside = false;
  for (int m = 0; m < 400 && !inside; ++m) {
    Move(strip, 200 + m % 50, 100);
    want.left = 200 + m % 50, want.top = 100;
    inside = WaitUntil([&] { return Exists(temp); }, 20);
  }
  TerminateProcess(quorvel.Handle(), 9);
  quorvel.WaitForExit();
  o.Saw(watcher.Texts());
  if (!inside || !Exists(temp)) {
    // The save was done before the kill landed: the temporary file it would have left is made,
    // cut short, as a power cut leaves it.
    const std::vector<char> whole = Utf16File(WrittenText(want));
    WriteBytes(temp, std::vector<char>(whole.begin(), whole.begin() + whole.size() / 2));
  }
  // The file holds the last move the program wrote, or the one before: whichever it is, the
  // start must keep it.
  const auto before = WholeSettings(stage.Ini());
  if (!before)
    return o.Fail(true, name + L": the kill left the file damaged");
  StartAndCheck(o, stage, *before, name);
}

}  // namespace

Outcome OthersFiles(const Options& options) {
  Outcome o;
  o.name = "others' files and edits";

  for (int i = 0; i < (options.quick ? 1 : 5); ++i)
    KillInsideASave(o, i);

  {  // A stick pulled out between the temporary file's write and its rename: only it is left.
    ++o.cases;
    const std::wstring name = L"only a whole temporary file where the file belongs";
    const Stage stage;
    const StoredSettings want = Arranged(60, 70, 1, L"棒の上");
    WriteBytes(stage.Ini().wstring() + L".4000123.0.tmp", Utf16File(WrittenText(want)));
    // An older one, cut short, beside it: never taken for the file.
    const std::vector<char> cut = Utf16File(WrittenText(Arranged(1, 1, 2, L"古い")));
    WriteBytes(stage.Ini().wstring() + L".4000122.0.tmp",
               std::vector<char>(cut.begin(), cut.begin() + cut.size() * 2 / 3));
    StartAndCheck(o, stage, want, name);
  }

  {  // Another program rewrites the file in place while the program runs, then the user moves
     // the strip: the edit is read, the move written on top of it, and nothing of it is lost.
    ++o.cases;
    const std::wstring name = L"an edit by another program while the program runs";
    const Stage stage;
    WriteBytes(stage.Ini(), Utf16File(WrittenText(Arranged(40, 40, 0, L"前"))));
    const QuorvelProcess quorvel(stage.Exe());
    const DialogWatcher watcher(quorvel.Id(), DialogWatcher::Answer::Ok);
    const HWND strip = quorvel.WaitForStrip();
    if (!strip) {
      o.Broke(name + L": the strip never showed: " + WhyNoStrip(quorvel));
    } else {
      Sleep(300);
      StoredSettings want = Arranged(250, 150, 2, L"他のプログラムが書いた");
      WriteBytes(stage.Ini(), Utf16File(SettingsText(want) + L"[sync]\r\nfrom=elsewhere\r\n"));
      const bool read = WaitUntil(
          [&] {
            RECT r{};
            GetWindowRect(strip, &r);
            return r.left == 250 && r.top == 150;
          },
          1500);
      if (!read)
        o.Fail(false, name + L": the edit was not read within a second and a half");
      Move(strip, 260, 160);
      want.left = 260, want.top = 160;
      Sleep(1100);
      PostMessageW(strip, WM_CLOSE, 0, 0);
      if (quorvel.WaitForExit() != 0)
        o.Broke(name + L": the program did not end after its close");
      o.Saw(watcher.Texts());
      const auto file = WholeSettings(stage.Ini());
      if (!file) {
        o.Fail(true, name + L": the file is not whole");
      } else if (const auto d = FirstDifference(*file, want); !d.empty()) {
        o.Fail(false, name + L": " + d);
      } else if (ReadUtf16(stage.Ini()).find(L"from=elsewhere") == std::wstring::npos) {
        o.Fail(false, name + L": the other program's own lines were lost");
      }
    }
  }
  return o;
}

}  // namespace quorvel::torture
