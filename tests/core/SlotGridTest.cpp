#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Decimal.h"
#include "core/SlotGrid.h"
#include "tests/support/Fakes.h"

namespace quorvel {
namespace {

using test::FakeDialogs;
using test::FakeIconPort;
using test::IconOutcome;
using Paths = std::vector<std::u16string>;

std::u16string Exe(int n) {
  return u"C:\\Tools\\app" + Decimal(n) + u".exe";
}

Paths Exes(std::initializer_list<int> numbers) {
  Paths paths;
  for (int n : numbers)
    paths.push_back(Exe(n));
  return paths;
}

class SlotGridTest : public ::testing::Test {
 protected:
  FakeIconPort icons;
  FakeDialogs dialogs;
  SlotGrid grid{icons, dialogs};

  void Fill(int tab, int count) {
    for (int i = 0; i < count; ++i)
      grid.AddFileToTab(tab, Exe(i));
  }

  // The paths of the tab's filled range, in slot order.
  Paths Row(int tab) const {
    Paths paths;
    for (int s = 0; s <= grid.LastSlot[tab]; ++s)
      paths.push_back(grid.SlotImages[tab][s].SlotPath);
    return paths;
  }

  // What every operation must leave true, on every tab.
  void ExpectInvariants() const {
    for (int t = 0; t < kTabCount; ++t) {
      ASSERT_GE(grid.LastSlot[t], -1);
      ASSERT_LE(grid.LastSlot[t], 9);
      for (int s = 0; s < kSlotsPerTab; ++s) {
        SCOPED_TRACE(testing::Message() << "tab " << t << " slot " << s);
        const Slot& slot = grid.SlotImages[t][s];
        EXPECT_EQ(slot.Filled(), s <= grid.LastSlot[t]) << "filled exactly up to LastSlot";
        EXPECT_EQ(FakeIconPort::PathOf(slot.Picture),
                  slot.Placeholder ? FakeIconPort::kPlaceholder : slot.SlotPath)
            << "picture and path come from the same file";
        EXPECT_EQ(slot.Tag, s);
      }
    }
    EXPECT_EQ(icons.LiveIcons(), 0) << "an icon outlived its operation";
  }
};

TEST_F(SlotGridTest, NewGridHasFiveNamedTabsAllEmpty) {
  const char16_t* digits[] = {u"1", u"2", u"3", u"4", u"5"};
  for (int t = 0; t < kTabCount; ++t) {
    EXPECT_EQ(grid.TabItems[t].Text, std::u16string(u"アプリ ") + digits[t]);
    EXPECT_EQ(grid.TabItems[t].Hint, std::u16string(u"ヒント ") + digits[t]);
    EXPECT_EQ(grid.TabItems[t].Tag, t);
    EXPECT_EQ(grid.LastSlot[t], -1);
  }
  EXPECT_EQ(grid.CurrentTab, 0);
  ExpectInvariants();
}

TEST_F(SlotGridTest, TenFilesFillTheTabAndTheEleventhIsDroppedSilently) {
  Fill(1, 10);
  EXPECT_EQ(Row(1), Exes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const std::size_t extractionsBefore = icons.sizesAsked.size();

  grid.AddFileToTab(1, u"C:\\extra.exe");

  EXPECT_EQ(grid.LastSlot[1], 9);
  EXPECT_EQ(Row(1), Exes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(icons.sizesAsked.size(), extractionsBefore)
      << "a full tab does not even look at the file";
  EXPECT_TRUE(dialogs.notified.empty());
  ExpectInvariants();
}

// One drop of several files: each is registered in its order while the tab has room, and one
// message names every file that found no room or had no icon.
TEST_F(SlotGridTest, SeveralFilesOfOneDropFillTheRoomThereIsAndOneMessageNamesTheRest) {
  const std::u16string text = u"C:\\notes.txt";
  icons.outcomes[text] = IconOutcome::NoIcon;
  struct Case {
    const char* name;
    int filled;
    Paths dropped, added;
    std::u16string message;  // "" for none
  };
  const std::u16string noRoom =
      u"以上のファイルは、タブ「アプリ 1」に空きがないため登録しませんでした。\r\n"
      u"1 つのタブに登録できるのは 10 個までです。アイコンを取り外してから追加してください。";
  const std::u16string noIcon =
      u"以上のファイルからはアイコンが取り出せなかったため、登録しませんでした。";
  const Case cases[] = {
      {"all fit", 0, Exes({20, 21, 22}), Exes({20, 21, 22}), u""},
      {"room for two",
       8,
       {Exe(20), text, Exe(21), Exe(22), Exe(23)},
       Exes({20, 21}),
       text + u"\r\n" + noIcon + u"\r\n" + Exe(22) + u"\r\n" + Exe(23) + u"\r\n" + noRoom},
      {"a full tab", 10, Exes({20, 21}), {}, Exe(20) + u"\r\n" + Exe(21) + u"\r\n" + noRoom},
      {"one file without an icon",
       3,
       {text},
       {},
       u"C:\\notes.txt\r\nのファイルからアイコンが取り出せませんでした。\r\n"
       u"よって、このファイルアイコンを登録から外します。"},
      {"no icon, then room", 3, {text, Exe(20)}, Exes({20}), text + u"\r\n" + noIcon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlotGrid g{icons, dialogs};
    dialogs.notified.clear();
    for (int i = 0; i < c.filled; ++i)
      g.AddFileToTab(0, Exe(i));
    g.AddFilesToTab(0, c.dropped);
    Paths row;
    for (int s = c.filled; s <= g.LastSlot[0]; ++s)
      row.push_back(g.SlotImages[0][s].SlotPath);
    EXPECT_EQ(row, c.added);
    EXPECT_EQ(g.LastSlot[0], c.filled + static_cast<int>(c.added.size()) - 1);
    EXPECT_EQ(dialogs.notified, c.message.empty() ? Paths{} : Paths{c.message});
    EXPECT_EQ(g.HasRoom(0), g.LastSlot[0] < 9);
  }
}

TEST_F(SlotGridTest, RegistrationSetsPictureAndPathTogether) {
  const Paths paths = {
      u"C:\\Tools\\edit.exe", u"C:\\Icons\\app.ico", u"D:\\ツール\\\U0001F600 アプリ.exe",
      u"C:\\odd\xDC00name.exe",  // a lone surrogate is a legal file name
  };
  grid.SetIconSize(48);
  for (const auto& path : paths)
    grid.AddFileToTab(3, path);
  EXPECT_EQ(Row(3), paths);
  EXPECT_EQ(icons.sizesAsked, std::vector<int>(paths.size(), 48))
      << "icons are taken at the slot's physical size";
  EXPECT_TRUE(dialogs.notified.empty());
  ExpectInvariants();
}

TEST_F(SlotGridTest, OnePathMayFillSeveralSlots) {
  for (int tab : {0, 0, 4})
    grid.AddFileToTab(tab, Exe(7));
  EXPECT_EQ(Row(0), Exes({7, 7}));
  EXPECT_EQ(Row(4), Exes({7}));
  ExpectInvariants();
}

TEST_F(SlotGridTest, OutOfRangeArgumentsChangeNothing) {
  for (int tab : {-1, kTabCount, 1000})
    grid.AddFileToTab(tab, Exe(1));
  EXPECT_FALSE(grid.LoadSlotIcon(0, 10, Exe(1))) << "slot 10 is never filled";
  EXPECT_FALSE(grid.LoadSlotIcon(0, -1, Exe(1)));
  EXPECT_FALSE(grid.LoadSlotIcon(kTabCount, 0, Exe(1)));
  grid.CurrentTab = kTabCount;
  grid.RemoveSlot(0);
  grid.CurrentTab = 0;
  EXPECT_TRUE(icons.sizesAsked.empty());
  EXPECT_TRUE(dialogs.notified.empty());
  ExpectInvariants();
}

// A program on a drive or share that is not there at all (a stick that is out, a network drive
// not yet connected) is kept quietly with a placeholder, and takes its own picture once the
// drive has come. A file missing from a drive that is there is reported and dropped as ever.
TEST_F(SlotGridTest, AProgramOnADriveThatIsAwayIsKeptUntilItsPictureCanBeTaken) {
  icons.absentVolumes = {u"E:\\", u"\\\\server\\share\\"};
  const std::u16string stick = u"E:\\Tools\\tool.exe", share = u"\\\\server\\share\\app.exe";
  const std::u16string gone = u"C:\\Tools\\gone.exe";
  icons.outcomes[gone] = IconOutcome::NoIcon;
  grid.SetIconSize(48);
  for (const auto& path : {Exe(1), stick, gone, share})
    grid.AddFileToTab(0, path);

  ASSERT_EQ(dialogs.notified, std::vector<std::u16string>{NoIconMessage(gone)});
  EXPECT_EQ(Row(0), (Paths{Exe(1), stick, share}));
  EXPECT_TRUE(grid.SlotImages[0][1].Placeholder);
  EXPECT_TRUE(grid.SlotImages[0][2].Placeholder);
  EXPECT_EQ(FakeIconPort::SizeOf(grid.SlotImages[0][1].Picture), 48);
  EXPECT_EQ(icons.sizesAsked.size(), 2u) << "no icon is asked of a drive that is away";
  ExpectInvariants();

  // A new DPI: the placeholders are drawn again at the new size.
  grid.SetIconSize(64);
  grid.RetakePictures();
  EXPECT_EQ(FakeIconPort::SizeOf(grid.SlotImages[0][2].Picture), 64);
  EXPECT_FALSE(grid.RetakePlaceholders()) << "nothing has come yet";

  icons.absentVolumes.erase(u"E:\\");  // the stick is put in
  EXPECT_TRUE(grid.RetakePlaceholders());
  EXPECT_FALSE(grid.SlotImages[0][1].Placeholder);
  EXPECT_EQ(FakeIconPort::PathOf(grid.SlotImages[0][1].Picture), stick);
  EXPECT_TRUE(grid.SlotImages[0][2].Placeholder) << "the share is still away";

  grid.CurrentTab = 0;
  grid.RemoveSlot(0);
  EXPECT_TRUE(grid.SlotImages[0][1].Placeholder) << "a placeholder moves left with its slot";
  EXPECT_EQ(Row(0), (Paths{stick, share}));
  EXPECT_TRUE(dialogs.notified.size() == 1);
  ExpectInvariants();
}

// A program that is there but cannot be read at this moment (being updated at logon, held by
// another program without sharing, a cloud file not fetched) is kept as a drive that is away is;
// only a file that is surely gone, or surely holds no icon, is reported and dropped.
TEST_F(SlotGridTest, AProgramThatCannotBeReadNowIsKeptUntilItCanBe) {
  const std::u16string held = u"C:\\Tools\\held.exe", denied = u"C:\\Tools\\denied.exe";
  const std::u16string gone = u"C:\\Tools\\gone.exe", text = u"C:\\Tools\\readme.txt";
  icons.reach = {{held, FileReach::NotNow}, {denied, FileReach::NotNow}, {gone, FileReach::Gone}};
  icons.outcomes[text] = IconOutcome::NoIcon;
  for (const auto& path : {held, gone, Exe(1), text, denied})
    grid.AddFileToTab(0, path);

  EXPECT_EQ(dialogs.notified, (Paths{NoIconMessage(gone), NoIconMessage(text)}));
  EXPECT_EQ(Row(0), (Paths{held, Exe(1), denied}));
  EXPECT_TRUE(grid.SlotImages[0][0].Placeholder);
  EXPECT_TRUE(grid.SlotImages[0][2].Placeholder);
  EXPECT_EQ(icons.reachAsked, (Paths{held, gone, text, denied})) << "asked only after a failure";
  ExpectInvariants();

  EXPECT_FALSE(grid.RetakePlaceholders()) << "still held";
  icons.reach.erase(held);  // the other program let it go
  EXPECT_TRUE(grid.RetakePlaceholders());
  EXPECT_FALSE(grid.SlotImages[0][0].Placeholder);
  EXPECT_EQ(FakeIconPort::PathOf(grid.SlotImages[0][0].Picture), held);
  EXPECT_TRUE(grid.SlotImages[0][2].Placeholder);
  EXPECT_EQ(dialogs.notified.size(), 2u) << "a retake never asks";
  ExpectInvariants();
}

// Every way of failing to take an icon is reported and undone alike, on an empty tab and on one
// holding three registrations.
class IconFailureTest : public SlotGridTest,
                        public ::testing::WithParamInterface<std::tuple<IconOutcome, int>> {};

TEST_P(IconFailureTest, IsReportedAndGivesTheSlotBack) {
  const auto [outcome, filled] = GetParam();
  constexpr int kTab = 2;
  Fill(kTab, filled);
  const Paths before = Row(kTab);
  const std::u16string bad = u"C:\\docs\\読んでね.txt";
  icons.outcomes[bad] = outcome;
  int lastSlotWhileShown = -99, liveIconsWhileShown = -99;
  dialogs.duringDialog = [&] {
    lastSlotWhileShown = grid.LastSlot[kTab];
    liveIconsWhileShown = icons.LiveIcons();
  };

  grid.AddFileToTab(kTab, bad);

  ASSERT_EQ(dialogs.notified.size(), 1u);
  EXPECT_EQ(dialogs.notified[0], bad +
                                     u"\r\nのファイルからアイコンが取り出せませんでした。\r\n"
                                     u"よって、このファイルアイコンを登録から外します。");
  EXPECT_EQ(dialogs.notified[0], NoIconMessage(bad));
  EXPECT_EQ(lastSlotWhileShown, filled) << "the attempt holds its slot while the message is open";
  EXPECT_EQ(liveIconsWhileShown, 0) << "the icon is released before the message";
  EXPECT_EQ(grid.LastSlot[kTab], filled - 1);
  EXPECT_EQ(Row(kTab), before);
  ExpectInvariants();

  dialogs.duringDialog = nullptr;
  grid.AddFileToTab(kTab, Exe(8));
  EXPECT_EQ(grid.SlotImages[kTab][filled].SlotPath, Exe(8)) << "the next file takes that slot";
  ExpectInvariants();
}

std::string FailureName(const ::testing::TestParamInfo<std::tuple<IconOutcome, int>>& info) {
  const auto [outcome, filled] = info.param;
  const char* name = outcome == IconOutcome::NoIcon         ? "NoIcon"
                     : outcome == IconOutcome::ToBytesFails ? "ToIcoBytesFails"
                                                            : "DecodeIcoFails";
  return std::string(name) + "_After" + std::to_string(filled);
}

INSTANTIATE_TEST_SUITE_P(AllFailures, IconFailureTest,
                         ::testing::Combine(::testing::Values(IconOutcome::NoIcon,
                                                              IconOutcome::ToBytesFails,
                                                              IconOutcome::DecodeFails),
                                            ::testing::Values(0, 3)),
                         FailureName);

struct RemoveCase {
  const char* name;
  int filled;
  int remove;
  std::vector<int> left;  // the registrations left on the tab, by their number
};

void PrintTo(const RemoveCase& c, std::ostream* os) {
  *os << c.name;
}

class RemoveSlotTest : public SlotGridTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveSlotTest, LaterSlotsMoveLeftOnTheCurrentTabOnly) {
  const RemoveCase& c = GetParam();
  constexpr int kTab = 2;
  grid.CurrentTab = kTab;
  Fill(kTab, c.filled);
  Fill(1, 4);

  grid.RemoveSlot(c.remove);

  Paths left;
  for (int n : c.left)
    left.push_back(Exe(n));
  EXPECT_EQ(Row(kTab), left);
  EXPECT_EQ(Row(1), Exes({0, 1, 2, 3})) << "other tabs are never touched";
  ExpectInvariants();

  if (left.size() < kMaxFilled) {
    grid.AddFileToTab(kTab, u"C:\\next.exe");
    EXPECT_EQ(grid.SlotImages[kTab][left.size()].SlotPath, u"C:\\next.exe")
        << "the next registration goes right after the last filled slot";
    ExpectInvariants();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveSlotTest,
    ::testing::Values(RemoveCase{"FirstOfFull", 10, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      RemoveCase{"LastOfFull", 10, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                      RemoveCase{"Middle", 4, 1, {0, 2, 3}},
                      RemoveCase{"LastFilled", 4, 3, {0, 1, 2}}, RemoveCase{"OnlyOne", 1, 0, {}},
                      RemoveCase{"BeyondLastFilled", 3, 3, {0, 1, 2}},
                      RemoveCase{"Negative", 3, -1, {0, 1, 2}},
                      RemoveCase{"SentinelOfFull", 10, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      RemoveCase{"OnEmptyTab", 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// A move keeps the order rule (filled from 0, no gaps), keeps each picture with its path, and
// touches only its own tab; a move that names an empty slot or leaves the tab changes nothing.
TEST_F(SlotGridTest, MoveSlotReordersTheFilledSlotsOfItsTabOnly) {
  struct Case {
    int filled, from, to;
    bool moved;
    std::vector<int> row;
  };
  const Case cases[] = {
      {4, 1, 2, true, {0, 2, 1, 3}},
      {4, 2, 1, true, {0, 2, 1, 3}},
      {4, 0, 3, true, {1, 2, 3, 0}},
      {4, 3, 0, true, {3, 0, 1, 2}},
      {10, 9, 8, true, {0, 1, 2, 3, 4, 5, 6, 7, 9, 8}},
      {4, 3, 4, false, {0, 1, 2, 3}},  // past the last filled slot
      {4, 0, -1, false, {0, 1, 2, 3}},
      {4, 2, 2, false, {0, 1, 2, 3}},
      {10, 9, 10, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // never into the sentinel
      {0, 0, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.filled << " filled, " << c.from << " to " << c.to);
    SlotGrid fresh{icons, dialogs};  // each case on an empty grid
    std::swap(grid.SlotImages, fresh.SlotImages);
    std::swap(grid.LastSlot, fresh.LastSlot);
    Fill(3, c.filled);
    Fill(1, 2);
    EXPECT_EQ(grid.MoveSlot(3, c.from, c.to), c.moved);
    Paths row;
    for (int n : c.row)
      row.push_back(Exe(n));
    EXPECT_EQ(Row(3), row);
    EXPECT_EQ(Row(1), Exes({0, 1}));
    ExpectInvariants();
  }
  EXPECT_FALSE(grid.MoveSlot(5, 0, 1));
  EXPECT_FALSE(grid.MoveSlot(-1, 0, 1));
}

}  // namespace
}  // namespace quorvel
