// Shortcuts as the shell makes them (IShellLinkW): their pictures, what they start and where,
// through the real icon and shell ports.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SlotActions.h"
#include "core/SlotGrid.h"
#include "tests/support/Fakes.h"
#include "tests/support/Shortcut.h"
#include "tests/support/TempFolder.h"
#include "win/Utf16.h"
#include "win/WinIcons.h"
#include "win/WinShell.h"

namespace quorvel {
namespace {

using namespace quorvel::test;
using win::SlotPicture;
using win::ToU16;

// The pixels of the picture a registration would show for `path`; empty for none.
std::vector<std::uint32_t> PictureOf(win::Win32IconPort& icons, const std::wstring& path) {
  const std::unique_ptr<Icon> icon = icons.ExtractFirstIcon(ToU16(path), 32);
  if (!icon)
    return {};
  const auto ico = icons.ToIcoBytes(*icon);
  const auto picture = ico ? icons.DecodeIco(*ico) : nullptr;
  const auto* pixels = dynamic_cast<const SlotPicture*>(picture.get());
  return pixels ? pixels->Pixels() : std::vector<std::uint32_t>{};
}

std::wstring DriveAway() {
  const DWORD used = GetLogicalDrives();
  for (wchar_t d = L'Y'; d >= L'D'; --d) {
    if (!(used & (1u << (d - L'A'))))
      return std::wstring(1, d) + L":\\";
  }
  return {};
}

class ShortcutsTest : public ::testing::Test {
 protected:
  TempFolder dir;
  const std::wstring probe = LaunchProbeExe();
  const std::wstring quorvel = BuiltQuorvelExe();

  std::wstring Lnk(const std::wstring& name, const ShortcutMaking& making) {
    const std::wstring at = (dir.Path() / name).wstring();
    EXPECT_TRUE(MakeShortcut(at, making)) << "the shell would not make the shortcut";
    return at;
  }
};

// A shortcut's picture is the icon it names (variables expanded, a negative index a resource
// id), else its target's first; a shortcut to nothing with an icon has none.
TEST_F(ShortcutsTest, APictureIsTheIconTheShortcutNamesElseItsTargetsFirst) {
  win::Win32IconPort icons;
  const auto probeIcon = PictureOf(icons, probe);
  const auto quorvelIcon = PictureOf(icons, quorvel);
  ASSERT_FALSE(probeIcon.empty());
  ASSERT_FALSE(quorvelIcon.empty());
  ASSERT_NE(probeIcon, quorvelIcon) << "two icons the test can tell apart";
  WriteBytes(dir.Path() / L"notes.txt", {'h', 'i'});
  SetEnvironmentVariableW(L"QUORVEL_ICON_FOLDER",
                          std::filesystem::path(quorvel).parent_path().c_str());
  struct Case {
    const char* name;
    ShortcutMaking making;
    std::vector<std::uint32_t> picture;  // empty: none
  };
  const Case cases[] = {
      {"its target's", {probe}, probeIcon},
      {"the one it names, variables expanded",
       {probe, L"", L"",
        L"%QUORVEL_ICON_FOLDER%\\" + std::filesystem::path(quorvel).filename().wstring(), 0},
       quorvelIcon},
      {"by resource id", {quorvel, L"", L"", probe, -7}, probeIcon},
      {"a text file's: none", {(dir.Path() / L"notes.txt").wstring()}, {}},
      {"a gone target's: none", {(dir.Path() / L"gone.exe").wstring()}, {}},
      {"a folder's: none", {dir.Path().wstring()}, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring lnk = Lnk(L"case " + std::to_wstring(++n) + L".lnk", c.making);
    EXPECT_EQ(PictureOf(icons, lnk), c.picture);
  }
  SetEnvironmentVariableW(L"QUORVEL_ICON_FOLDER", nullptr);
}

// Registered as itself: the slot holds the shortcut's path; one with no picture anywhere is
// reported as any file without an icon.
TEST_F(ShortcutsTest, RegistersAsItself) {
  win::Win32IconPort icons;
  FakeDialogs dialogs;
  SlotGrid grid(icons, dialogs);
  const std::wstring good = Lnk(L"メモ帳.lnk", {probe});
  const std::wstring gone = Lnk(L"gone.lnk", {(dir.Path() / L"gone.exe").wstring()});
  grid.AddFileToTab(0, ToU16(good));
  grid.AddFileToTab(0, ToU16(gone));
  EXPECT_EQ(grid.LastSlot[0], 0);
  EXPECT_EQ(grid.SlotImages[0][0].SlotPath, ToU16(good));
  EXPECT_FALSE(grid.SlotImages[0][0].Placeholder);
  EXPECT_EQ(dialogs.notified, std::vector<std::u16string>{NoIconMessage(ToU16(gone))});
}

// A shortcut to a program on a drive that is away is itself away: kept with a placeholder.
TEST_F(ShortcutsTest, ATargetOnADriveThatIsAwayIsAway) {
  const std::wstring away = DriveAway();
  ASSERT_FALSE(away.empty());
  const std::wstring onStick = Lnk(L"stick.lnk", {away + L"Tools\\tool.exe"});
  win::Win32IconPort icons;
  EXPECT_FALSE(icons.VolumePresent(ToU16(onStick)));
  EXPECT_TRUE(icons.VolumePresent(ToU16(Lnk(L"here.lnk", {probe}))));
  FakeDialogs dialogs;
  SlotGrid grid(icons, dialogs);
  grid.AddFileToTab(0, ToU16(onStick));
  EXPECT_EQ(grid.SlotImages[0][0].SlotPath, ToU16(onStick));
  EXPECT_TRUE(grid.SlotImages[0][0].Placeholder);
  EXPECT_TRUE(dialogs.notified.empty());
}

// A program starts in its own folder, as Explorer starts it; a shortcut in its target's, or in
// its own start-in folder where it has one, and with its arguments.
TEST_F(ShortcutsTest, ProgramsStartInTheirOwnFolder) {
  const std::filesystem::path appFolder = dir.Path() / L"app folder";
  const std::filesystem::path startIn = dir.Path() / L"start in";
  std::filesystem::create_directory(appFolder);
  std::filesystem::create_directory(startIn);
  const std::wstring copy = (appFolder / L"probe.exe").wstring();
  ASSERT_TRUE(CopyFileW(probe.c_str(), copy.c_str(), FALSE));
  struct Case {
    const char* name;
    std::wstring path;
    std::filesystem::path folder;
    std::wstring argument;  // in the command line
  };
  const Case cases[] = {
      {"a program", copy, appFolder, L""},
      {"a shortcut", Lnk(L"probe.lnk", {copy, L"--from-shortcut"}), appFolder, L"--from-shortcut"},
      {"a shortcut with its own start-in folder",
       Lnk(L"started in.lnk", {copy, L"--own-folder", startIn.wstring()}), startIn,
       L"--own-folder"},
  };
  FakeIconPort icons;
  FakeDialogs dialogs;
  win::Win32ShellPort shell;
  SlotGrid grid(icons, dialogs);
  SlotActions actions(grid, shell, dialogs);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LaunchLog log(dir.Path() / (L"log" + std::to_wstring(++n)));
    grid.AddFileToTab(0, ToU16(c.path));
    actions.LaunchSlot(ToU16(c.path), 0);
    const auto starts = log.WaitFor(1, 10000, 0);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(std::filesystem::equivalent(starts[0].folder, c.folder))
        << std::filesystem::path(starts[0].folder).string();
    if (!c.argument.empty()) {
      EXPECT_NE(starts[0].commandLine.find(c.argument), std::wstring::npos);
    }
    EXPECT_TRUE(dialogs.notified.empty());
    grid.RemoveSlot(0);
  }
}

// The shell's failures come back as its codes, with no message of its own; what is gone is
// told from what is there.
TEST_F(ShortcutsTest, AFailedStartGivesTheShellsCodeAndWhetherTheFileIsThere) {
  win::Win32ShellPort shell;
  const std::u16string missing = dir.File(L"missing.exe");
  const LaunchResult r = shell.Launch(u"OPEN", missing, dir.File(L""));
  EXPECT_EQ(r.outcome, LaunchOutcome::Failed);
  EXPECT_EQ(r.code, 2);
  EXPECT_FALSE(shell.Exists(missing));
  EXPECT_FALSE(shell.Exists(dir.File(L"no folder\\missing.exe")));
  EXPECT_TRUE(shell.Exists(ToU16(probe)));
  const std::wstring lnk = Lnk(L"probe.lnk", {probe});
  EXPECT_EQ(shell.ShortcutTarget(ToU16(lnk)), ToU16(probe));
  EXPECT_EQ(shell.ShortcutTarget(ToU16(probe)), std::nullopt) << "not a shortcut";
}

}  // namespace
}  // namespace quorvel
