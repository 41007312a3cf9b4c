#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/HotKey.h"

namespace quorvel {
namespace {

TEST(HotKey, TextReadsAsTheKeyItNames) {
  struct Case {
    const char16_t* text;
    std::optional<HotKey> key;
  };
  const Case cases[] = {
      {u"Win+Alt+Q", HotKey{kModWin | kModAlt, 'Q'}},
      {u" win + alt + q ", HotKey{kModWin | kModAlt, 'Q'}},
      {u"Control+Shift+F9", HotKey{kModCtrl | kModShift, 0x78}},
      {u"Ctrl+F24", HotKey{kModCtrl, 0x87}},
      {u"Alt+F1", HotKey{kModAlt, 0x70}},
      {u"Shift+Win+7", HotKey{kModWin | kModShift, '7'}},
      {u"Ctrl+Alt+PageDown", HotKey{kModCtrl | kModAlt, 0x22}},
      {u"Win+Space", HotKey{kModWin, 0x20}},
      {u"Win+pause", HotKey{kModWin, 0x13}},
      {u"", std::nullopt},
      {u"Q", std::nullopt},  // a key alone would be taken from every program
      {u"F5", std::nullopt},
      {u"Win+", std::nullopt},
      {u"Win+Alt", std::nullopt},
      {u"Win+Win+Q", std::nullopt},
      {u"Win+Alt+QQ", std::nullopt},
      {u"Win+F25", std::nullopt},
      {u"Win+F0", std::nullopt},
      {u"Win+F05", std::nullopt},
      {u"Hyper+Q", std::nullopt},
      {u"Win+Ｑ", std::nullopt},  // a full-width letter
      {u"Win+Alt+Q+Shift", std::nullopt},
      {u"+", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)).c_str());
    EXPECT_EQ(ParseHotKey(c.text), c.key);
    if (c.key) {
      EXPECT_EQ(ParseHotKey(FormatHotKey(*c.key)), c.key) << "its own text reads back";
    }
  }
  EXPECT_EQ(FormatHotKey(kDefaultShowKey), u"Win+Alt+Q");
  EXPECT_EQ(FormatHotKey({kModShift | kModCtrl | kModAlt | kModWin, 0x21}),
            u"Win+Ctrl+Alt+Shift+PageUp");
}

// Not in the file: the default. Empty: no key. Text it cannot read: no key (the file keeps it).
TEST(HotKey, TheSettingTurnsTheKeyOnOrOff) {
  EXPECT_EQ(ShowKeyFrom(std::nullopt), kDefaultShowKey);
  EXPECT_EQ(ShowKeyFrom(u""), std::nullopt);
  EXPECT_EQ(ShowKeyFrom(u"Strg+Q"), std::nullopt);
  EXPECT_EQ(ShowKeyFrom(u"Ctrl+Shift+F12"), (HotKey{kModCtrl | kModShift, 0x7B}));
  EXPECT_EQ(kDefaultShowKey.modifiers & (kModCtrl | kModAlt), kModAlt) << "no AltGr";
}

}  // namespace
}  // namespace quorvel
