#include <gtest/gtest.h>

#include <vector>

#include "core/KeptPictures.h"
#include "core/SlotGrid.h"
#include "tests/support/Fakes.h"

namespace quorvel {
namespace {

using test::FakeDialogs;
using test::FakeFiles;
using test::FakeIconPort;
using test::IconOutcome;

const std::u16string kFile = u"C:\\Apps\\Quorvel.pictures";
const std::u16string kEdit = u"C:\\Tools\\edit.exe", kView = u"D:\\Viewer\\view.exe";
constexpr FileStamp kEditStamp{4096, 133'000'000'000'000'000}, kViewStamp{512, 7};
constexpr int kSize = 32;

// The bytes the fake icon port writes for a file's icon, as kept in the file.
Bytes IcoOf(const std::u16string& path) {
  FakeIconPort icons;
  const auto icon = icons.ExtractFirstIcon(path, kSize);
  return *icons.ToIcoBytes(*icon);
}

std::vector<KeptPicture> TwoPictures() {
  return {{kEdit, kEditStamp, kSize, IcoOf(kEdit)},
          {u"\\\\srv\\share\\ツール.exe", kViewStamp, 0, {1}}};
}

TEST(KeptPicturesFile, WhatIsWrittenReadsBackTheSame) {
  const auto pictures = TwoPictures();
  EXPECT_EQ(ReadKeptPictures(WriteKeptPictures(pictures)), pictures);
  EXPECT_EQ(ReadKeptPictures(WriteKeptPictures({})), std::vector<KeptPicture>{});
}

TEST(KeptPicturesFile, AnythingNotWrittenWholeByThisVersionIsNotRead) {
  const Bytes good = WriteKeptPictures(TwoPictures());
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(ReadKeptPictures(std::span(good).first(n))) << "cut to " << n << " bytes";
  for (std::size_t at = 0; at < good.size(); at += 7) {
    Bytes damaged = good;
    damaged[at] ^= 0x20;
    EXPECT_FALSE(ReadKeptPictures(damaged)) << "byte " << at << " changed";
  }
  Bytes longer = good;
  longer.push_back(0);
  EXPECT_FALSE(ReadKeptPictures(longer));
  EXPECT_FALSE(ReadKeptPictures(Bytes{0xFF, 0xFE, '[', 0, 'f', 0})) << "a settings file";
}

TEST(KeptPicturesFile, ItsPathIsTheExecutablesWithItsOwnExtension) {
  EXPECT_EQ(KeptPicturesPathFor(u"C:\\Apps\\Quorvel.exe"), u"C:\\Apps\\Quorvel.pictures");
  EXPECT_EQ(KeptPicturesPathFor(u"C:\\v1.2\\Quorvel"), u"C:\\v1.2\\Quorvel.pictures");
}

// A grid started as the program starts it: the file of the earlier run read, then the paths
// registered one by one.
class KeptPicturesTest : public ::testing::Test {
 protected:
  FakeIconPort icons;
  FakeDialogs dialogs;
  FakeFiles files;
  KeptPictures kept{files, icons};
  SlotGrid grid{icons, dialogs};

  void SetUp() override {
    grid.SetIconSize(kSize);
    grid.SetKeptPictures(&kept);
    files.stamps = {{kEdit, kEditStamp}, {kView, kViewStamp}};
  }
  // The file an earlier run wrote, holding the pictures of edit.exe and view.exe.
  void KeptEarlier(FileStamp edit = kEditStamp, FileStamp view = kViewStamp) {
    files.files[kFile] = WriteKeptPictures(std::vector<KeptPicture>{
        {kEdit, edit, kSize, IcoOf(u"(kept) edit")}, {kView, view, kSize, IcoOf(u"(kept) view")}});
  }
  std::u16string Shown(int slot) const {
    return FakeIconPort::PathOf(grid.SlotImages[0][slot].Picture);
  }
};

TEST_F(KeptPicturesTest, AnUnchangedFileShowsItsKeptPictureWithoutItsIconTaken) {
  KeptEarlier();
  kept.Load(kFile);
  grid.AddFileToTab(0, kEdit);
  grid.AddFileToTab(0, kEdit);
  EXPECT_EQ(Shown(0), u"(kept) edit");
  EXPECT_EQ(Shown(1), u"(kept) edit");
  EXPECT_TRUE(icons.sizesAsked.empty()) << "no icon was taken";
  EXPECT_EQ(files.stampsAsked, (std::vector<std::u16string>{kEdit, kEdit}))
      << "one question about each registration's file";
  EXPECT_EQ(grid.SlotImages[0][0].SlotPath, kEdit);
  EXPECT_FALSE(kept.Changed());
}

TEST_F(KeptPicturesTest, AChangedFileHasItsIconTakenAgainAndKept) {
  struct Case {
    const char* what;
    FileStamp then;
  };
  for (const Case& c : {Case{"size", {kEditStamp.size + 1, kEditStamp.lastWrite}},
                        Case{"last write", {kEditStamp.size, kEditStamp.lastWrite - 1}}}) {
    SCOPED_TRACE(c.what);
    FakeIconPort ownIcons;
    KeptPictures ownKept(files, ownIcons);
    SlotGrid ownGrid(ownIcons, dialogs);
    ownGrid.SetIconSize(kSize);
    ownGrid.SetKeptPictures(&ownKept);
    KeptEarlier(c.then);
    ownKept.Load(kFile);
    ownGrid.AddFileToTab(0, kEdit);
    EXPECT_EQ(FakeIconPort::PathOf(ownGrid.SlotImages[0][0].Picture), kEdit) << "taken afresh";
    EXPECT_EQ(ownIcons.sizesAsked, std::vector<int>{kSize});
    EXPECT_TRUE(ownKept.Changed());
    const auto written = ReadKeptPictures(ownKept.Take({{kEdit, kSize}}));
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, (std::vector<KeptPicture>{{kEdit, kEditStamp, kSize, IcoOf(kEdit)}}))
        << "the new picture is kept with the file as it is now";
  }
}

TEST_F(KeptPicturesTest, AGoneFileIsReportedAsEverThoughItsPictureIsKept) {
  KeptEarlier();
  kept.Load(kFile);
  files.stamps.erase(kEdit);
  icons.outcomes[kEdit] = IconOutcome::NoIcon;
  grid.AddFileToTab(0, kEdit);
  EXPECT_EQ(dialogs.notified, std::vector<std::u16string>{NoIconMessage(kEdit)});
  EXPECT_EQ(grid.LastSlot[0], -1);
  EXPECT_FALSE(grid.SlotImages[0][0].Filled());
}

TEST_F(KeptPicturesTest, AFileOnADriveThatIsAwayShowsItsKeptPicture) {
  KeptEarlier();
  kept.Load(kFile);
  icons.absentVolumes = {u"D:\\", u"E:\\"};
  grid.AddFileToTab(0, kView);
  grid.AddFileToTab(0, u"E:\\never\\kept.exe");
  EXPECT_EQ(Shown(0), u"(kept) view");
  EXPECT_TRUE(grid.SlotImages[0][0].Placeholder) << "still taken for real when the drive comes";
  EXPECT_EQ(Shown(1), FakeIconPort::kPlaceholder) << "nothing kept: the placeholder";
  EXPECT_TRUE(dialogs.notified.empty());

  grid.SetIconSize(2 * kSize);  // another display: the kept picture is of the wrong size
  grid.RetakePictures();
  EXPECT_EQ(Shown(0), FakeIconPort::kPlaceholder);

  icons.absentVolumes.clear();
  EXPECT_TRUE(grid.RetakePlaceholders());
  EXPECT_EQ(Shown(0), kView);
}

TEST_F(KeptPicturesTest, AFileThatIsNotOneOfOursIsIgnoredWithoutAWordAndMadeAgain) {
  Bytes damaged = WriteKeptPictures(TwoPictures());
  damaged[damaged.size() / 2] ^= 1;
  const Bytes foreignVersion = [] {
    Bytes b = WriteKeptPictures({});
    b[4] = 2;
    return b;
  }();
  for (const Bytes& bytes : {damaged, foreignVersion, Bytes(kKeptPicturesSizeLimit + 1, 'Q')}) {
    FakeIconPort ownIcons;
    KeptPictures ownKept(files, ownIcons);
    files.files[kFile] = bytes;
    ownKept.Load(kFile);
    SlotGrid ownGrid(ownIcons, dialogs);
    ownGrid.SetKeptPictures(&ownKept);
    ownGrid.AddFileToTab(0, kEdit);
    EXPECT_EQ(FakeIconPort::PathOf(ownGrid.SlotImages[0][0].Picture), kEdit);
    EXPECT_TRUE(ownKept.Changed()) << "to be written anew";
  }
  KeptPictures none(files, icons);
  none.Load(u"C:\\nowhere\\Quorvel.pictures");
  EXPECT_TRUE(dialogs.notified.empty() && dialogs.errors.empty());
}

TEST_F(KeptPicturesTest, OnlyThePicturesInUseAreWritten) {
  KeptEarlier();
  kept.Load(kFile);
  grid.AddFileToTab(0, kView);
  EXPECT_FALSE(kept.Changed());
  const auto written = ReadKeptPictures(kept.Take({{kView, kSize}, {kView, kSize}, {kEdit, 48}}));
  ASSERT_TRUE(written);
  EXPECT_EQ(*written,
            (std::vector<KeptPicture>{{kView, kViewStamp, kSize, IcoOf(u"(kept) view")}}));
}

}  // namespace
}  // namespace quorvel
