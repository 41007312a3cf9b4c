#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "about/AboutTexts.h"
#include "core/HotKey.h"

namespace quorvel {
namespace {

// The lines a reader goes by: the headings, the fixed texts, and the facts the lines under them
// must hold. Numbered as the window shows them, two lines lower than the guide (the version
// line and an empty one go first).
TEST(AboutTexts, TheGuideHoldsItsLinesInOrder) {
  // Is: the whole line; Begins, Holds, Lacks: a part; Indent: the run of spaces it opens with.
  enum Kind { Is, Begins, Holds, Lacks, Indent };
  // The guide names the show key the program registers when the settings do not say.
  const std::u16string showKey = FormatHotKey(kDefaultShowKey) + u":";
  const struct {
    int line;
    Kind kind;
    std::u16string_view text;
  } lines[] = {
      {2, Is, u"・ソフトの概要"},
      {3, Holds, u"ランチャー"},
      {4, Is, u""},
      {5, Is, u"・作者への連絡先(下記アドレスのXYZをアットマークに変えてメールしてください)"},
      {6, Holds, u"XYZ"},
      {6, Lacks, u"@"},
      {7, Is, u""},
      {8, Is, u"・取り扱い種別"},
      {9, Is, u"フリーソフト"},
      {10, Is, u""},
      {11, Is, u"・動作環境"},
      {12, Holds, u"Windows 11"},
      {13, Is, u""},
      {14, Is, u"・インストール・アンインストール方法"},
      {15, Holds, u"Quorvel.exe"},
      {17, Is, u""},
      {18, Is, kRightsNotice},
      {19, Is, u"//////////////////////////////////////////////////////////////////////////////"},
      {20, Is, u"【起動】"},
      {21, Indent, u" "},
      {21, Holds, u"通知領域"},
      {22, Indent, u" "},
      {22, Holds, u"デスクトップ"},
      {23, Indent, u" "},
      {23, Holds, u"左クリック"},
      {24, Indent, u" "},
      {24, Holds, u"右クリック"},
      {25, Is, u""},
      {26, Is, u"【アプリの登録方法】"},
      {27, Begins, u"1."},
      {27, Holds, u"(アプリ1～アプリ5)"},
      {28, Begins, u"\u3000"},
      {28, Holds, u"10"},
      {28, Holds, u"50"},
      {28, Holds, u"いっぱいのタブ"},
      {29, Begins, u"2."},
      {30, Begins, u"\u3000"},
      {30, Holds, u"(.exe)"},
      {30, Holds, u"ショートカット(.lnk)"},
      {31, Begins, u"\u3000"},
      {31, Holds, u"ドラッグ"},
      {31, Holds, u"ショートカット"},
      {31, Holds, u"複数"},
      {32, Is, u""},
      {33, Is, u"【主機能】"},
      {35, Is, u""},
      {36, Is, u"【登録したアイコンについて】"},
      {37, Begins, u"クリック:"},
      {37, Holds, u"1回だけ"},
      {38, Begins, u"右クリック:"},
      {39, Begins, u"中ボタンクリック:"},
      {39, Holds, u"リンク先のフォルダ"},
      {40, Is, u""},
      {41, Is, u"【タブについて】"},
      {45, Is, u""},
      {46, Is, u"【ポップアップメニューについて】"},
      {47, Is, u"ファイルを開いてアクティブタブに追加"},
      {48, Is, u"アクティブタブにヒント文字を設定"},
      {49, Is, u"隠す(表示はタスクトレイアイコンをクリック)"},
      {50, Is, u"About表示"},
      {51, Is, u"Quorvelの終了"},
      {52, Is, u""},
      {53, Is, u"【諸データの記憶】"},
      {54, Holds, u"Quorvel.ini"},
      {55, Holds, u"(1～50)(※name10,name21,name32,name43,name54はダミーです)"},
      {56, Holds, u"(1～5)"},
      {58, Is, u""},
      {59, Is, u"【仕様】"},
      {61, Holds, u"(アプリ1～アプリ5)"},
      {60, Holds, u"Ctrl+"},
      {63, Is, u""},
      {64, Is, u"【キーボードで使う】"},
      {65, Begins, showKey},
      {67, Holds, u"[key]"},
      {67, Holds, u"show="},
      {68, Holds, u"ヒント"},
      {69, Holds, u"Enter"},
      {70, Holds, u"Shift+F10"},
      {71, Holds, u"Delete"},
      {72, Begins, u"Ctrl+←、Ctrl+→:"},
      {74, Holds, u"ハイコントラスト"},
      {75, Is, u""},
      {76, Is, u"【変更履歴】"},
      {77, Begins, u"V1.0 2026/04/05 "},
      {78, Begins, u"V1.1 2026/04/09 "},
      {79, Begins, u"V1.2 2026/05/01 "},
      {80, Indent, u"  "},
      {81, Is, u""},
  };
  const std::vector<std::u16string> guide = GuideLines();
  ASSERT_EQ(guide.size(), 80u);
  for (const auto& l : lines) {
    const std::u16string& shown = guide.at(l.line - 2);
    SCOPED_TRACE(testing::Message() << "line " << l.line);
    switch (l.kind) {
      case Is:
        EXPECT_EQ(shown, l.text);
        break;
      case Begins:
        EXPECT_EQ(shown.substr(0, l.text.size()), l.text);
        break;
      case Holds:
        EXPECT_NE(shown.find(l.text), std::u16string::npos)
            << "not in " << testing::PrintToString(shown);
        break;
      case Lacks:
        EXPECT_EQ(shown.find(l.text), std::u16string::npos)
            << "in " << testing::PrintToString(shown);
        break;
      case Indent:
        EXPECT_EQ(shown.substr(0, shown.find_first_not_of(u' ')), l.text);
        break;
    }
  }
  EXPECT_EQ(kVersionText, u"Quorvel V1.2");
}

// Ranges take the full-width tilde, parentheses and colons are ASCII, and ideographic spaces
// open only the registration steps' continuation lines.
TEST(AboutTexts, OnlyTheGuidesOwnPunctuation) {
  const std::vector<std::u16string> guide = GuideLines();
  for (std::size_t i = 0; i < guide.size(); ++i) {
    const std::u16string& line = guide[i];
    SCOPED_TRACE(testing::Message() << "line " << i + 2);
    for (char16_t wrong : {u'~', u'\u301C', u'\uFF08', u'\uFF09', u'\uFF1A'})
      EXPECT_EQ(line.find(wrong), std::u16string::npos) << "U+" << std::hex << int(wrong);
    const bool continuation = i + 2 == 28 || i + 2 == 30 || i + 2 == 31;
    EXPECT_EQ(line.find(u'\u3000'), continuation ? 0 : std::u16string::npos);
  }
}

}  // namespace
}  // namespace quorvel
