// What arrives while a start-up message is open. The arrangement is half-loaded then: nothing may
// be written, no notification-area icon may answer yet, and a close or a session's end that comes
// meanwhile is carried out once the load is whole, or lets the session end without a partial
// file.
#include "tests/torture/Torture.h"
#include "tests/torture/TortureKit.h"

namespace quorvel::torture {

namespace {

// A missing first program (its message stops the load after it), then programs on two tabs,
// every hint and a position of the user's.
struct Arrangements {
  StoredSettings stored, loaded;  // in the file at start; what a whole load makes of it
};

Arrangements HalfLoadable() {
  const auto real = RealPrograms();
  Arrangements a;
  StoredSettings& s = a.stored;
  s.left = 260, s.top = 180;
  s.paths[0] = WindowsDir() + L"\\quorvel-gone\\gone.exe";
  s.paths[1] = real[0], s.paths[2] = real[1], s.paths[3] = real[2];
  s.paths[11] = real[3];  // the second tab's first slot: a tab has eleven
  s.hints = {L"よく使う", L"道具 箱", L"hint 3", L"四", L"five"};
  // The missing program is refused and its slot given back; everything else stays.
  a.loaded = s;
  a.loaded.paths[0] = real[0], a.loaded.paths[1] = real[1], a.loaded.paths[2] = real[2];
  a.loaded.paths[3].clear();
  return a;
}

bool HasTempFile(const std::filesystem::path& folder) {
  std::error_code e;
  for (const auto& entry : std::filesystem::directory_iterator(folder, e)) {
    if (entry.path().extension() == L".tmp")
      return true;
  }
  return false;
}

// The program started on the half-loadable file, held at its start-up message.
struct Held {
  Stage stage;
  Arrangements want = HalfLoadable();
  std::vector<char> before = Utf16File(SettingsText(want.stored));
  std::unique_ptr<QuorvelProcess> quorvel;
  std::unique_ptr<DialogWatcher> watcher;
  HWND strip = nullptr;  // hidden until the load is done

  Held() {
    WriteBytes(stage.Ini(), before);
    quorvel = std::make_unique<QuorvelProcess>(stage.Exe());
    watcher = std::make_unique<DialogWatcher>(quorvel->Id(), DialogWatcher::Answer::Leave);
  }

  // Whether the start-up message opened; the strip's window is there by then, not yet shown.
  bool AtMessage() {
    if (!WaitUntil([&] { return watcher->OpenBox() != nullptr; }, 10000))
      return false;
    const auto strips = quorvel::test::WindowsOf(quorvel->Id(), L"TForm1", false);
    strip = strips.empty() ? nullptr : strips.front();
    return strip != nullptr;
  }

  // Watches the program for a while with its message open, for longer than its quiet save's
  // delay, so that a save it had scheduled would have come: what it wrote, and what else it did
  // that it must not, each counted where it belongs.
  void WhileOpen(Outcome& o, const std::wstring& name) const {
    const FileStamp stamp = StampOf(stage.Ini());
    const LARGE_INTEGER start = Now();
    while (Milliseconds(start, Now()) < 1200) {
      if (StampOf(stage.Ini()) != stamp || HasTempFile(stage.Folder()))
        return o.Fail(true, name + L": a half-loaded arrangement was saved");
      if (TrayWindowOf(quorvel->Id()))
        return o.Broke(name + L": the icon's window was there before the load was done");
      if (!watcher->OpenBox())
        return o.Broke(name + L": the message went before it was answered");
      Sleep(20);
    }
  }
};

}  // namespace

Outcome StartupHold(const Options& options) {
  Outcome o;
  o.name = "while starting";

  {  // A close: held, carried out once the load is whole, writing all of it.
    ++o.cases;
    const std::wstring name = L"a close while the start-up message is open";
    Held h;
    if (!h.AtMessage()) {
      o.Broke(name + L": no start-up message, or no strip behind it");
    } else {
      PostMessageW(h.strip, WM_CLOSE, 0, 0);
      h.WhileOpen(o, name);
      h.watcher->AnswerWith(DialogWatcher::Answer::Ok);
      const DWORD code = h.quorvel->WaitForExit(15000);
      if (code == STILL_ACTIVE) {
        o.Broke(name + L": the held close was not carried out after the load");
        PostMessageW(h.strip, WM_CLOSE, 0, 0);
        h.quorvel->WaitForExit();
      } else if (code != 0) {
        o.Broke(name + L": the program ended with code " + std::to_wstring(code));
      }
      const auto file = WholeSettings(h.stage.Ini());
      if (!file)
        o.Fail(true, name + L": the file written is not whole");
      else if (const auto d = FirstDifference(*file, h.want.loaded); !d.empty())
        o.Fail(false, name + L": " + d);
    }
    o.Saw(h.watcher->Texts());
  }

  // The session ends: answered at once, and nothing partial is written; the system then ends
  // what the session left. Or another program refuses the end: the start goes on, whole.
  for (const bool ends : {true, false}) {
    if (!ends && options.quick)
      continue;
    ++o.cases;
    const std::wstring name = ends ? L"a logoff while the start-up message is open"
                                   : L"a logoff refused elsewhere while the start-up message is "
                                     L"open";
    Held h;
    if (!h.AtMessage()) {
      o.Broke(name + L": no start-up message, or no strip behind it");
      o.Saw(h.watcher->Texts());
      continue;
    }
    DWORD_PTR mayEnd = FALSE;
    const bool answered = SendMessageTimeoutW(h.strip, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                              SMTO_BLOCK, 5000, &mayEnd) != 0;
    DWORD_PTR ignored = 0;
    const bool ended = SendMessageTimeoutW(h.strip, WM_ENDSESSION, ends ? TRUE : FALSE,
                                           ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &ignored) != 0;
    if (!answered || !ended)
      o.Broke(name + L": the session's messages got no answer within five seconds");
    else if (!mayEnd)
      o.Broke(name + L": the program held up the session's end");
    h.WhileOpen(o, name);
    if (ends) {
      TerminateProcess(h.quorvel->Handle(), 0);
      h.quorvel->WaitForExit();
      if (ReadWhole(h.stage.Ini()) != h.before)
        o.Fail(true, name + L": the file was changed by a session that ended mid-load");
    } else {
      h.watcher->AnswerWith(DialogWatcher::Answer::Ok);
      if (!h.quorvel->WaitForStrip()) {
        o.Broke(name + L": the strip never showed after the message");
      } else {
        PostMessageW(h.strip, WM_CLOSE, 0, 0);
        if (h.quorvel->WaitForExit() != 0)
          o.Broke(name + L": the program did not end after its close");
        const auto file = WholeSettings(h.stage.Ini());
        if (!file)
          o.Fail(true, name + L": the file written is not whole");
        else if (const auto d = FirstDifference(*file, h.want.loaded); !d.empty())
          o.Fail(false, name + L": " + d);
      }
    }
    o.Saw(h.watcher->Texts());
  }
  return o;
}

}  // namespace quorvel::torture
