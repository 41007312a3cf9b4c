#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/SlotActions.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempFolder.h"
#include "win/ExePath.h"
#include "win/Utf16.h"
#include "win/WinShell.h"

namespace {

using quorvel::win::ToU16;

bool Started(std::uintptr_t r) {
  return r > 32;
}
bool NoAssociation(std::uintptr_t r) {
  return r == SE_ERR_NOASSOC;
}
bool FileNotFound(std::uintptr_t r) {
  return r == ERROR_FILE_NOT_FOUND;
}
// Windows reports a missing folder as "path not found"; Wine as "file not found".
bool FolderNotFound(std::uintptr_t r) {
  return r == ERROR_PATH_NOT_FOUND || r == ERROR_FILE_NOT_FOUND;
}

TEST(WinShell, PassesFileParametersAndDirectoryThrough) {
  quorvel::test::TempFolder dir, other;
  // A file of a type nothing opens: found, the shell answers "no association" and starts nothing.
  quorvel::test::WriteBytes(dir.Path() / L"probe.quorvel-none", {'x'});
  const std::u16string exe = quorvel::win::ExePath();
  // This test program, asked for a list no test matches, ends at once without output.
  const std::u16string quiet = u"--gtest_list_tests --gtest_filter=NoSuchTest";

  struct Case {
    const char* label;
    std::u16string verb, file, parameters;
    std::optional<std::u16string> directory;
    bool (*expected)(std::uintptr_t);
  };
  const Case cases[] = {
      {"missing file, empty strings", u"OPEN", dir.File(L"missing.exe"), u"", u"", FileNotFound},
      {"missing folder, no directory", u"open", dir.File(L"gone\\missing.exe"), u"", std::nullopt,
       FolderNotFound},
      {"program by full path", u"open", exe, quiet, std::nullopt, Started},
      // A bare name is looked up in the given directory, so the directory must arrive.
      {"bare name found in the directory", u"open", u"probe.quorvel-none", u"",
       ToU16(dir.Path().wstring()), NoAssociation},
      {"bare name absent from the directory", u"open", u"probe.quorvel-none", u"",
       ToU16(other.Path().wstring()), FileNotFound},
  };
  quorvel::win::Win32ShellPort shell;
  for (const Case& c : cases) {
    const std::uintptr_t r = shell.Execute(c.verb, c.file, c.parameters, c.directory);
    EXPECT_TRUE(c.expected(r)) << c.label << ": " << r;
  }
}

// Records what Explorer would be given, with the names the real shell port gives.
class ExplorerRecorder : public quorvel::ShellPort {
 public:
  std::u16string parameters;
  std::uintptr_t Execute(const std::u16string&, const std::u16string&, const std::u16string& p,
                         const std::optional<std::u16string>&) override {
    parameters = p;
    return 42;
  }
  quorvel::LaunchResult Launch(const std::u16string& v, const std::u16string& f,
                               const std::u16string& d) override {
    return real_.Launch(v, f, d);
  }
  std::optional<std::u16string> ShortcutTarget(const std::u16string& shortcut) override {
    return real_.ShortcutTarget(shortcut);
  }
  bool Exists(const std::u16string& path) override { return real_.Exists(path); }
  std::u16string ReachableName(const std::u16string& path) override {
    return real_.ReachableName(path);
  }

 private:
  quorvel::win::Win32ShellPort real_;
};

// A middle press on a program stored beyond MAX_PATH: Explorer gets a name of its folder that
// it can open, the short one.
TEST(WinShell, AFolderBeyondMaxPathGoesToExplorerByItsShortName) {
  quorvel::test::TempFolder dir;
  std::wstring deep = dir.Path().wstring();
  while (deep.size() < 300) {
    deep += L"\\a folder with a long name";
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
  }
  quorvel::test::FakeIconPort icons;
  quorvel::test::FakeDialogs dialogs;
  ExplorerRecorder shell;
  quorvel::SlotGrid grid(icons, dialogs);
  quorvel::SlotActions actions(grid, shell, dialogs);
  quorvel::test::WriteBytes(L"\\\\?\\" + deep + L"\\tool.exe", {'x'});
  actions.OpenSlotFolder(ToU16(deep + L"\\tool.exe"));
  const std::wstring given(shell.parameters.begin(), shell.parameters.end());
  EXPECT_LT(given.size(), static_cast<std::size_t>(MAX_PATH));
  const DWORD attributes = GetFileAttributesW(given.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << "a name that opens";
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_NE(GetFileAttributesW((given + L"\\tool.exe").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the program's own folder";
  EXPECT_TRUE(dialogs.errors.empty());
}

// Explorer, asked for by its bare name, is started from the Windows folder and never from the
// working directory; other names pass through.
TEST(WinShell, ExplorerIsTakenFromTheWindowsFolder) {
  wchar_t windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  const std::wstring full = std::wstring(windows) + L"\\explorer.exe";
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"explorer.exe", full},
      {L"EXPLORER.EXE", full},
      {L"C:\\Tools\\explorer.exe", L"C:\\Tools\\explorer.exe"},
      {L"notepad.exe", L"notepad.exe"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_TRUE(quorvel::win::ShellProgram(in) == out) << std::string(in.begin(), in.end());
}

}  // namespace
