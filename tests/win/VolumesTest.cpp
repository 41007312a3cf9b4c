// Whether a path's drive or share is there, as the slots ask it before taking an icon; and the
// picture such a slot shows meanwhile.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "win/Utf16.h"
#include "win/Volumes.h"
#include "win/WinIcons.h"

namespace quorvel::win {
namespace {

// A drive letter with nothing behind it.
std::wstring UnusedDrive() {
  const DWORD used = GetLogicalDrives();
  for (wchar_t d = L'Z'; d >= L'D'; --d) {
    if (!(used & (1u << (d - L'A'))))
      return std::wstring(1, d) + L":\\";
  }
  return {};
}

TEST(Volumes, RootsOfDrivesAndShares) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"C:\\Tools\\app.exe", L"C:\\"},
      {L"e:/stick/app.exe", L"e:\\"},
      {L"\\\\server\\share\\dir\\app.exe", L"\\\\server\\share\\"},
      {L"\\\\server\\share", L"\\\\server\\share\\"},
      {L"\\\\?\\C:\\long\\app.exe", L"C:\\"},
      {L"\\\\?\\UNC\\server\\share\\app.exe", L"\\\\server\\share\\"},
      {L"\\\\server", L""},
      {L"\\\\.\\pipe\\x", L""},
      {L"relative\\app.exe", L""},
  };
  for (const auto& [path, root] : cases)
    EXPECT_TRUE(VolumeRoot(path) == root) << std::string(path.begin(), path.end());
}

TEST(Volumes, ADriveOrShareThatIsNotThereIsAway) {
  const std::wstring absent = UnusedDrive();
  ASSERT_FALSE(absent.empty()) << "every drive letter is in use";
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  VolumeProbe probe;
  struct Case {
    std::wstring path;
    bool present;
  };
  const Case cases[] = {
      {std::wstring(windows) + L"\\notepad.exe", true},
      {std::wstring(windows).substr(0, 3) + L"no\\such\\folder\\app.exe", true},
      {absent + L"Tools\\app.exe", false},
      {L"\\\\quorvel-no-such-server\\share\\app.exe", false},
      {L"relative.exe", true},
  };
  for (const Case& c : cases) {
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(probe.Present(c.path), c.present) << std::string(c.path.begin(), c.path.end());
    EXPECT_LT(GetTickCount64() - start, 3000u) << "a share that does not answer is not waited for";
  }
}

// A start with fifty programs on one drive asks the system once about it, not fifty times;
// a drive that was not there is asked about again at the next question, so a stick plugged in
// while the strip waits for it is seen at once.
TEST(Volumes, ADriveIsAskedAboutOnceAndOneThatComesIsSeenAtOnce) {
  std::map<std::wstring, int> asked;
  UINT stick = DRIVE_NO_ROOT_DIR;
  VolumeProbe probe(1000, [&](const std::wstring& root) {
    ++asked[root];
    return root == L"C:\\" ? UINT{DRIVE_FIXED} : stick;
  });
  for (int i = 0; i < 50; ++i)
    EXPECT_TRUE(probe.Present(L"C:\\Tools\\app" + std::to_wstring(i) + L".exe"));
  EXPECT_EQ(asked[L"C:\\"], 1);
  EXPECT_FALSE(probe.Present(L"Q:\\app.exe"));
  EXPECT_FALSE(probe.Present(L"Q:\\app.exe"));
  stick = DRIVE_FIXED;  // plugged in
  EXPECT_TRUE(probe.Present(L"Q:\\app.exe"));
  EXPECT_EQ(asked[L"Q:\\"], 3);
}

// The placeholder is a picture of a program at the asked size: a window on transparent ground.
TEST(Volumes, ThePlaceholderIsAProgramPictureAtTheSlotsSize) {
  Win32IconPort icons;
  for (const int side : {32, 48, 64}) {
    const auto picture =
        std::dynamic_pointer_cast<const SlotPicture>(icons.PlaceholderPicture(side));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), side);
    EXPECT_EQ(picture->Height(), side);
    EXPECT_EQ(picture->At(0, 0) >> 24, 0u) << "transparent around the window";
    EXPECT_EQ(picture->At(side / 2, side / 2) >> 24, 0xFFu) << "opaque inside it";
  }
}

}  // namespace
}  // namespace quorvel::win
