#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/PopupCommands.h"
#include "tests/support/Fakes.h"

namespace quorvel {
namespace {

class PopupCommandsTest : public ::testing::Test {
 protected:
  test::FakeIconPort icons;
  test::FakeDialogs dialogs;
  SlotGrid grid{icons, dialogs};
  test::FakeCommandDialogs commands;
};

TEST_F(PopupCommandsTest, CaptionsNameTheCurrentTab) {
  grid.CurrentTab = 4;
  const MenuCaptions c = CaptionsFor(grid);
  const MenuCaptions expected = {u"ファイルを開いてタブ「アプリ 5」に追加",
                                 u"タブ「アプリ 5」にヒントを設定",
                                 u"隠す(表示はタスクトレイアイコンをクリック)",
                                 u"About",
                                 u"--------------------",
                                 u"Quorvelの終了"};
  EXPECT_EQ(c, expected);
}

// Each item's command reaches its own handler by name; the dashed item reaches none.
TEST_F(PopupCommandsTest, EachCommandRunsItsOwnHandler) {
  struct Recorder final : MenuHandlers {
    std::string ran;
    void pmOpenClick() override { ran += "open "; }
    void pmHintClick() override { ran += "hint "; }
    void pmMiniClick() override { ran += "mini "; }
    void pmAboutClick() override { ran += "about "; }
    void pmSyuryoClick() override { ran += "exit "; }
  } handlers;
  for (const MenuItemSpec& item : kMenuItems) {
    EXPECT_EQ(&MenuItem(item.command), &item) << "the table is in the menu's order";
    RunMenuCommand(item.command, handlers);
  }
  EXPECT_EQ(handlers.ran, "open hint mini about exit ");
  const int glyphs[] = {0, 1, 4, 2, -1, 3};
  for (int i = 0; i < kMenuCommandCount; ++i)
    EXPECT_EQ(kMenuItems[static_cast<std::size_t>(i)].imageIndex, glyphs[i]);
}

TEST_F(PopupCommandsTest, OpenRegistersIntoTheTabCurrentWhenTheDialogCloses) {
  commands.chosen = u"C:\\Tools\\edit.exe";
  commands.whileOpen = [&] { grid.CurrentTab = 2; };
  AddChosenExecutable(grid, commands);
  EXPECT_EQ(grid.SlotImages[2][0].SlotPath, u"C:\\Tools\\edit.exe");
  commands.chosen.reset();
  AddChosenExecutable(grid, commands);
  EXPECT_EQ(grid.LastSlot[2], 0) << "a cancelled dialog changes nothing";
}

// A full tab says so instead of opening a dialog whose choice it would ignore.
TEST_F(PopupCommandsTest, OpenOnAFullTabSaysItIsFullWithoutTheDialog) {
  grid.CurrentTab = 2;
  int opened = 0;
  commands.whileOpen = [&] { ++opened; };
  for (int i = 0; i < 12; ++i) {
    commands.chosen = u"C:\\x.exe";
    AddChosenExecutable(grid, commands);
  }
  EXPECT_EQ(grid.LastSlot[2], 9);
  EXPECT_EQ(opened, 10);
  EXPECT_EQ(
      dialogs.notified,
      std::vector<std::u16string>(
          2,
          u"タブ「アプリ 3」はいっぱいです。\r\n"
          u"1 つのタブに登録できるのは 10 個までです。アイコンを取り外してから追加してください。"));
}

TEST_F(PopupCommandsTest, HintQueryOkEmptyAndCancel) {
  grid.CurrentTab = 1;
  grid.TabItems[1].Hint = u"old";
  const std::pair<std::optional<std::u16string>, std::u16string> cases[] = {
      {u"仕事用", u"仕事用"}, {u"", u""}, {std::nullopt, u""}};
  for (const auto& [typed, expected] : cases) {
    const std::u16string before = grid.TabItems[1].Hint;
    commands.typed = typed;
    EditTabHint(grid, commands);
    EXPECT_EQ(commands.caption, u"Quorvel");
    EXPECT_EQ(commands.prompt, u"タブ「アプリ 2」にヒントを設定");
    EXPECT_EQ(commands.startValue, before);
    EXPECT_EQ(grid.TabItems[1].Hint, expected);
  }
  EXPECT_EQ(grid.TabItems[0].Hint, u"ヒント 1");
}

}  // namespace
}  // namespace quorvel
