#include <gtest/gtest.h>

#include <string>

#include "core/Shortcuts.h"

namespace quorvel {
namespace {

TEST(Shortcuts, AreToldByTheirExtensionAndNamedWithoutIt) {
  struct Case {
    std::u16string path;
    bool shortcut;
    std::u16string name;
  };
  const Case cases[] = {
      {u"C:\\Users\\u\\Start Menu\\メモ帳.lnk", true, u"メモ帳"},
      {u"C:\\Users\\u\\Desktop\\Tool.LNK", true, u"Tool"},
      {u"C:\\Tools\\edit.exe", false, u"edit.exe"},
      {u"C:\\Tools\\a.lnk.exe", false, u"a.lnk.exe"},
      {u"C:\\Tools\\.lnk", true, u".lnk"},  // only an extension: nothing else to read out
      {u"C:\\Tools\\lnk", false, u"lnk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    EXPECT_EQ(IsShortcut(c.path), c.shortcut);
    EXPECT_EQ(ProgramName(c.path), c.name);
  }
}

}  // namespace
}  // namespace quorvel
