// The settings file through the real ports: what the core writes, Windows itself reads back.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "tests/support/TempFolder.h"
#include "win/Handles.h"
#include "win/SystemError.h"
#include "win/Utf16.h"
#include "win/WinAnsi.h"
#include "win/WinFiles.h"
#include "win/WinIcons.h"

namespace quorvel::win {
namespace {

class NoDialogs : public DialogPort {
 public:
  std::vector<std::u16string> notified;
  bool Notify(const std::u16string& m) override {
    notified.push_back(m);
    return true;
  }
  bool AskYesNo(const std::u16string&) override { return false; }
  void ShowError(const std::u16string&) override {}
};

std::wstring Profile(const std::u16string& ini, const wchar_t* section, const wchar_t* key) {
  std::wstring buffer(4096, L'\0');
  const DWORD n = GetPrivateProfileStringW(section, key, L"<absent>", buffer.data(),
                                           static_cast<DWORD>(buffer.size()), ToWide(ini).c_str());
  buffer.resize(n);
  return buffer;
}

// The real ports, in a folder of the test's own.
class SettingsFile : public ::testing::Test {
 protected:
  ComApartment com;
  test::TempFolder folder;
  Win32IconPort icons;
  NoDialogs dialogs;
  Win32FilePort files;
  Win32AnsiDecoder ansi;
};

TEST_F(SettingsFile, WindowsProfileFunctionsReadWhatASaveWrote) {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  const std::u16string notepad = ToU16(std::wstring(windows) + L"\\notepad.exe");

  SlotGrid grid(icons, dialogs);
  grid.AddFileToTab(0, notepad);
  grid.TabItems[0].Hint = u"よく使うもの \U0001F600";
  grid.TabItems[1].Hint = u"  blanks kept  ";
  grid.TabItems[2].Hint = u"";
  const FormBounds form{-40, 120, 321, 61};
  const std::u16string ini = folder.File(L"Quorvel \u8d77\u52d5.ini");
  ASSERT_EQ(SaveSettings(ini, files, ansi, grid, form), std::nullopt);

  EXPECT_EQ(Profile(ini, L"form", L"top"), L"120");
  EXPECT_EQ(Profile(ini, L"form", L"left"), L"-40");
  EXPECT_EQ(Profile(ini, L"file", L"name0"), ToWide(notepad));
  EXPECT_EQ(Profile(ini, L"file", L"name1"), L"");
  EXPECT_EQ(Profile(ini, L"tab", L"name0"), L"よく使うもの \U0001F600");
  EXPECT_EQ(Profile(ini, L"tab", L"name1"), L"  blanks kept  ");
  EXPECT_EQ(Profile(ini, L"tab", L"name2"), L"");

  // And the next start restores the same arrangement.
  SlotGrid again(icons, dialogs);
  FormBounds placed{0, 0, 321, 61};
  const Rect screen[] = {{-100, 0, 1920, 1040}};
  EXPECT_TRUE(LoadSettings(ini, files, ansi, again, placed, screen));
  EXPECT_TRUE(dialogs.notified.empty());
  EXPECT_EQ(again.SlotImages[0][0].SlotPath, notepad);
  // The slot shows notepad's own icon, as taken from the file directly.
  const auto* shown = dynamic_cast<const SlotPicture*>(again.SlotImages[0][0].Picture.get());
  ASSERT_NE(shown, nullptr);
  const auto icon = icons.ExtractFirstIcon(notepad, 0);
  ASSERT_NE(icon, nullptr);
  const auto taken = icons.DecodeIco(icons.ToIcoBytes(*icon).value_or(Bytes{}));
  const auto* direct = dynamic_cast<const SlotPicture*>(taken.get());
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(shown->Width(), GetSystemMetrics(SM_CXICON));
  EXPECT_TRUE(shown->Pixels() == direct->Pixels());
  EXPECT_EQ(again.TabItems[1].Hint, u"  blanks kept  ");
  EXPECT_EQ(placed.Left, -40);
  EXPECT_EQ(placed.Top, 120);
}

// A save that cannot be done says where, why in the system's words, and asks whether to end
// without saving; what stands there is kept.
TEST_F(SettingsFile, AnUnwritableSettingsFileIsReportedWithTheSystemsReasonAndKept) {
  const std::u16string ini = folder.File(L"Quorvel.ini");
  const std::u16string asked = ini + u" に書き込めません\r\n" +
                               ToU16(SystemErrorText(ERROR_ACCESS_DENIED)) +
                               u"\r\n保存せずに終了しますか？";
  SlotGrid grid(icons, dialogs);
  {  // A folder standing where the file should be cannot be replaced.
    std::filesystem::create_directory(folder.Path() / L"Quorvel.ini");
    EXPECT_EQ(SaveSettings(ini, files, ansi, grid, FormBounds{10, 10, 321, 61}), asked);
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"Quorvel.ini"});
    std::filesystem::remove(folder.Path() / L"Quorvel.ini");
  }
  {  // Nor can a read-only file.
    test::WriteBytes(folder.Path() / L"Quorvel.ini", {0xFF, 0xFE});
    ASSERT_TRUE(SetFileAttributesW(ToWide(ini).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(SaveSettings(ini, files, ansi, grid, FormBounds{10, 10, 321, 61}), asked);
    EXPECT_EQ(files.Read(ini, 100).bytes, (Bytes{0xFF, 0xFE}));
    SetFileAttributesW(ToWide(ini).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
}  // namespace quorvel::win
