#include <gtest/gtest.h>

#include <string>

#include "core/Decimal.h"
#include "core/SettingsLeftovers.h"
#include "core/TextEncoding.h"
#include "tests/support/Fakes.h"

namespace quorvel {
namespace {

TEST(SettingsLeftovers, OnlyTheSettingsFilesOwnTemporaryFilesAreNamed) {
  EXPECT_EQ(LeftoverName(u"Quorvel.ini", 4242, 3), u"Quorvel.ini.4242.3.tmp");
  const struct {
    const char16_t* name;
    std::optional<std::uint32_t> pid;
  } cases[] = {
      {u"Quorvel.ini.4242.3.tmp", 4242},
      {u"QUORVEL.INI.17.0.TMP", 17},
      {u"Quorvel.ini.4294967295.999.tmp", 4294967295u},
      {u"Quorvel.ini.4294967296.0.tmp", std::nullopt},  // no such process id
      {u"Quorvel.ini.12.tmp", std::nullopt},
      {u"Quorvel.ini.12..tmp", std::nullopt},
      {u"Quorvel.ini.x.1.tmp", std::nullopt},
      {u"Quorvel.ini.1.2.tmp.bak", std::nullopt},
      {u"Quorvel.ini", std::nullopt},
      {u"Other.ini.1.2.tmp", std::nullopt},
      {u"Quorvel.ini.pictures.1.2.tmp", std::nullopt},  // another file's, kept beside it
      {u"Quorvel.ini2.1.2.tmp", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LeftoverProcess(u"Quorvel.ini", c.name), c.pid)
        << testing::PrintToString(std::u16string(c.name));
}

TEST(SettingsLeftovers, AWholeSaveIsToldFromOneCutShort) {
  test::FakeAnsi ansi;
  std::u16string whole = u"[form]\r\ntop=1\r\nleft=2\r\n[file]\r\n";
  for (int k = 0; k < 55; ++k)
    whole += u"name" + Decimal(k) + (k == 0 ? u"=C:\\a.exe\r\n" : u"=\r\n");
  whole += u"[tab]\r\nname0=a\r\nname1=b\r\nname2=c\r\nname3=d\r\nname4=e\r\n[mine]\r\nx=1\r\n";
  const Bytes bytes = EncodeUtf16LeWithBom(whole);
  EXPECT_TRUE(IsWholeSave(bytes, ansi));
  const std::size_t tabStart = 2 + 2 * whole.find(u"[tab]");
  const std::size_t lastHint = 2 + 2 * whole.find(u"name4=e");
  for (const std::size_t cut : {std::size_t{0}, std::size_t{2}, tabStart, lastHint + 8,
                                bytes.size() - 2, bytes.size() - 1}) {
    EXPECT_FALSE(IsWholeSave(std::span(bytes).first(cut), ansi)) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace quorvel
