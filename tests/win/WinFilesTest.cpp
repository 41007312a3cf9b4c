#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/Wine.h"
#include "win/Handles.h"
#include "win/SystemError.h"
#include "win/Utf16.h"
#include "win/WinFiles.h"

namespace {

using quorvel::Bytes;
using quorvel::FileRead;
using quorvel::ReadOutcome;
using quorvel::test::TempFolder;
using quorvel::test::WriteBytes;
using quorvel::win::SystemErrorText;
using quorvel::win::ToU16;
using quorvel::win::Win32FilePort;

std::wstring In(const TempFolder& folder, const std::wstring& name) {
  return (folder.Path() / name).wstring();
}

// "\\?\" reaches folders whose paths are longer than MAX_PATH.
std::wstring Extended(const std::wstring& path) {
  return L"\\\\?\\" + path;
}

std::vector<std::wstring> ListFolder(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW entry{};
  const HANDLE first = FindFirstFileW(Extended(folder + L"\\*").c_str(), &entry);
  if (first == INVALID_HANDLE_VALUE)
    return names;
  const quorvel::win::UniqueFind find(first);
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..")
      names.push_back(name);
  } while (FindNextFileW(find.get(), &entry));
  return names;
}

// The whole file; nullopt when it could not be read.
std::optional<Bytes> ReadBack(const std::wstring& path) {
  FileRead read = Win32FilePort().Read(ToU16(path), 1 << 30);
  if (read.outcome != ReadOutcome::Read)
    return std::nullopt;
  return std::move(read.bytes);
}

const Bytes kOld = {'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 's'};
const Bytes kNew = {0xFF, 0xFE, 'n', 0, 'e', 0, 'w', 0};

// What a read finds: the whole file, nothing, a folder, a file that cannot be read (with the
// system's reason), or a file larger than the caller's limit, which is not read.
TEST(WinFiles, Read_TellsWhatStandsAtThePath) {
  TempFolder dir;
  Bytes large(3 << 20);  // more than one read
  for (std::size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<std::uint8_t>(i * 7);
  WriteBytes(dir.Path() / L"large.bin", large);
  WriteBytes(dir.Path() / L"empty.bin", {});
  WriteBytes(dir.Path() / L"held.ini", kOld);
  ASSERT_TRUE(CreateDirectoryW((In(dir, L"folder")).c_str(), nullptr));
  // Held by another program that lets nobody else in, as a scanner or a sync tool may.
  const quorvel::win::UniqueHandle holder(CreateFileW(In(dir, L"held.ini").c_str(), GENERIC_READ, 0,
                                                      nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);

  struct Case {
    const char* label;
    const wchar_t* name;
    std::uint64_t limit;
    ReadOutcome outcome;
    Bytes bytes;
    DWORD error;  // whose text is the reason; 0: none
  };
  const Case cases[] = {
      {"large", L"large.bin", large.size(), ReadOutcome::Read, large, 0},
      {"one byte too large", L"large.bin", large.size() - 1, ReadOutcome::TooLarge, {}, 0},
      {"empty", L"empty.bin", 100, ReadOutcome::Read, {}, 0},
      {"missing", L"missing.bin", 100, ReadOutcome::Absent, {}, 0},
      {"missing folder", L"no-such-folder\\file.bin", 100, ReadOutcome::Absent, {}, 0},
      {"folder", L"folder", 100, ReadOutcome::Folder, {}, 0},
      {"held", L"held.ini", 100, ReadOutcome::Unreadable, {}, ERROR_SHARING_VIOLATION},
  };
  Win32FilePort files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const FileRead got = files.Read(ToU16(In(dir, c.name)), c.limit);
    EXPECT_EQ(got.outcome, c.outcome);
    EXPECT_TRUE(got.bytes == c.bytes);
    EXPECT_EQ(got.reason, c.error ? ToU16(SystemErrorText(c.error)) : u"");
  }
}

TEST(WinFiles, Read_ReadsAFileThatAnotherHandleHoldsOpenForWriting) {
  TempFolder dir;
  WriteBytes(dir.Path() / L"open.ini", kOld);
  const quorvel::win::UniqueHandle writer(
      CreateFileW((In(dir, L"open.ini")).c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(writer);
  EXPECT_EQ(ReadBack(In(dir, L"open.ini")), kOld);
}

TEST(WinFiles, Replace_CreatesAndOverwritesLeavingOnlyTheTarget) {
  TempFolder dir;
  Win32FilePort files;
  const auto path = ToU16(In(dir, L"Quorvel.ini"));

  ASSERT_TRUE(files.ReplaceAtomically(path, kOld).done);
  EXPECT_EQ(ReadBack(In(dir, L"Quorvel.ini")), kOld);
  // Shorter than before: nothing of the old contents may remain at the end.
  ASSERT_TRUE(files.ReplaceAtomically(path, kNew).done);
  EXPECT_EQ(ReadBack(In(dir, L"Quorvel.ini")), kNew);
  ASSERT_TRUE(files.ReplaceAtomically(path, {}).done);
  EXPECT_EQ(ReadBack(In(dir, L"Quorvel.ini")), Bytes{});

  EXPECT_EQ(ListFolder(dir.Path().wstring()), std::vector<std::wstring>{L"Quorvel.ini"});
}

// A save replaces the file as the file it was: its marks kept, and a link to a file elsewhere
// (a settings file kept in a synced folder) still a link, the file it leads to written.
TEST(WinFiles, Replace_KeepsTheFilesMarksAndWritesThroughALink) {
  TempFolder dir;
  Win32FilePort files;
  const std::wstring marked = In(dir, L"Quorvel.ini");
  ASSERT_TRUE(files.ReplaceAtomically(ToU16(marked), kOld).done);
  ASSERT_TRUE(SetFileAttributesW(marked.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(files.ReplaceAtomically(ToU16(marked), kNew).done);
  EXPECT_EQ(ReadBack(marked), kNew);
  EXPECT_TRUE(GetFileAttributesW(marked.c_str()) & FILE_ATTRIBUTE_HIDDEN);

  ASSERT_TRUE(CreateDirectoryW(In(dir, L"synced").c_str(), nullptr));
  const std::wstring target = In(dir, L"synced\\Quorvel.ini"), link = In(dir, L"link.ini");
  ASSERT_TRUE(files.ReplaceAtomically(ToU16(target), kOld).done);
  if (!quorvel::test::MakeLink(link, target))
    GTEST_SKIP() << "no file links here";
  ASSERT_TRUE(files.ReplaceAtomically(ToU16(link), kNew).done);
  EXPECT_EQ(ReadBack(target), kNew) << "the link was replaced by a file of its own";
  EXPECT_EQ(ReadBack(link), kNew);
  EXPECT_EQ(ListFolder(In(dir, L"synced")), std::vector<std::wstring>{L"Quorvel.ini"});
}

// A replace that cannot be made leaves no temporary file behind and what stood at the target as
// it was: no folder, a folder (empty or not), a file held open without delete sharing.
TEST(WinFiles, Replace_FailsLeavingNothingAndKeepingWhatStood) {
  struct Case {
    const char* what;
    // Prepares the folder; what it gives back is held open while the replace is tried.
    std::function<quorvel::win::UniqueHandle(const TempFolder&)> prepare;
    const wchar_t* target;
    std::vector<std::wstring> names;  // the folder's files afterwards
    bool staysAFolder;
    std::optional<Bytes> kept;  // the target's contents afterwards
    DWORD error;                // the failing call's, whose text the user reads; 0: any
  };
  const Case cases[] = {
      {"missing folder",
       [](const TempFolder&) { return quorvel::win::UniqueHandle(); },
       L"missing\\Quorvel.ini",
       {},
       false,
       std::nullopt,
       ERROR_PATH_NOT_FOUND},
      {"target is a folder",
       [](const TempFolder& dir) {
         EXPECT_TRUE(CreateDirectoryW((In(dir, L"Quorvel.ini")).c_str(), nullptr));
         WriteBytes(dir.Path() / L"Quorvel.ini" / L"inner.txt", kOld);
         return quorvel::win::UniqueHandle();
       },
       L"Quorvel.ini",
       {L"Quorvel.ini"},
       true,
       std::nullopt,
       ERROR_ACCESS_DENIED},
      {"empty folder as target",
       [](const TempFolder& dir) {
         EXPECT_TRUE(CreateDirectoryW((In(dir, L"Quorvel.ini")).c_str(), nullptr));
         return quorvel::win::UniqueHandle();
       },
       L"Quorvel.ini",
       {L"Quorvel.ini"},
       true,
       std::nullopt,
       ERROR_ACCESS_DENIED},
      {"file held open without delete sharing",
       [](const TempFolder& dir) {
         WriteBytes(dir.Path() / L"Quorvel.ini", kOld);
         quorvel::win::UniqueHandle holder(CreateFileW(In(dir, L"Quorvel.ini").c_str(),
                                                       GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                       OPEN_EXISTING, 0, nullptr));
         EXPECT_TRUE(holder);
         return holder;
       },
       L"Quorvel.ini",
       {L"Quorvel.ini"},
       false,
       kOld,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    {
      const quorvel::win::UniqueHandle held = c.prepare(dir);
      const quorvel::FileWrite written =
          Win32FilePort().ReplaceAtomically(ToU16(In(dir, c.target)), kNew);
      EXPECT_FALSE(written.done);
      if (c.error)
        EXPECT_EQ(written.reason, ToU16(SystemErrorText(c.error)));
      else
        EXPECT_FALSE(written.reason.empty()) << "the user reads why";
    }
    EXPECT_EQ(ListFolder(dir.Path().wstring()), c.names);
    const DWORD attributes = GetFileAttributesW((In(dir, c.target)).c_str());
    if (c.staysAFolder) {
      EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    }
    if (c.kept) {
      EXPECT_EQ(ReadBack(In(dir, c.target)), c.kept);
    }
  }
}

TEST(WinFiles, LongAndUnicodePathsWork) {
  TempFolder dir, shallow;
  // Nested folders past MAX_PATH, made with the prefix the plain path lacks.
  std::wstring deep = dir.Path().wstring();
  while (deep.size() < 300) {
    deep += L"\\folder-with-a-long-name";
    ASSERT_TRUE(CreateDirectoryW(Extended(deep).c_str(), nullptr));
  }
  const std::wstring unicode = L"設定\U0001F600\u00E9.ini";
  Win32FilePort files;
  for (const std::wstring& folder : {deep, shallow.Path().wstring()}) {
    const std::wstring path = folder + L"\\" + unicode;
    SCOPED_TRACE(folder.size() > MAX_PATH ? "long path" : "short path");
    ASSERT_TRUE(files.ReplaceAtomically(ToU16(path), kNew).done);
    EXPECT_EQ(ReadBack(path), kNew);
    EXPECT_EQ(ListFolder(folder), std::vector<std::wstring>{unicode});
  }
}

TEST(WinFiles, LongPathForm_PrefixesOnlyLongAbsolutePaths) {
  const std::wstring tail(MAX_PATH, L'x');
  struct Case {
    const char* label;
    std::wstring in, out;
  };
  const Case cases[] = {
      {"short", L"C:\\short\\Quorvel.ini", L"C:\\short\\Quorvel.ini"},
      {"drive", L"C:\\a\\" + tail, L"\\\\?\\C:\\a\\" + tail},
      {"dots", L"C:\\a\\.\\b\\..\\" + tail, L"\\\\?\\C:\\a\\" + tail},
      {"slashes", L"C:/a/" + tail, L"\\\\?\\C:\\a\\" + tail},
      {"unc", L"\\\\server\\share\\" + tail, L"\\\\?\\UNC\\server\\share\\" + tail},
      {"prefixed", L"\\\\?\\C:\\a\\" + tail, L"\\\\?\\C:\\a\\" + tail},
      {"relative", L"relative\\" + tail, L"relative\\" + tail},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(quorvel::win::LongPathForm(c.in) == c.out) << c.label;
  }
}

}  // namespace

// One question tells a file's size and last write; a write changes them, and there is no answer
// for a file that is not there or a folder.
TEST(WinFiles, StampOf_TellsSizeAndLastWrite) {
  const TempFolder folder;
  const std::wstring file = In(folder, L"プログラム.exe");
  Win32FilePort files;
  EXPECT_FALSE(files.StampOf(ToU16(file)));
  EXPECT_FALSE(files.StampOf(ToU16(folder.Path().wstring())));
  WriteBytes(file, kOld);
  const auto before = files.StampOf(ToU16(file));
  ASSERT_TRUE(before);
  EXPECT_EQ(before->size, kOld.size());
  FILETIME later{};
  ULARGE_INTEGER t{};
  t.QuadPart = before->lastWrite + 10'000'000;  // a second on
  later.dwLowDateTime = t.LowPart;
  later.dwHighDateTime = t.HighPart;
  {
    const quorvel::win::UniqueHandle h(
        CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(SetFileTime(h.get(), nullptr, nullptr, &later));
  }
  EXPECT_EQ(files.StampOf(ToU16(file)), (quorvel::FileStamp{kOld.size(), t.QuadPart}));
}
