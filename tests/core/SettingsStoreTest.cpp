// The settings file across a run: nothing written before the load is whole, changes written
// when they happen, a file that could not be read never written over, and what a close asks.
#include <gtest/gtest.h>

#include "core/SettingsStore.h"
#include "core/TextEncoding.h"
#include "tests/support/Fakes.h"

namespace quorvel {
namespace {

using test::FakeAnsi;
using test::FakeDialogs;
using test::FakeFiles;
using test::FakeIconPort;

const std::u16string kIni = u"C:\\Apps\\Quorvel.ini";
const Rect kScreen{0, 0, 1920, 1040};

class SettingsStoreTest : public ::testing::Test {
 protected:
  FakeIconPort icons;
  FakeDialogs dialogs;
  FakeFiles files;
  FakeAnsi ansi;
  SlotGrid grid{icons, dialogs};
  FormBounds form{0, 0, 321, 61};
  SettingsStore store{kIni, files, ansi};

  void Put(const std::u16string& text) { files.files[kIni] = EncodeUtf16LeWithBom(text); }
  std::u16string Stored() { return DecodeSettingsText(files.files.at(kIni), ansi); }
  void Load() {
    const Rect areas[] = {kScreen};
    store.Load(grid, form, areas);
  }
};

TEST_F(SettingsStoreTest, NothingIsWrittenBeforeTheLoad) {
  grid.AddFileToTab(0, u"C:\\Tools\\early.exe");
  EXPECT_TRUE(store.SaveChanges(grid, form));
  EXPECT_FALSE(store.SaveForClose(grid, form).has_value());
  EXPECT_EQ(files.writes, 0);
}

TEST_F(SettingsStoreTest, OnlyChangesAreWrittenAndEachOnce) {
  Put(u"[form]\r\ntop=100\r\nleft=200\r\n[file]\r\nname0=C:\\a.exe\r\n");
  Load();
  EXPECT_TRUE(store.SaveChanges(grid, form));
  EXPECT_EQ(files.writes, 0) << "the file holds what was loaded";

  grid.AddFileToTab(1, u"C:\\b.exe");
  EXPECT_TRUE(store.SaveChanges(grid, form));
  EXPECT_EQ(files.writes, 1);
  EXPECT_NE(Stored().find(u"name11=C:\\b.exe\r\n"), std::u16string::npos);
  EXPECT_TRUE(store.SaveChanges(grid, form));
  EXPECT_EQ(files.writes, 1) << "nothing new";

  form.Left = 300;  // a move is a change
  grid.TabItems[2].Hint = u"仕事";
  EXPECT_TRUE(store.SaveChanges(grid, form));
  EXPECT_EQ(files.writes, 2);
  EXPECT_NE(Stored().find(u"left=300\r\n"), std::u16string::npos);
  EXPECT_NE(Stored().find(u"name2=仕事\r\n"), std::u16string::npos);
}

TEST_F(SettingsStoreTest, LinesAddedByHandBetweenTwoSavesSurvive) {
  Load();
  grid.AddFileToTab(0, u"C:\\a.exe");
  ASSERT_TRUE(store.SaveChanges(grid, form));
  Put(Stored() + u"[mine]\r\nnote=手で書いた\r\n");
  grid.AddFileToTab(0, u"C:\\b.exe");
  ASSERT_TRUE(store.SaveChanges(grid, form));
  const std::u16string text = Stored();
  EXPECT_NE(text.find(u"[mine]\r\nnote=手で書いた\r\n"), std::u16string::npos);
  EXPECT_NE(text.find(u"name1=C:\\b.exe\r\n"), std::u16string::npos);
}

TEST_F(SettingsStoreTest, AFailedQuietSaveIsTriedAgainWithTheNext) {
  Load();
  grid.AddFileToTab(0, u"C:\\a.exe");
  files.failWrites = true;
  EXPECT_FALSE(store.SaveChanges(grid, form));
  files.failWrites = false;
  EXPECT_TRUE(store.SaveChanges(grid, form));
  EXPECT_NE(Stored().find(u"name0=C:\\a.exe\r\n"), std::u16string::npos);
}

TEST_F(SettingsStoreTest, AClosesQuestionDependsOnWhatCannotBeKept) {
  const std::u16string stored = u"[file]\r\nname0=C:\\keep.exe\r\n";
  struct Case {
    const char* what;
    bool unreadable, failWrites, change;
    std::u16string question;  // empty: the program may end
  };
  const Case cases[] = {
      {"a written file", false, false, true, u""},
      {"a failed write", false, true, false,
       kIni + u" に書き込めません\r\n(no room on the disk)\r\n保存せずに終了しますか？"},
      {"an unread file, nothing changed", true, false, false, u""},
      {"an unread file with changes", true, false, true,
       kIni + u"\r\nこのファイルを読み込めなかったため、変更はこのファイルを置き換えなければ保存"
              u"できません。\r\n保存せずに終了しますか？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFiles f;
    f.files[kIni] = EncodeUtf16LeWithBom(stored);
    if (c.unreadable)
      f.unreadable.insert(kIni);
    SlotGrid g{icons, dialogs};
    FormBounds b{0, 0, 321, 61};
    SettingsStore s{kIni, f, ansi};
    const Rect areas[] = {kScreen};
    s.Load(g, b, areas);
    if (c.change)
      g.AddFileToTab(3, u"C:\\new.exe");
    f.failWrites = c.failWrites;
    EXPECT_EQ(s.SaveForClose(g, b).value_or(u""), c.question);
    EXPECT_EQ(f.writes, c.unreadable || c.failWrites ? 0 : 1) << "every close writes a read file";
    if (c.unreadable) {
      EXPECT_EQ(DecodeSettingsText(f.files.at(kIni), ansi), stored) << "never written over";
    }
  }
}

// Another program's edit of the file (a person, a sync tool, a restored backup) is read into the
// running program as at start, without a write; the program's own writes, and a file that holds
// what was last read, are not read again. A change of ours that waits wins: its save starts from
// the file, so the other program's other lines survive.
TEST_F(SettingsStoreTest, AnEditByAnotherProgramIsReadAndNeverOverwritten) {
  Put(u"[form]\r\ntop=20\r\nleft=30\r\n[file]\r\nname0=C:\\a.exe\r\n[tab]\r\nname0=mine\r\n");
  Load();
  const Rect areas[] = {kScreen};
  using Reload = SettingsStore::Reload;
  EXPECT_EQ(store.ReloadChanged(grid, form, areas), Reload::Same) << "nothing new";

  Put(u"[form]\r\ntop=200\r\nleft=300\r\n[file]\r\nname1=C:\\b.exe\r\nname2=C:\\c.exe\r\n"
      u"[tab]\r\nname0=theirs\r\n[sync]\r\nat=1\r\n");
  files.heldReads = 1;
  EXPECT_EQ(store.ReloadChanged(grid, form, areas), Reload::Later) << "held while written";
  EXPECT_EQ(store.ReloadChanged(grid, form, areas), Reload::Reloaded);
  EXPECT_EQ(grid.LastSlot[0], 1);
  EXPECT_EQ(grid.SlotImages[0][0].SlotPath, u"C:\\b.exe");
  EXPECT_EQ(grid.SlotImages[0][1].SlotPath, u"C:\\c.exe");
  EXPECT_TRUE(grid.SlotImages[0][2].SlotPath.empty());
  EXPECT_EQ(grid.TabItems[0].Hint, u"theirs");
  EXPECT_EQ(grid.TabItems[1].Hint, u"ヒント 1") << "by the start-up rules";
  EXPECT_EQ((std::pair{form.Left, form.Top}), (std::pair{300, 200}));
  EXPECT_EQ(files.writes, 0);
  EXPECT_FALSE(store.Changed(grid, form)) << "nothing to write back";
  EXPECT_TRUE(store.SaveChanges(grid, form));
  EXPECT_EQ(files.writes, 0);

  // Our own write is not another program's.
  grid.TabItems[2].Hint = u"ours";
  ASSERT_TRUE(store.SaveChanges(grid, form));
  EXPECT_EQ(store.ReloadChanged(grid, form, areas), Reload::Same);

  // Their edit while a change of ours waits: ours is written over what the file holds.
  Put(Stored() + u"[other]\r\nkept=1\r\n");
  grid.TabItems[3].Hint = u"waiting";
  EXPECT_EQ(store.ReloadChanged(grid, form, areas), Reload::Waiting);
  EXPECT_EQ(grid.TabItems[3].Hint, u"waiting");
  ASSERT_TRUE(store.SaveChanges(grid, form));
  const std::u16string text = Stored();
  for (const char16_t* line : {u"name3=waiting", u"[sync]", u"[other]", u"kept=1"})
    EXPECT_NE(text.find(line), std::u16string::npos)
        << testing::PrintToString(std::u16string(line));

  // A file taken away leaves the arrangement as it is.
  files.files.erase(kIni);
  EXPECT_EQ(store.ReloadChanged(grid, form, areas), Reload::Same);
  EXPECT_EQ(grid.TabItems[3].Hint, u"waiting");
}

// A file that comes after a start without one (a sync tool's first run, a restored backup) is
// read as an edit is.
TEST_F(SettingsStoreTest, AFileThatComesAfterAStartWithoutOneIsRead) {
  Load();
  const Rect areas[] = {kScreen};
  EXPECT_EQ(store.ReloadChanged(grid, form, areas), SettingsStore::Reload::Same);
  Put(u"[file]\r\nname0=C:\\synced.exe\r\n");
  EXPECT_EQ(store.ReloadChanged(grid, form, areas), SettingsStore::Reload::Reloaded);
  EXPECT_EQ(grid.SlotImages[0][0].SlotPath, u"C:\\synced.exe");
  EXPECT_EQ(files.writes, 0);
}

}  // namespace
}  // namespace quorvel
