// The release zip, unpacked as a user unpacks it: what it holds, the version it is named for,
// and the program started from the unpacked folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Texts.h"
#include "tests/app/QuorvelProcess.h"

namespace {

using namespace quorvel::test;

const std::filesystem::path& Unpacked() {
  static const std::filesystem::path folder(FromBuildPath(QUORVEL_UNPACKED_DIR));
  return folder;
}

std::string Utf8(std::u16string_view s) {
  const std::wstring w(s.begin(), s.end());
  std::string out(w.size() * 3, '\0');
  out.resize(static_cast<size_t>(
      WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(),
                          static_cast<int>(out.size()), nullptr, nullptr)));
  return out;
}

// The version strings that follow "Quorvel V" in UTF-16 text anywhere in `bytes`.
std::set<std::string> VersionsNamedIn(const std::vector<char>& bytes) {
  const std::u16string_view prefix = u"Quorvel V";
  std::set<std::string> found;
  for (size_t at = 0; at + prefix.size() * 2 <= bytes.size(); ++at) {
    size_t i = 0;
    while (i < prefix.size() && bytes[at + 2 * i] == static_cast<char>(prefix[i]) &&
           bytes[at + 2 * i + 1] == 0) {
      ++i;
    }
    if (i < prefix.size())
      continue;
    std::string version;
    for (size_t p = at + 2 * i; p + 1 < bytes.size() && bytes[p + 1] == 0; p += 2) {
      const char c = bytes[p];
      if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.'))
        break;
      version += c;
    }
    found.insert(version);
  }
  return found;
}

TEST(Release, HoldsTheBuiltProgramAndAReadmeNotepadShows) {
  std::set<std::wstring> names;
  for (const auto& e : std::filesystem::directory_iterator(Unpacked()))
    names.insert(e.path().filename().wstring());
  names.erase(L"Quorvel.ini");  // written by the start test when it runs first
  EXPECT_EQ(names, (std::set<std::wstring>{L"Quorvel.exe", L"README.txt"}));

  EXPECT_EQ(ReadWhole(Unpacked() / L"Quorvel.exe"), ReadWhole(BuiltQuorvelExe()));

  const std::vector<char> readme = ReadWhole(Unpacked() / L"README.txt");
  const std::string text(readme.begin(), readme.end());
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8 with its byte-order mark";
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a line ends in LF alone at byte " << i;
    }
  }
  // Both languages say where the settings are kept and how the program is quit.
  EXPECT_NE(text.find("Quorvel.ini"), text.rfind("Quorvel.ini"));
  EXPECT_NE(text.find(Utf8(quorvel::texts::kExitCaption)), std::string::npos)
      << "the exit item's caption, as the menu shows it";
}

// The About window's version line, as the shipped program carries it, names the version in the
// zip's name: both come from the project's version.
TEST(Release, TheAboutWindowShowsTheVersionTheZipIsNamedFor) {
  std::smatch m;
  const std::string zipName = QUORVEL_RELEASE_ZIP_NAME;
  ASSERT_TRUE(std::regex_match(zipName, m, std::regex(R"(Quorvel-([0-9]+(\.[0-9]+)*)-win64\.zip)")))
      << zipName;
  EXPECT_EQ(VersionsNamedIn(ReadWhole(Unpacked() / L"Quorvel.exe")),
            std::set<std::string>{m[1].str()});
}

// Started from the unpacked folder with nothing beside it, the program shows its strip and, closed
// as the system closes it, keeps its settings in that folder.
TEST(Release, StartsFromTheUnpackedFolderAndKeepsItsSettingsThere) {
  const std::filesystem::path ini = Unpacked() / L"Quorvel.ini";
  ASSERT_FALSE(std::filesystem::exists(ini)) << "the folder is fresh from the zip";
  {
    const QuorvelProcess quorvel(Unpacked() / L"Quorvel.exe");
    ASSERT_TRUE(quorvel.Started());
    const HWND strip = quorvel.WaitForStrip();
    ASSERT_NE(strip, nullptr) << "the strip never showed";
    PostMessageW(strip, WM_CLOSE, 0, 0);
    EXPECT_EQ(quorvel.WaitForExit(), 0u);
  }
  const std::wstring settings = ReadUtf16(ini);
  std::filesystem::remove(ini);
  EXPECT_EQ(settings.rfind(L"[form]\r\n", 0), 0u) << "Quorvel.ini beside the program";
}

}  // namespace
