// What a save cut short left beside the settings file, cleared at the next start.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TextEncoding.h"
#include "tests/support/TempFolder.h"
#include "win/Handles.h"
#include "win/SettingsLeftovers.h"
#include "win/Utf16.h"
#include "win/WinAnsi.h"
#include "win/WinFiles.h"

namespace quorvel::win {
namespace {

using test::TempFolder;

std::u16string WholeSave(const std::u16string& first) {
  std::u16string text = u"[form]\r\ntop=1\r\nleft=2\r\n[file]\r\nname0=" + first + u"\r\n";
  for (int k = 1; k < 55; ++k) {
    const std::string key = "name" + std::to_string(k) + "=\r\n";
    text += std::u16string(key.begin(), key.end());
  }
  return text + u"[tab]\r\nname0=\r\nname1=\r\nname2=\r\nname3=\r\nname4=\r\n";
}

void Put(const TempFolder& dir, const std::wstring& name, const std::u16string& text,
         int minutesAgo) {
  Win32FilePort files;
  ASSERT_TRUE(files.ReplaceAtomically(dir.File(name), EncodeUtf16LeWithBom(text)).done);
  const UniqueHandle file(CreateFileW((dir.Path() / name).c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  t.QuadPart -= static_cast<ULONGLONG>(minutesAgo) * 60 * 10000000;
  const FILETIME then{t.LowPart, t.HighPart};
  SetFileTime(file.get(), nullptr, nullptr, &then);
}

std::vector<std::wstring> Names(const TempFolder& dir) {
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().wstring());
  std::sort(names.begin(), names.end());
  return names;
}

// A kill inside a save leaves "Quorvel.ini.<pid>.<n>.tmp": the next start clears them, and
// where the rename never happened (a stick pulled out) the newest whole one is the file.
TEST(SettingsLeftovers, TheNextStartClearsThemAndRecoversAMissingFile) {
  TempFolder dir;
  const std::wstring ours = std::to_wstring(GetCurrentProcessId());
  Put(dir, L"Quorvel.ini.4000001.0.tmp", WholeSave(u"C:\\old.exe"), 30);
  Put(dir, L"Quorvel.ini.4000002.0.tmp", WholeSave(u"C:\\newest.exe"), 10);
  const std::u16string cut = WholeSave(u"C:\\cut.exe");
  Put(dir, L"Quorvel.ini.4000003.0.tmp", cut.substr(0, cut.size() / 2), 1);  // newer, cut short
  Put(dir, L"Quorvel.ini." + ours + L".5.tmp", u"[form]\r\n", 5);
  Put(dir, L"Other.ini.4000004.0.tmp", WholeSave(u"C:\\other.exe"), 1);
  Put(dir, L"Quorvel.ini.pictures.tmp", u"x", 1);
  Win32FilePort files;
  Win32AnsiDecoder ansi;

  TidySettingsLeftovers(dir.File(L"Quorvel.ini"), files, ansi);

  EXPECT_EQ(Names(dir), (std::vector<std::wstring>{L"Other.ini.4000004.0.tmp", L"Quorvel.ini",
                                                   L"Quorvel.ini.pictures.tmp"}));
  const FileRead read = files.Read(dir.File(L"Quorvel.ini"), 1 << 20);
  EXPECT_EQ(read.bytes, EncodeUtf16LeWithBom(WholeSave(u"C:\\newest.exe")));

  // With the file there, left-overs are only cleared; one a running save holds stays.
  Put(dir, L"Quorvel.ini.4000005.0.tmp", WholeSave(u"C:\\later.exe"), 0);
  Put(dir, L"Quorvel.ini.4000006.0.tmp", u"", 0);
  const UniqueHandle held(CreateFileW((dir.Path() / L"Quorvel.ini.4000006.0.tmp").c_str(),
                                      GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  TidySettingsLeftovers(dir.File(L"Quorvel.ini"), files, ansi);
  EXPECT_EQ(Names(dir),
            (std::vector<std::wstring>{L"Other.ini.4000004.0.tmp", L"Quorvel.ini",
                                       L"Quorvel.ini.4000006.0.tmp", L"Quorvel.ini.pictures.tmp"}));
  EXPECT_EQ(files.Read(dir.File(L"Quorvel.ini"), 1 << 20).bytes, read.bytes);
}

}  // namespace
}  // namespace quorvel::win
