#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "win/ExePath.h"
#include "win/Utf16.h"

namespace {

// The file the build made, as the system names it: under Wine the host's root is drive Z:.
std::wstring BuiltPath() {
  std::string p = WIN_TESTS_EXE_PATH;
  if (!p.empty() && p[0] == '/')
    p = "Z:" + p;
  std::replace(p.begin(), p.end(), '/', '\\');
  return std::wstring(p.begin(), p.end());
}

TEST(ExePath, NamesThisProgramsFile) {
  const std::wstring path = quorvel::win::ToWide(quorvel::win::ExePath());
  const std::wstring built = BuiltPath();
  EXPECT_EQ(CompareStringOrdinal(path.c_str(), static_cast<int>(path.size()), built.c_str(),
                                 static_cast<int>(built.size()), TRUE),
            CSTR_EQUAL)
      << "the path is " << testing::PrintToString(path) << ", the build made "
      << testing::PrintToString(built);
}

}  // namespace
