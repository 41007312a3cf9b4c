// A change is on disk within a second of being made, without a close: the program killed a
// little later keeps it, killed at any moment of a burst of changes leaves the old file or a new
// one, whole, and nothing older than a second is lost. A line written into the file by hand
// between two such saves stays, and a save that fails is tried again without a word.
#include <random>

#include "tests/torture/RefusedSave.h"
#include "tests/torture/Torture.h"
#include "tests/torture/TortureKit.h"
#include "tray/TrayCallback.h"

namespace quorvel::torture {

namespace {

constexpr int kKillAfterMs = 1100;  // a little more than the second a change may take

StoredSettings Start() {
  const auto real = RealPrograms();
  StoredSettings s;
  s.left = 40, s.top = 40;
  s.paths[0] = real[0], s.paths[1] = real[1], s.paths[2] = real[2];
  s.hints = {L"よく使う", L"道具", L"three", L"四", L"five"};
  return s;
}

void Move(HWND strip, int left, int top) {
  SetWindowPos(strip, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The program running on `Start()`, its boxes answered as `answer` says.
struct Live {
  Stage stage;
  StoredSettings want = Start();
  std::vector<char> before = Utf16File(SettingsText(want));  // as a person wrote it
  std::unique_ptr<QuorvelProcess> quorvel;
  std::unique_ptr<DialogWatcher> watcher;
  HWND strip = nullptr;

  explicit Live(DialogWatcher::Answer answer) {
    WriteBytes(stage.Ini(), before);
    quorvel = std::make_unique<QuorvelProcess>(stage.Exe());
    watcher = std::make_unique<DialogWatcher>(quorvel->Id(), answer);
    strip = quorvel->WaitForStrip();
  }

  // Waits for a box to open and close again; false when none opened or it stayed.
  bool BoxAnswered(std::size_t shownBefore) const {
    return WaitUntil([&] { return watcher->Texts().size() > shownBefore; }, 10000) &&
           WaitUntil([&] { return watcher->OpenBox() == nullptr; }, 10000);
  }

  // Opens the notification-area icon's menu and chooses the item `downs` places down from the
  // top with the keyboard, as a user does; false when the menu never showed.
  bool ChooseFromTrayMenu(int downs) const {
    const HWND tray = TrayWindowOf(quorvel->Id());
    if (!tray)
      return false;
    PostMessageW(tray, TRAY_CALLBACK, kTrayIconId, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    if (!WaitUntil(
            [&] {
              const auto menus = quorvel::test::WindowsOf(quorvel->Id(), L"#32768", true);
              menu = menus.empty() ? nullptr : menus.front();
              return menu != nullptr;
            },
            5000)) {
      return false;
    }
    // The menu's loop takes every key its thread receives.
    for (int i = 0; i < downs; ++i)
      PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    return true;
  }

  // Ends the program as a crash or the task manager would, and checks the file against `want`.
  void KillAndCheck(Outcome& o, const std::wstring& name) const {
    TerminateProcess(quorvel->Handle(), 9);
    quorvel->WaitForExit();
    if (ReadWhole(stage.Ini()) == before)
      return o.Fail(false, name + L": the change never reached the file");
    const auto file = WholeSettings(stage.Ini());
    if (!file)
      return o.Fail(true, name + L": the file is not whole");
    if (const auto d = FirstDifference(*file, want); !d.empty())
      o.Fail(false, name + L": " + d);
  }
};

// One change made through the program, `want` following it; false when it could not be made.
struct Change {
  std::wstring name;
  DialogWatcher::Answer answer;
  std::function<bool(Live&)> make;
};

std::vector<Change> Changes(bool quick) {
  std::vector<Change> changes = {
      {L"a move", DialogWatcher::Answer::Ok,
       [](Live& l) {
         Move(l.strip, 321, 123);
         l.want.left = 321, l.want.top = 123;
         return true;
       }},
      {L"a removal, answered Yes", DialogWatcher::Answer::Yes,
       [](Live& l) {
         const std::size_t shown = l.watcher->Texts().size();
         Press(l.strip, WM_RBUTTONDOWN, MK_RBUTTON, 18 + 32, 42);
         l.want.paths[1] = l.want.paths[2];
         l.want.paths[2].clear();
         return l.BoxAnswered(shown);
       }},
      {L"a hint through the icon's menu", DialogWatcher::Answer::Ok,
       [](Live& l) {
         const std::wstring hint = L"新しい ヒント \U0001F600";
         l.watcher->TypeIn(hint);
         const std::size_t shown = l.watcher->Texts().size();
         l.want.hints[0] = hint;
         return l.ChooseFromTrayMenu(2) && l.BoxAnswered(shown);
       }},
  };
  if (!quick) {  // the system's open dialog takes its time under Wine
    changes.push_back(
        {L"a registration through the icon's menu", DialogWatcher::Answer::Ok, [](Live& l) {
           const std::wstring program = RealPrograms()[3];
           l.watcher->TypeIn(program);
           const std::size_t shown = l.watcher->Texts().size();
           l.want.paths[3] = program;
           return l.ChooseFromTrayMenu(1) && l.BoxAnswered(shown);
         }});
  }
  return changes;
}

bool Exists(const std::filesystem::path& p) {
  return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Moves again and again, each to a place of its own, until killed at a random moment, or, for
// half of the kills, the moment a save's temporary file appears: the file is whole, and holds
// a place no older than a second before the kill.
void BurstKills(Outcome& o, int kills) {
  std::mt19937 rng(44);
  int inside = 0, oldest = 0;  // the age of the oldest move not in the file at a kill
  for (int i = 0; i < kills; ++i) {
    ++o.cases;
    const std::wstring name = L"kill " + std::to_wstring(i) + L" during a burst of moves";
    Live l(DialogWatcher::Answer::Ok);
    if (!l.strip) {
      o.Broke(name + L": the strip never showed: " + WhyNoStrip(*l.quorvel));
      continue;
    }
    const bool atSave = i % 2 == 0;
    const double killAt = std::uniform_int_distribution<int>(300, 2500)(rng);
    const std::filesystem::path temp =
        l.stage.Ini().wstring() + L"." + std::to_wstring(l.quorvel->Id()) + L".0.tmp";
    struct Made {
      double at;  // when the program had taken it
      int left;
    };
    std::vector<Made> moves;
    const LARGE_INTEGER start = Now();
    // A save lasts a few milliseconds: once it is waited for, the temporary file is looked for
    // without a pause, and the kill follows the sight of it at once (a second look could come
    // after the save's end).
    bool sawTemp = false;
    const auto killNow = [&] {
      const double now = Milliseconds(start, Now());
      if (now < killAt)
        return false;
      if (atSave && Exists(temp)) {
        sawTemp = true;
        return true;
      }
      return !atSave || now >= killAt + 3000;
    };
    for (bool stop = false; !stop;) {
      const int m = static_cast<int>(moves.size()) + 1;
      Move(l.strip, 200 + m, 100 + (200 + m) % 7);  // returns once the program has taken it
      moves.push_back({Milliseconds(start, Now()), 200 + m});
      const double until = moves.back().at + std::uniform_int_distribution<int>(0, 40)(rng);
      while (!(stop = killNow()) && Milliseconds(start, Now()) < until) {
        if (Milliseconds(start, Now()) < killAt)
          Sleep(1);
      }
    }
    const bool during = sawTemp || Exists(temp);
    const double killed = Milliseconds(start, Now());
    TerminateProcess(l.quorvel->Handle(), 9);
    l.quorvel->WaitForExit();
    inside += during;
    // The newest place made more than a second before the kill; -1 when none was.
    int due = -1;
    for (int m = 0; m < static_cast<int>(moves.size()); ++m) {
      if (moves[m].at <= killed - 1000)
        due = m;
    }
    int held = -1;  // the place the file holds: -1 the start's (the file as it was), -2 none made
    if (ReadWhole(l.stage.Ini()) != l.before) {
      const auto file = WholeSettings(l.stage.Ini());
      if (!file || file->Registered() != l.want.Registered() || file->hints != l.want.hints) {
        o.Fail(true, name + L": neither the old file nor a new one, whole");
        continue;
      }
      held = -2;
      for (int m = 0; m < static_cast<int>(moves.size()); ++m) {
        if (file->left == moves[m].left && file->top == 100 + moves[m].left % 7)
          held = m;
      }
    }
    if (held == -2) {
      o.Fail(true, name + L": a place that was never made");
    } else if (held < due) {
      o.Fail(false, name + L": lost the place made " +
                        std::to_wstring(static_cast<int>(killed - moves[due].at)) +
                        L" ms before the kill");
    } else if (held + 1 < static_cast<int>(moves.size())) {
      oldest = std::max(oldest, static_cast<int>(killed - moves[held + 1].at));
    }
  }
  if (inside == 0)
    o.Broke(L"kills during a burst: not one landed inside a save");
  o.note += std::to_wstring(inside) + L" of " + std::to_wstring(kills) +
            L" burst kills inside a save; the oldest move a kill took was " +
            std::to_wstring(oldest) + L" ms old; ";
}

}  // namespace

Outcome QuietSaves(const Options& options) {
  Outcome o;
  o.name = "kills after changes";

  for (const Change& c : Changes(options.quick)) {
    ++o.cases;
    const std::wstring name = c.name + L", killed " + std::to_wstring(kKillAfterMs) + L" ms later";
    Live l(c.answer);
    if (!l.strip) {
      o.Broke(name + L": the strip never showed: " + WhyNoStrip(*l.quorvel));
      continue;
    }
    if (!c.make(l)) {
      o.Broke(name + L": the change could not be made");
    } else {
      Sleep(kKillAfterMs);
      l.KillAndCheck(o, name);
    }
    o.Saw(l.watcher->Texts());
  }

  // One kill in the test pass, inside a save; twenty in the whole suite.
  BurstKills(o, options.quick ? 1 : 20);

  {  // A person adds lines between two quiet saves: the second save keeps them.
    ++o.cases;
    const std::wstring name = L"lines added by hand between two quiet saves";
    Live l(DialogWatcher::Answer::Ok);
    // The next save after a move, seen by the file's stamp: the file is read once it has changed.
    const auto saved = [&](int left) {
      const FileStamp stamp = StampOf(l.stage.Ini());
      Move(l.strip, left, left - 100);
      if (!WaitUntil([&] { return StampOf(l.stage.Ini()) != stamp; }, 3000))
        return false;
      const auto file = WholeSettings(l.stage.Ini());
      return file && file->left == left;
    };
    if (!l.strip) {
      o.Broke(name + L": the strip never showed: " + WhyNoStrip(*l.quorvel));
    } else {
      if (!saved(300)) {
        o.Fail(false, name + L": the first move was not saved within three seconds");
      } else {
        // Written in place, as an editor saves it.
        const std::wstring mine = L"[mine]\r\nnote=手で 書いた\r\n";
        WriteBytes(l.stage.Ini(), Utf16File(ReadUtf16(l.stage.Ini()) + mine));
        l.want.left = 310, l.want.top = 210;
        if (!saved(310))
          o.Fail(false, name + L": the second move was not saved within three seconds");
        else if (ReadUtf16(l.stage.Ini()).find(mine) == std::wstring::npos)
          o.Fail(false, name + L": the lines added by hand were lost");
        l.KillAndCheck(o, name);
      }
    }
  }

  // A quiet save that fails (the file held by another program) is tried again, silently. Its
  // retry takes two seconds: the whole suite only.
  if (!options.quick) {
    ++o.cases;
    const std::wstring name = L"a quiet save while the file is held";
    Live l(DialogWatcher::Answer::No);
    if (!l.strip) {
      o.Broke(name + L": the strip never showed: " + WhyNoStrip(*l.quorvel));
    } else {
      quorvel::win::UniqueHandle lock(
          CreateFileW(l.stage.Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
      Move(l.strip, 333, 222);
      l.want.left = 333, l.want.top = 222;
      Sleep(kKillAfterMs);
      lock.reset();
      // Tried again within the retry's two seconds, and a little more.
      Sleep(2500);
      if (!l.watcher->Texts().empty())
        o.Broke(name + L": a quiet save spoke up");
      l.KillAndCheck(o, name);
    }
    o.Saw(l.watcher->Texts());
  }
  return o;
}

}  // namespace quorvel::torture
