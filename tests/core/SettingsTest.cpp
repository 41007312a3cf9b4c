#include <gtest/gtest.h>

#include <utility>

#include "core/Decimal.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/SettingsMessages.h"
#include "core/TextEncoding.h"
#include "tests/support/AwkwardValues.h"
#include "tests/support/Fakes.h"

namespace quorvel {
namespace {

using test::FakeAnsi;
using test::FakeDialogs;
using test::FakeFiles;
using test::FakeIconPort;
using test::IconOutcome;

const std::u16string kIni = u"C:\\Apps\\Quorvel.ini";
const Rect kScreen{0, 0, 1920, 1040};

class SettingsTest : public ::testing::Test {
 protected:
  FakeIconPort icons;
  FakeDialogs dialogs;
  FakeFiles files;
  FakeAnsi ansi;
  SlotGrid grid{icons, dialogs};
  FormBounds form{0, 0, 321, 61};

  void Store(const std::u16string& text) { files.files[kIni] = EncodeUtf16LeWithBom(text); }
  // The file as UTF-16LE after its byte-order mark, read here rather than by the decoder under
  // test.
  std::u16string Stored() {
    const Bytes& b = files.files.at(kIni);
    EXPECT_TRUE(b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE && b.size() % 2 == 0)
        << "UTF-16LE with its BOM";
    std::u16string text;
    for (std::size_t i = 2; i + 1 < b.size(); i += 2)
      text.push_back(static_cast<char16_t>(b[i] | b[i + 1] << 8));
    return text;
  }
  void Load() {
    const Rect areas[] = {kScreen};
    EXPECT_TRUE(LoadSettings(kIni, files, ansi, grid, form, areas));
  }
  std::u16string Save() {
    const auto error = SaveSettings(kIni, files, ansi, grid, form);
    EXPECT_FALSE(error.has_value());
    return Stored();
  }
};

TEST(SettingsPathFor, ReplacesTheFileNamesExtension) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"C:\\Apps\\Quorvel.exe", u"C:\\Apps\\Quorvel.ini"},
      {u"C:\\Apps\\Other.name.exe", u"C:\\Apps\\Other.name.ini"},
      {u"C:\\my.apps\\Quorvel", u"C:\\my.apps\\Quorvel.ini"},
      {u"D:\\ツール\\起動.EXE", u"D:\\ツール\\起動.ini"},
      {u"C:/my.apps/Quorvel.exe", u"C:/my.apps/Quorvel.ini"},
      {u"C:\\my.apps/Quorvel", u"C:\\my.apps/Quorvel.ini"},
      {u"C:/my.apps\\Quorvel", u"C:/my.apps\\Quorvel.ini"},
      {u"Quorvel.exe", u"Quorvel.ini"},
      {u"Quorvel", u"Quorvel.ini"},
  };
  for (const auto& [exe, ini] : cases)
    EXPECT_EQ(SettingsPathFor(exe), ini);
}

TEST_F(SettingsTest, FirstStartHasDefaultsAndTheFirstCloseWritesEveryKey) {
  Load();
  EXPECT_EQ(form.Left, 10);
  EXPECT_EQ(form.Top, 10);
  for (int t = 0; t < kTabCount; ++t) {
    EXPECT_EQ(grid.LastSlot[t], -1);
    EXPECT_EQ(grid.TabItems[t].Hint, u"ヒント " + std::u16string(1, u'0' + t));
  }
  EXPECT_TRUE(dialogs.notified.empty());
  const IniFile written(Save());
  EXPECT_EQ(written.ReadString(u"form", u"top"), u"10");
  for (int k = 0; k < 55; ++k) {
    const std::string key = "name" + std::to_string(k);
    EXPECT_EQ(written.ReadString(u"file", std::u16string(key.begin(), key.end())), u"");
  }
  EXPECT_EQ(written.ReadString(u"tab", u"name4"), u"ヒント 4");
}

TEST_F(SettingsTest, SaveOfTheExampleArrangementGivesTheCanonicalText) {
  for (const char16_t* p :
       {u"C:\\Tools\\edit.exe", u"C:\\Program Files\\Viewer\\view.exe", u"D:\\Games\\chess.exe"}) {
    grid.AddFileToTab(0, p);
  }
  grid.AddFileToTab(1, u"C:\\Work\\calc.exe");
  Load();  // no file yet: hints "ヒント 0".."ヒント 4", position 10, 10
  grid.TabItems[0].Hint = u"よく使うもの";
  grid.TabItems[1].Hint = u"仕事用";
  form.Left = 640;
  form.Top = 120;

  std::u16string expected = u"[form]\r\ntop=120\r\nleft=640\r\n[file]\r\n";
  const std::u16string paths[55] = {u"C:\\Tools\\edit.exe",
                                    u"C:\\Program Files\\Viewer\\view.exe",
                                    u"D:\\Games\\chess.exe",
                                    u"",
                                    u"",
                                    u"",
                                    u"",
                                    u"",
                                    u"",
                                    u"",
                                    u"",
                                    u"C:\\Work\\calc.exe"};
  for (int k = 0; k < 55; ++k) {
    const std::string key = "name" + std::to_string(k) + "=";
    expected += std::u16string(key.begin(), key.end()) + paths[k] + u"\r\n";
  }
  expected +=
      u"[tab]\r\nname0=よく使うもの\r\nname1=仕事用\r\nname2=ヒント 2\r\n"
      u"name3=ヒント 3\r\nname4=ヒント 4\r\n";
  const std::u16string text = Save();
  EXPECT_EQ(text, expected);
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 65);

  // A fresh start reproduces it, and saving again changes no byte.
  const Bytes first = files.files.at(kIni);
  SlotGrid again(icons, dialogs);
  FormBounds form2{0, 0, 321, 61};
  const Rect areas[] = {kScreen};
  EXPECT_TRUE(LoadSettings(kIni, files, ansi, again, form2, areas));
  EXPECT_EQ(again.SlotImages[0][2].SlotPath, u"D:\\Games\\chess.exe");
  EXPECT_EQ(again.SlotImages[1][0].SlotPath, u"C:\\Work\\calc.exe");
  EXPECT_EQ(form2.Left, 640);
  EXPECT_EQ(form2.Top, 120);
  ASSERT_FALSE(SaveSettings(kIni, files, ansi, again, form2).has_value());
  EXPECT_EQ(files.files.at(kIni), first);
}

TEST_F(SettingsTest, GapsCloseUpAndTheNextSaveRenumbers) {
  Store(u"[file]\r\nname2=C:\\a.exe\r\nname5=C:\\b.exe\r\nname13=C:\\c.exe\r\n");
  Load();
  EXPECT_EQ(grid.SlotImages[0][0].SlotPath, u"C:\\a.exe");
  EXPECT_EQ(grid.SlotImages[0][1].SlotPath, u"C:\\b.exe");
  EXPECT_EQ(grid.SlotImages[1][0].SlotPath, u"C:\\c.exe");
  const IniFile written(Save());
  EXPECT_EQ(written.ReadString(u"file", u"name0"), u"C:\\a.exe");
  EXPECT_EQ(written.ReadString(u"file", u"name1"), u"C:\\b.exe");
  EXPECT_EQ(written.ReadString(u"file", u"name2"), u"");
  EXPECT_EQ(written.ReadString(u"file", u"name5"), u"");
  EXPECT_EQ(written.ReadString(u"file", u"name11"), u"C:\\c.exe");
}

TEST_F(SettingsTest, APathWithoutIconIsReportedOnceAndDropped) {
  Store(u"[file]\r\nname0=C:\\gone.exe\r\nname1=C:\\a.exe\r\nname2=C:\\b.exe\r\n");
  icons.outcomes[u"C:\\gone.exe"] = IconOutcome::NoIcon;
  Load();
  ASSERT_EQ(dialogs.notified.size(), 1u);
  EXPECT_EQ(dialogs.notified[0], NoIconMessage(u"C:\\gone.exe"));
  EXPECT_EQ(grid.SlotImages[0][0].SlotPath, u"C:\\a.exe");
  EXPECT_EQ(grid.SlotImages[0][1].SlotPath, u"C:\\b.exe");
  EXPECT_EQ(IniFile(Save()).ReadString(u"file", u"name2"), u"");
}

TEST_F(SettingsTest, TheEleventhPathOfATabIsUsedOnlyWhenThereIsRoom) {
  for (bool full : {true, false}) {
    SCOPED_TRACE(full);
    std::u16string text = u"[file]\r\n";
    for (int k = 0; k <= 10; ++k) {
      if (!full && k == 4)
        continue;
      const std::string line = "name" + std::to_string(k) + "=C:\\p" + std::to_string(k) + "\r\n";
      text += std::u16string(line.begin(), line.end());
    }
    Store(text);
    SlotGrid fresh(icons, dialogs);
    const Rect areas[] = {kScreen};
    EXPECT_TRUE(LoadSettings(kIni, files, ansi, fresh, form, areas));
    EXPECT_EQ(fresh.LastSlot[0], 9);
    EXPECT_EQ(fresh.SlotImages[0][9].SlotPath, full ? u"C:\\p9" : u"C:\\p10");
    EXPECT_TRUE(dialogs.notified.empty());
  }
}

TEST_F(SettingsTest, HintsAndPositionsAsStored) {
  Store(u"[form]\r\ntop=-40\r\nleft=-1000\r\n[tab]\r\nname0=\r\nname3=仕事\r\n");
  const Rect left{-1280, 0, 0, 984};
  const Rect areas[] = {kScreen, left};
  EXPECT_TRUE(LoadSettings(kIni, files, ansi, grid, form, areas));
  EXPECT_EQ(grid.TabItems[0].Hint, u"");
  EXPECT_EQ(grid.TabItems[1].Hint, u"ヒント 1");
  EXPECT_EQ(grid.TabItems[3].Hint, u"仕事");
  EXPECT_EQ(form.Left, -1000) << "within the left display's columns";
  EXPECT_EQ(form.Top, 50) << "above every work area: brought back";

  Store(u"[form]\r\ntop=100\r\nleft=-1000\r\n");
  EXPECT_TRUE(LoadSettings(kIni, files, ansi, grid, form, areas));
  EXPECT_EQ(form.Left, -1000) << "wholly on the left display";
  EXPECT_EQ(form.Top, 100);

  Store(u"[form]\r\ntop=abc\r\nleft=300\r\n");
  Load();
  EXPECT_EQ(form.Top, 10);
  EXPECT_EQ(form.Left, 300);
}

TEST_F(SettingsTest, ForeignContentSurvivesASaveWhereItStood) {
  Store(
      u"; edited by hand\n"
      u"[Form]\n"
      u"  Top = 300 \n"
      u"width=999\n"
      u"\n"
      u"[file]\n"
      u"name0 = C:\\a.exe\n"
      u"name60=C:\\beyond.exe\n"
      u"# note\n"
      u"[other]\n"
      u"key=value\n"
      u"[tab]\n"
      u"name9=x\n");
  Load();
  EXPECT_EQ(grid.LastSlot[0], 0) << "keys beyond name54 are never read";

  std::u16string expected =
      u"; edited by hand\r\n"
      u"[Form]\r\n"
      u"top=300\r\n"
      u"width=999\r\n"
      u"left=10\r\n"
      u"\r\n"
      u"[file]\r\n"
      u"name0=C:\\a.exe\r\n"
      u"name60=C:\\beyond.exe\r\n";
  for (int k = 1; k < 55; ++k)
    expected += u"name" + Decimal(k) + u"=\r\n";
  expected +=
      u"# note\r\n"
      u"[other]\r\n"
      u"key=value\r\n"
      u"[tab]\r\n"
      u"name9=x\r\n";
  for (int i = 0; i < kTabCount; ++i)
    expected += u"name" + Decimal(i) + u"=ヒント " + Decimal(i) + u"\r\n";
  EXPECT_EQ(Save(), expected);
}

TEST_F(SettingsTest, DamagedFilesGiveDefaultsAndKeepTheirLines) {
  const std::string unterminated = "[file\r\nname0=C:\\a.exe\r\n[form\r\ntop=1";
  // Control bytes, NULs, bare CRs and LFs, bytes that are no UTF-8: read as the ANSI code page
  // (the fake's Latin-1), one character a byte.
  const Bytes noise = {0x00, 0x9C, 0x0D, 0xFF, 0x0A, 0x0A, '[',  0x85, ']', 0x0D,
                       'k',  '=',  0x00, 0x80, 0x0D, 0x1A, 0xC3, 0xBB, 0xFE};
  using namespace std::string_view_literals;
  const struct {
    const char* name;
    Bytes bytes;
    std::u16string kept;  // the lines the save puts first
  } cases[] = {
      {"one byte", Bytes{0xFF}, u"\u00FF\r\n"},
      {"a BOM alone", Bytes{0xFF, 0xFE}, u""},
      {"truncated UTF-16", Bytes{0xFF, 0xFE, '[', 0, 'f'}, u"[\r\n"},
      {"headers without ]", Bytes(unterminated.begin(), unterminated.end()),
       u"[file\r\nname0=C:\\a.exe\r\n[form\r\ntop=1\r\n"},
      {"binary noise", noise,
       std::u16string(
           u"\0\u009C\r\n\u00FF\r\n\r\n[\u0085]\r\nk=\0\u0080\r\n\u001A\u00C3\u00BB\u00FE\r\n"sv)},
      {"a 1 MB line", Bytes(1 << 20, '='), std::u16string(1 << 20, u'=') + u"\r\n"},
  };
  for (const auto& [name, bytes, kept] : cases) {
    SCOPED_TRACE(name);
    files.files[kIni] = bytes;
    SlotGrid fresh(icons, dialogs);
    FormBounds bounds{0, 0, 321, 61};
    const Rect areas[] = {kScreen};
    EXPECT_TRUE(LoadSettings(kIni, files, ansi, fresh, bounds, areas));
    EXPECT_EQ(bounds.Left, 10);
    EXPECT_EQ(bounds.Top, 10);
    EXPECT_EQ(fresh.LastSlot[0], -1);
    EXPECT_EQ(fresh.TabItems[0].Hint, u"ヒント 0");
    EXPECT_TRUE(dialogs.notified.empty());

    // Whatever the file held comes first, line by line; the program's sections follow it.
    ASSERT_FALSE(SaveSettings(kIni, files, ansi, fresh, bounds).has_value());
    const std::u16string after = Stored();
    EXPECT_EQ(after.substr(0, kept.size()), kept);
    EXPECT_EQ(after.substr(kept.size(), 8), u"[form]\r\n");
    EXPECT_EQ(IniFile(after).ReadString(u"tab", u"name4"), u"ヒント 4");
  }
}

// The show key's line is the user's: read as it stands, whatever it says, and never rewritten.
TEST_F(SettingsTest, TheShowKeyIsReadAndKeptAsWritten) {
  const Rect areas[] = {kScreen};
  EXPECT_EQ(LoadSettings(kIni, files, ansi, grid, form, areas).showKey, std::nullopt);
  for (const std::u16string line : {u"show=Win+Alt+Q", u"show=", u"show=Strg + Ü"}) {
    Store(u"[key]\r\n" + line + u"\r\n");
    const SettingsLoad load = LoadSettings(kIni, files, ansi, grid, form, areas);
    EXPECT_EQ(load.showKey, line.substr(5));
    EXPECT_NE(Save().find(u"[key]\r\n" + line + u"\r\n"), std::u16string::npos);
  }
}

TEST_F(SettingsTest, AwkwardHintsAndPathsComeBackAsTheyWere) {
  const std::vector<std::u16string> values = test::AwkwardValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(i);
    const std::u16string& value = values[i];
    SlotGrid source(icons, dialogs);
    source.TabItems[2].Hint = value;
    if (!value.empty())
      source.AddFileToTab(3, u"C:\\" + value + u".exe");
    ASSERT_FALSE(SaveSettings(kIni, files, ansi, source, form).has_value());

    SlotGrid loaded(icons, dialogs);
    const Rect areas[] = {kScreen};
    EXPECT_TRUE(LoadSettings(kIni, files, ansi, loaded, form, areas));
    EXPECT_EQ(loaded.TabItems[2].Hint, value);
    EXPECT_EQ(loaded.SlotImages[3][0].SlotPath, value.empty() ? u"" : u"C:\\" + value + u".exe");
  }
}

TEST_F(SettingsTest, OlderAnsiFilesAreRead) {
  const std::string ansiText = "[tab]\r\nname0=caf\xE9\r\n";
  files.files[kIni] = Bytes(ansiText.begin(), ansiText.end());
  Load();
  EXPECT_EQ(grid.TabItems[0].Hint, u"caf\u00E9");
  EXPECT_EQ(Save().substr(0, 6), u"[tab]\r");
  EXPECT_EQ(files.files.at(kIni)[0], 0xFF) << "rewritten as UTF-16LE with BOM";
}

// A program on a drive that is away, or one held by another program at start, is the user's
// still: no word at start, and the next save writes it back where it was.
TEST_F(SettingsTest, ARegistrationThatCannotBeReadAtStartIsWrittenBackUnchanged) {
  Store(u"[file]\r\nname0=E:\\Tools\\tool.exe\r\nname1=C:\\held.exe\r\nname2=C:\\a.exe\r\n");
  icons.absentVolumes = {u"E:\\"};
  icons.reach[u"C:\\held.exe"] = FileReach::NotNow;
  Load();
  EXPECT_TRUE(dialogs.notified.empty());
  const IniFile written(Save());
  EXPECT_EQ(written.ReadString(u"file", u"name0"), u"E:\\Tools\\tool.exe");
  EXPECT_EQ(written.ReadString(u"file", u"name1"), u"C:\\held.exe");
  EXPECT_EQ(written.ReadString(u"file", u"name2"), u"C:\\a.exe");
}

TEST_F(SettingsTest, AFailedSaveAsksWithTheSystemsReasonAndKeepsTheOldFile) {
  Store(u"[form]\r\ntop=1\r\n");
  const Bytes before = files.files.at(kIni);
  grid.AddFileToTab(0, u"C:\\a.exe");
  files.failWrites = true;
  EXPECT_EQ(SaveSettings(kIni, files, ansi, grid, form),
            u"C:\\Apps\\Quorvel.ini に書き込めません\r\n(no room on the disk)\r\n"
            u"保存せずに終了しますか？");
  EXPECT_EQ(files.files.at(kIni), before);
  EXPECT_EQ(grid.LastSlot[0], 0);
  files.failWrites = false;
  EXPECT_EQ(IniFile(Save()).ReadString(u"file", u"name0"), u"C:\\a.exe") << "the next close works";
}

// What stands where the settings file belongs decides whether it may be written: nothing and a
// folder hold nothing to protect; a file that stays unreadable or is too large to be a settings
// file is never written over. A file held for a moment is waited for, well under a second.
TEST_F(SettingsTest, TheLoadTellsWhatStoodWhereTheFileBelongs) {
  const std::u16string stored = u"[file]\r\nname0=C:\\a.exe\r\n[mine]\r\nx=1\r\n";
  enum class Setup { Nothing, Folder, HeldBriefly, HeldLonger, TooLarge, JustSmallEnough };
  struct Case {
    const char* name;
    Setup setup;
    SettingsSource source;
    bool mayWrite;
    int pauses;
    const char16_t* reason;
    const char16_t* firstSlot;  // what the load registered
  };
  const Case cases[] = {
      {"nothing", Setup::Nothing, SettingsSource::None, true, 0, u"", u""},
      {"a folder", Setup::Folder, SettingsSource::Folder, true, 0, u"", u""},
      {"held for three reads", Setup::HeldBriefly, SettingsSource::File, true, 3, u"",
       u"C:\\a.exe"},
      {"held for good", Setup::HeldLonger, SettingsSource::Unreadable, false, 7,
       u"(held by another program)", u""},
      {"16 MiB and a byte", Setup::TooLarge, SettingsSource::TooLarge, false, 0,
       u"設定ファイルにしては大きすぎます (16 MiB を超えています)。", u""},
      {"16 MiB", Setup::JustSmallEnough, SettingsSource::File, true, 0, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeFiles disk;
    switch (c.setup) {
      case Setup::Nothing:
        break;
      case Setup::Folder:
        disk.folders.insert(kIni);
        break;
      case Setup::HeldBriefly:
      case Setup::HeldLonger:
        disk.files[kIni] = EncodeUtf16LeWithBom(stored);
        disk.heldReads = c.setup == Setup::HeldBriefly ? 3 : 1000;
        break;
      case Setup::TooLarge:
      case Setup::JustSmallEnough:
        disk.files[kIni] = Bytes((16 << 20) + (c.setup == Setup::TooLarge ? 1 : 0), ' ');
        break;
    }
    const Bytes before = disk.files.count(kIni) ? disk.files.at(kIni) : Bytes{};
    SlotGrid fresh(icons, dialogs);
    const Rect areas[] = {kScreen};
    const SettingsLoad load = LoadSettings(kIni, disk, ansi, fresh, form, areas);
    EXPECT_EQ(load.source, c.source);
    EXPECT_EQ(load.MayWrite(), c.mayWrite);
    EXPECT_EQ(load.reason, c.reason);
    EXPECT_EQ(fresh.SlotImages[0][0].SlotPath, c.firstSlot);
    EXPECT_EQ(disk.pauses, std::vector<int>(c.pauses, 100));
    if (!c.mayWrite) {
      // At the close the file is still unread: it is not written over.
      EXPECT_TRUE(SaveSettings(kIni, disk, ansi, fresh, form).has_value());
      EXPECT_EQ(disk.files.at(kIni), before);
    }
  }
}

// A folder where the file belongs: the save fails with the usual question while the folder is
// there, and once it is gone the next save writes the file.
TEST_F(SettingsTest, AFolderInPlaceOfTheFileFailsTheSaveUntilItIsGone) {
  files.folders.insert(kIni);
  const Rect areas[] = {kScreen};
  ASSERT_TRUE(LoadSettings(kIni, files, ansi, grid, form, areas));
  grid.AddFileToTab(0, u"C:\\a.exe");
  EXPECT_EQ(SaveSettings(kIni, files, ansi, grid, form),
            kIni + u" に書き込めません\r\n(no room on the disk)\r\n保存せずに終了しますか？");
  files.folders.clear();
  EXPECT_EQ(IniFile(Save()).ReadString(u"file", u"name0"), u"C:\\a.exe");
}

// A file that is there but cannot be read at a save (another program holds it) is not replaced:
// the question names the reason, and once it can be read it is read and written as ever.
TEST_F(SettingsTest, AFileUnreadableAtTheSaveIsNotReplaced) {
  Store(u"[file]\r\nname0=C:\\a.exe\r\n[mine]\r\nx=1\r\n");
  const Bytes stored = files.files.at(kIni);
  Load();
  files.unreadable.insert(kIni);
  EXPECT_EQ(SaveSettings(kIni, files, ansi, grid, form),
            kIni + u" に書き込めません\r\n(access denied)\r\n保存せずに終了しますか？");
  EXPECT_EQ(files.files.at(kIni), stored);
  EXPECT_TRUE(files.pauses.empty()) << "a save does not wait";

  files.unreadable.clear();  // once it can be read, it is read and written as ever
  SlotGrid again(icons, dialogs);
  const Rect areas[] = {kScreen};
  EXPECT_TRUE(LoadSettings(kIni, files, ansi, again, form, areas));
  EXPECT_EQ(again.SlotImages[0][0].SlotPath, u"C:\\a.exe");
  EXPECT_FALSE(SaveSettings(kIni, files, ansi, again, form).has_value());
  std::u16string expected = u"[file]\r\nname0=C:\\a.exe\r\n";
  for (int k = 1; k < 55; ++k)
    expected += u"name" + Decimal(k) + u"=\r\n";
  expected += u"[mine]\r\nx=1\r\n[form]\r\ntop=10\r\nleft=10\r\n[tab]\r\n";
  for (int i = 0; i < kTabCount; ++i)
    expected += u"name" + Decimal(i) + u"=ヒント " + Decimal(i) + u"\r\n";
  EXPECT_EQ(Stored(), expected);
}

TEST(SettingsMessages, SayWhatHappenedAndAsk) {
  const std::u16string ini = u"C:\\Apps\\Quorvel.ini";
  const std::pair<std::u16string, std::u16string> cases[] = {
      {UnreadSettingsNotice(ini, {SettingsSource::Unreadable, u"別のプロセスが使用中です。"}),
       u"C:\\Apps\\Quorvel.ini を読み込めません。\r\n別のプロセスが使用中です。\r\n"
       u"登録を守るため、このファイルには書き込みません。読み込めるようにしてから起動し直してくださ"
       u"い"
       u"。"},
      {UnreadSettingsNotice(ini, {SettingsSource::Unreadable, u""}),
       u"C:\\Apps\\Quorvel.ini を読み込めません。\r\n"
       u"登録を守るため、このファイルには書き込みません。読み込めるようにしてから起動し直してくださ"
       u"い"
       u"。"},
      {SaveFailedQuestion(ini, u"アクセスが拒否されました。"),
       u"C:\\Apps\\Quorvel.ini に書き込めません\r\nアクセスが拒否されました。\r\n"
       u"保存せずに終了しますか？"},
      {SaveFailedQuestion(ini, u""),
       u"C:\\Apps\\Quorvel.ini に書き込めません\r\n保存せずに終了しますか？"},
      {UnreadFileCloseQuestion(ini),
       u"C:\\Apps\\Quorvel.ini\r\n"
       u"このファイルを読み込めなかったため、変更はこのファイルを置き換えなければ保存できません。\r"
       u"\n"
       u"保存せずに終了しますか？"},
  };
  for (const auto& [got, expected] : cases)
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace quorvel
