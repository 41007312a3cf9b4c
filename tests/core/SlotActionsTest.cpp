#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/Decimal.h"
#include "core/SlotActions.h"
#include "tests/support/Fakes.h"

namespace quorvel {
namespace {

using test::FakeDialogs;
using test::FakeIconPort;
using test::FakeShell;
using Paths = std::vector<std::u16string>;

std::u16string Exe(int n) {
  return u"C:\\Program Files\\App " + Decimal(n) + u"\\run.exe";
}

Paths Exes(std::initializer_list<int> numbers) {
  Paths paths;
  for (int n : numbers)
    paths.push_back(Exe(n));
  return paths;
}

// A launcher on scripted ports, with tabs 0 and 1 each holding Exe(0), Exe(1), Exe(2). Built
// afresh for every case of a table.
struct Bench {
  FakeIconPort icons;
  FakeDialogs dialogs;
  FakeShell shell;
  SlotGrid grid{icons, dialogs};
  SlotActions actions{grid, shell, dialogs};

  Bench() {
    for (int tab : {0, 1}) {
      for (int i = 0; i < 3; ++i)
        grid.AddFileToTab(tab, Exe(i));
    }
  }

  Paths Row(int tab) const {
    Paths paths;
    for (int s = 0; s <= grid.LastSlot[tab]; ++s)
      paths.push_back(grid.SlotImages[tab][s].SlotPath);
    return paths;
  }
};

// As Explorer starts a program: in its own folder, not in Quorvel's. A shortcut starts in its
// target's folder, and where the target cannot be read the shell applies the shortcut's own.
TEST(LaunchSlot, StartsTheProgramInItsOwnFolder) {
  const std::u16string lnk = u"C:\\Users\\u\\Start Menu\\メモ帳.lnk";
  const std::u16string installer = u"C:\\Users\\u\\Start Menu\\Office.lnk";
  struct Case {
    std::u16string path, directory;
  };
  const Case cases[] = {
      {Exe(1), u"C:\\Program Files\\App 1"},
      {u"D:\\tool.exe", u"D:\\"},
      {lnk, u"C:\\Windows\\System32"},
      {installer, u""},  // no target without searching
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    Bench b;
    b.shell.targets[lnk] = u"C:\\Windows\\System32\\notepad.exe";
    b.actions.LaunchSlot(c.path, 1);
    ASSERT_EQ(b.shell.calls.size(), 1u);
    const FakeShell::Call& call = b.shell.calls[0];
    EXPECT_EQ(call.verb, u"OPEN");
    EXPECT_EQ(call.file, c.path) << "a shortcut is started as itself, with its arguments";
    EXPECT_EQ(call.parameters, u"");
    EXPECT_EQ(call.directory, c.directory);
    EXPECT_TRUE(b.dialogs.notified.empty());
  }
}

// Only what is gone is removed. A program that is there but will not start (a policy blocks it,
// its updater is rewriting it) is reported in two lines and keeps its slot.
TEST(LaunchSlot, AFailureRemovesTheSlotOnlyWhenTheFileIsGone) {
  struct Case {
    std::uintptr_t result;
    const char16_t* text;  // the middle line of the message; null: a success
  };
  const Case cases[] = {
      {32, nullptr},
      {33, nullptr},
      {0x10020, nullptr},  // low 16 bits 32
      {0x100, nullptr},    // a low byte below 32 does not count
      {31,
       u"指定されたファイルタイプに対する関連付けがないか，または，あるファイルタイプに対して指定さ"
       u"れた動作を実行できません。"},
      {2, u"ファイルが見つかりませんでした。"},
      {0x10002, u"ファイルが見つかりませんでした。"},
      {5,
       u"タスクへのダイナミックリンクを実行しようとしました。または，共有違反やネットワーク保護エラ"
       u"ー"
       u"が発生しました。"},
      {0x20000,
       u"システムメモリが足りない，実行可能ファイルが壊れていた，または再配置が無効，の"
       u"いずれかです。"},
      {7, u"何らかのエラーです。"},
  };
  for (const bool gone : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "result " << c.result << (gone ? ", gone" : ", there"));
      Bench b;
      b.shell.result = c.result;
      if (gone)
        b.shell.gone.insert(Exe(1));
      b.actions.LaunchSlot(Exe(1), 1);
      if (!c.text) {
        EXPECT_TRUE(b.dialogs.notified.empty());
        EXPECT_EQ(b.Row(0), Exes({0, 1, 2}));
        continue;
      }
      ASSERT_EQ(b.dialogs.notified.size(), 1u);
      if (!gone) {
        EXPECT_EQ(b.dialogs.notified[0], Exe(1) + u"\r\n" + c.text);
        EXPECT_EQ(b.Row(0), Exes({0, 1, 2})) << "the slot stays";
        continue;
      }
      EXPECT_EQ(b.dialogs.notified[0], Exe(1) + u"\r\n" + c.text + u"\r\n" +
                                           u"よって、このファイルアイコンを登録から外します。");
      EXPECT_EQ(b.Row(0), Exes({0, 2})) << "the slot is gone and the later ones moved left";
      EXPECT_EQ(b.Row(1), Exes({0, 1, 2}));
    }
  }
}

// The user who answers No to the elevation prompt meant not to start it now: nothing is shown
// and the program stays, whether or not the shell also calls it an error.
TEST(LaunchSlot, TheUserCancellingTheElevationPromptChangesNothing) {
  Bench b;
  b.shell.cancelled = true;
  b.shell.gone.insert(Exe(1));  // not even a file that looks gone
  b.actions.LaunchSlot(Exe(1), 1);
  EXPECT_EQ(b.shell.calls.size(), 1u);
  EXPECT_TRUE(b.dialogs.notified.empty());
  EXPECT_EQ(b.Row(0), Exes({0, 1, 2}));
}

// A program whose drive or share is away cannot start, but is not dropped for that: the user
// reads that the registration stays. The drive is asked about before the shell, which can hang
// for tens of seconds on a share that does not answer.
TEST(LaunchSlot, AProgramWhoseDriveIsAwayIsKept) {
  Bench b;
  const std::u16string stick = u"E:\\Tools\\tool.exe";
  b.icons.absentVolumes = {u"E:\\"};
  b.grid.AddFileToTab(0, stick);
  b.shell.gone.insert(stick);
  b.actions.LaunchSlot(stick, 3);
  EXPECT_TRUE(b.shell.calls.empty()) << "the shell is not asked";
  ASSERT_EQ(b.dialogs.notified.size(), 1u);
  EXPECT_EQ(
      b.dialogs.notified[0],
      u"E:\\Tools\\tool.exe\r\nパスが見つかりませんでした。\r\n"
      u"このファイルのドライブまたは共有フォルダーが見つからないため、登録はそのまま残します。");
  EXPECT_EQ(b.Row(0), (Paths{Exe(0), Exe(1), Exe(2), stick}));

  b.icons.absentVolumes.clear();  // back, but the file is gone from it: removed as ever
  b.shell.result = 3;
  b.actions.LaunchSlot(stick, 3);
  EXPECT_EQ(b.Row(0), Exes({0, 1, 2}));
}

// A shortcut is judged by what it starts: a gone target is a gone file (removed without asking
// the shell, which would search for it), a target on a drive that is away keeps the slot, and a
// shortcut that is itself gone is removed like any file.
TEST(LaunchSlot, AShortcutIsJudgedByItsTarget) {
  const std::u16string lnk = u"C:\\Users\\u\\Desktop\\tool.lnk";
  struct Case {
    const char* name;
    std::u16string target;  // "" for none that can be read
    bool targetGone, lnkGone, driveAway;
    std::uintptr_t result;
    std::u16string message;  // "" for none
    bool removed, shellAsked;
  };
  const std::u16string removed = u"\r\nよって、このファイルアイコンを登録から外します。";
  const Case cases[] = {
      {"target there", u"D:\\Tool\\tool.exe", false, false, false, 42, u"", false, true},
      {"target gone", u"D:\\Tool\\tool.exe", true, false, false, 42,
       lnk + u"\r\nファイルが見つかりませんでした。" + removed, true, false},
      {"target's drive away", u"E:\\Tool\\tool.exe", false, false, true, 42,
       lnk + u"\r\nパスが見つかりませんでした。\r\n"
             u"このファイルのドライブまたは共有フォルダーが見つからないため、登録はそのまま残します"
             u"。",
       false, false},
      {"shortcut gone", u"", false, true, false, 2,
       lnk + u"\r\nファイルが見つかりませんでした。" + removed, true, true},
      {"installer's shortcut refused", u"", false, false, false, 31,
       lnk + u"\r\n指定されたファイルタイプに対する関連付けがないか，または，あるファイルタイプに対"
             u"して指定された動作を実行できません。",
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.grid.AddFileToTab(0, lnk);
    if (!c.target.empty())
      b.shell.targets[lnk] = c.target;
    if (c.targetGone)
      b.shell.gone.insert(c.target);
    if (c.lnkGone)
      b.shell.gone.insert(lnk);
    if (c.driveAway)
      b.icons.absentVolumes = {u"E:\\"};
    b.shell.result = c.result;
    b.actions.LaunchSlot(lnk, 3);
    EXPECT_EQ(b.shell.calls.size(), c.shellAsked ? 1u : 0u);
    if (c.message.empty())
      EXPECT_TRUE(b.dialogs.notified.empty());
    else
      EXPECT_EQ(b.dialogs.notified, (Paths{c.message}));
    EXPECT_EQ(b.Row(0), c.removed ? Exes({0, 1, 2}) : (Paths{Exe(0), Exe(1), Exe(2), lnk}));
  }
}

TEST(AskRemoveSlot, AsksWithThePathAndStartsNothing) {
  Bench b;
  b.actions.AskRemoveSlot(Exe(0), 0);
  ASSERT_EQ(b.dialogs.asked.size(), 1u);
  EXPECT_EQ(b.dialogs.asked[0], Exe(0) + u"\r\n" + u"このアプリを取り外しますが，いいですか？");
  EXPECT_TRUE(b.shell.calls.empty());
}

TEST(AskRemoveSlot, RemovingTheOnlyRegistrationEmptiesTheTab) {
  Bench b;
  b.dialogs.answerYes = true;
  for (int i = 0; i < 3; ++i)
    b.actions.AskRemoveSlot(Exe(i), 0);
  EXPECT_EQ(b.grid.LastSlot[0], -1);
  EXPECT_FALSE(b.grid.SlotImages[0][0].Filled());
}

// The question and the launch-failure message run a nested message loop: the user may switch
// tabs and the tray menu may register or remove. Nothing moves while the message is open; then
// the slot goes on Yes, and after a failed launch however its message was closed, and only if it
// still holds what the message named.
TEST(SlotActions, RemovalFollowsTheMessageAndTakesOnlyTheSlotItNamed) {
  struct Meanwhile {
    const char* name;
    std::function<void(SlotGrid&)> change;
    Paths removed, kept;  // tab 0 afterwards, when the answer removes and when it does not
  };
  const Meanwhile cases[] = {
      {"nothing", [](SlotGrid&) {}, Exes({0, 2}), Exes({0, 1, 2})},
      {"another file registered", [](SlotGrid& g) { g.AddFileToTab(0, Exe(5)); }, Exes({0, 2, 5}),
       Exes({0, 1, 2, 5})},
      {"tab switched", [](SlotGrid& g) { g.CurrentTab = 1; }, Exes({0, 1, 2}), Exes({0, 1, 2})},
      {"tab switched and back",
       [](SlotGrid& g) {
         g.CurrentTab = 1;
         g.CurrentTab = 0;
       },
       Exes({0, 2}), Exes({0, 1, 2})},
      {"an earlier slot removed", [](SlotGrid& g) { g.RemoveSlot(0); }, Exes({1, 2}), Exes({1, 2})},
      {"the slot itself removed", [](SlotGrid& g) { g.RemoveSlot(1); }, Exes({0, 2}), Exes({0, 2})},
      {"the tab emptied",
       [](SlotGrid& g) {
         while (g.LastSlot[0] >= 0)
           g.RemoveSlot(0);
       },
       {},
       {}},
  };
  struct Press {
    const char* name;
    bool yes, notifyResult;
    std::uintptr_t shellResult;
    void (SlotActions::*action)(const std::u16string&, int);
    bool removes;
  };
  const Press presses[] = {
      {"right press, Yes", true, true, 42, &SlotActions::AskRemoveSlot, true},
      {"right press, No", false, true, 42, &SlotActions::AskRemoveSlot, false},
      {"failed launch, message closed", false, true, 2, &SlotActions::LaunchSlot, true},
      {"failed launch, message dismissed", false, false, 2, &SlotActions::LaunchSlot, true},
  };
  for (const Press& p : presses) {
    for (const Meanwhile& m : cases) {
      SCOPED_TRACE(testing::Message() << p.name << ", meanwhile " << m.name);
      Bench b;
      b.dialogs.answerYes = p.yes;
      b.dialogs.notifyResult = p.notifyResult;
      b.shell.result = p.shellResult;
      b.shell.gone.insert(Exe(1));  // a failed launch removes only what is gone
      Paths whileShown;
      b.dialogs.duringDialog = [&] {
        whileShown = b.Row(0);
        m.change(b.grid);
      };
      (b.actions.*p.action)(Exe(1), 1);
      EXPECT_EQ(b.dialogs.asked.size() + b.dialogs.notified.size(), 1u) << "one message";
      EXPECT_EQ(whileShown, Exes({0, 1, 2})) << "nothing moves before the answer";
      EXPECT_EQ(b.Row(0), p.removes ? m.removed : m.kept);
      EXPECT_EQ(b.Row(1), Exes({0, 1, 2}));
    }
  }
}

TEST(OpenSlotFolder, StartsExplorerWithTheFolderAsTheWholeParameterString) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"C:\\edit.exe", u"C:\\"},
      {u"C:\\Tools\\edit.exe", u"C:\\Tools"},
      {u"C:\\Program Files\\My App\\a.exe", u"C:\\Program Files\\My App"},
      {u"\\\\server\\share\\app.exe", u"\\\\server\\share"},
      {u"edit.exe", u""},
      {u"D:\\ツール \U0001F600\\a.exe", u"D:\\ツール \U0001F600"},
      // A comma would make Explorer read the rest as a switch: quoted, and so one path.
      {u"C:\\Tools,/select,x\\a.exe", u"\"C:\\Tools,/select,x\""},
      {u"C:\\a,b\\c.exe", u"\"C:\\a,b\""},
  };
  for (const auto& [path, folder] : cases) {
    SCOPED_TRACE(std::string(path.begin(), path.end()));
    Bench b;
    b.actions.OpenSlotFolder(path);
    ASSERT_EQ(b.shell.calls.size(), 1u);
    const FakeShell::Call& call = b.shell.calls[0];
    EXPECT_EQ(call.verb, u"open");
    EXPECT_EQ(call.file, u"explorer.exe");
    EXPECT_EQ(call.parameters, folder) << "unquoted unless a comma needs it";
    EXPECT_FALSE(call.directory.has_value()) << "a null directory";
    EXPECT_TRUE(b.dialogs.notified.empty() && b.dialogs.errors.empty());
    EXPECT_EQ(b.Row(0), Exes({0, 1, 2}));
  }
}

// A shortcut's own folder is a Start-menu folder the user never meant: its target's folder
// opens, and the shortcut's own only where the target cannot be read without searching.
TEST(OpenSlotFolder, AShortcutOpensItsTargetsFolder) {
  const std::u16string lnk = u"C:\\Users\\u\\Start Menu\\メモ帳.lnk";
  for (const bool readable : {true, false}) {
    Bench b;
    if (readable)
      b.shell.targets[lnk] = u"C:\\Windows\\System32\\notepad.exe";
    b.actions.OpenSlotFolder(lnk);
    ASSERT_EQ(b.shell.calls.size(), 1u);
    EXPECT_EQ(b.shell.calls[0].file, u"explorer.exe");
    EXPECT_EQ(b.shell.calls[0].parameters,
              readable ? u"C:\\Windows\\System32" : u"C:\\Users\\u\\Start Menu");
  }
}

// Explorer opens nothing beyond MAX_PATH: it is given the folder's short name, which the
// shell port knows, and the registration keeps the path as stored.
TEST(OpenSlotFolder, AFolderTooLongForExplorerGoesByTheNameTheShellGives) {
  const std::u16string folder = u"C:\\" + std::u16string(300, u'd');
  Bench b;
  b.shell.shortNames[folder] = u"C:\\DDDDDD~1";
  b.shell.shortNames[folder + u"\\a.exe"] = u"C:\\DDDDDD~1\\A.EXE";  // not the file's
  b.actions.OpenSlotFolder(folder + u"\\a.exe");
  ASSERT_EQ(b.shell.calls.size(), 1u);
  EXPECT_EQ(b.shell.calls[0].file, u"explorer.exe");
  EXPECT_EQ(b.shell.calls[0].parameters, u"C:\\DDDDDD~1");
  b.shell.shortNames.clear();  // no short name: the stored folder, as ever
  b.actions.OpenSlotFolder(folder + u"\\a.exe");
  EXPECT_EQ(b.shell.calls.at(1).parameters, folder);
}

TEST(OpenSlotFolder, AMalformedPathIsReportedAndStartsNothing) {
  for (const std::u16string path : {u"C:\\bad|name\\a.exe", u"   ", u"C:\\a\tb\\c.exe"}) {
    Bench b;
    b.shell.result = 2;  // would remove, had anything launched
    b.actions.OpenSlotFolder(path);
    EXPECT_TRUE(b.shell.calls.empty());
    ASSERT_EQ(b.dialogs.errors.size(), 1u);
    EXPECT_EQ(b.dialogs.errors[0],
              path + u"\r\n" + u"このパスは正しくないため、フォルダーを開けません。");
    EXPECT_TRUE(b.dialogs.notified.empty());
    EXPECT_EQ(b.Row(0), Exes({0, 1, 2}));
  }
}

}  // namespace
}  // namespace quorvel
