#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/ShellErrorText.h"

namespace quorvel {
namespace {

// The codes a user meets: out of memory, a file or folder gone, access refused, a file that is
// no program, a type without a program to open it. The rest share one text, and so do codes
// whose low byte alone would name a listed one.
TEST(ShellErrorText, CodesThatMatterHaveTheirTextTheRestTheDefault) {
  const std::u16string other = u"何らかのエラーです。";
  const struct {
    std::uint16_t code;
    std::u16string text;
  } cases[] = {
      {0,
       u"システムメモリが足りない，実行可能ファイルが壊れていた，または再配置が無効，のいずれかで"
       u"す。"},
      {2, u"ファイルが見つかりませんでした。"},
      {3, u"パスが見つかりませんでした。"},
      {5,
       u"タスクへのダイナミックリンクを実行しようとしました。または，共有違反やネットワーク保護エ"
       u"ラーが発生しました。"},
      {11,
       u"実行可能ファイルが無効でした。Windows のアプリケーションでないか，.EXE "
       u"イメージにエラーがあったかのいずれかです。"},
      {31,
       u"指定されたファイルタイプに対する関連付けがないか，または，あるファイルタイプに対して指定"
       u"された動作を実行できません。"},
      {1, other},
      {4, other},
      {7, other},
      {30, other},
      {32, other},
      {0x102, other},
      {0xFFFF, other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShellErrorText(c.code), c.text) << "code " << c.code;
}

}  // namespace
}  // namespace quorvel
