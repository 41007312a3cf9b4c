// The shipped executable itself: a 64-bit GUI program that needs nothing but system DLLs.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/KeptPictures.h"
#include "tests/app/QuorvelProcess.h"
#include "tests/support/ModalDialogs.h"
#include "tests/support/DisplayScale.h"
#include "tests/support/FilesObject.h"
#include "tests/support/Shortcut.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wine.h"
#include "win/Handles.h"

namespace {

using namespace quorvel::test;

struct PeImage {
  std::vector<char> bytes;
  const IMAGE_NT_HEADERS64* nt = nullptr;

  explicit PeImage(std::vector<char> b) : bytes(std::move(b)) {
    if (bytes.size() < sizeof(IMAGE_DOS_HEADER))
      return;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
      return;
    if (bytes.size() < static_cast<size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64))
      return;
    nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(bytes.data() + dos->e_lfanew);
  }

  // File offset of a relative virtual address.
  const char* At(DWORD rva) const {
    const IMAGE_SECTION_HEADER* s = IMAGE_FIRST_SECTION(nt);
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++s) {
      if (rva >= s->VirtualAddress && rva < s->VirtualAddress + s->Misc.VirtualSize) {
        const size_t off = rva - s->VirtualAddress + s->PointerToRawData;
        return off < bytes.size() ? bytes.data() + off : nullptr;
      }
    }
    return nullptr;
  }

  // Each imported DLL, in lower case, with the functions taken from it by name.
  std::map<std::string, std::set<std::string>> Imports() const {
    std::map<std::string, std::set<std::string>> imports;
    const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const auto* desc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(At(dir.VirtualAddress));
    for (; desc && desc->Name != 0; ++desc) {
      std::string name = At(desc->Name);
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      std::set<std::string>& functions = imports[name];
      const DWORD thunks = desc->OriginalFirstThunk ? desc->OriginalFirstThunk : desc->FirstThunk;
      for (const auto* t = reinterpret_cast<const IMAGE_THUNK_DATA64*>(At(thunks));
           t && t->u1.AddressOfData != 0; ++t) {
        if (IMAGE_SNAP_BY_ORDINAL64(t->u1.Ordinal))
          continue;
        const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(
            At(static_cast<DWORD>(t->u1.AddressOfData)));
        if (byName)
          functions.insert(reinterpret_cast<const char*>(byName->Name));
      }
    }
    return imports;
  }
};

TEST(Executable, IsA64BitGuiProgramImportingOnlyTheSystemDllsItNeeds) {
  const PeImage pe(ReadWhole(BuiltQuorvelExe()));
  ASSERT_NE(pe.nt, nullptr) << "not a PE file";
  EXPECT_EQ(pe.nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  EXPECT_EQ(pe.nt->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
  EXPECT_EQ(pe.nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

  // The system DLLs the strip's first frame needs and no more: a DLL outside them (msimg32 for
  // AlphaBlend, a library linked for nothing, ole32, comctl32 or shell32, which come once the
  // strip shows or a program's icon is taken) is loaded and set up before the program's first
  // line at every start.
  const std::set<std::string> expected = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll"};
  const auto imports = pe.Imports();
  std::set<std::string> dlls;
  for (const auto& [dll, functions] : imports)
    dlls.insert(dll);
  EXPECT_EQ(dlls, expected);
  // Libraries are looked for in System32 only, asked for before anything else loads one.
  ASSERT_TRUE(imports.count("kernel32.dll"));
  EXPECT_TRUE(imports.at("kernel32.dll").count("SetDefaultDllDirectories"));
}

// A folder with a copy of the program and the settings file it is to start on. The display
// scale is 96 unless a test sets another for the program it starts.
class ExecutableTest : public ::testing::Test {
 protected:
  ExecutableTest() {
    std::filesystem::copy_file(std::filesystem::path(BuiltQuorvelExe()), exe);
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    notepad = std::wstring(windows) + L"\\notepad.exe";
  }

  TempFolder folder;
  std::filesystem::path exe = folder.Path() / L"Quorvel.exe";
  std::filesystem::path ini = folder.Path() / L"Quorvel.ini";
  std::wstring notepad;
};

// The [file] lines of a save: `paths` first, by key, then the other keys up to name54, empty.
std::wstring FileSection(const std::vector<std::pair<int, std::wstring>>& paths) {
  std::wstring text = L"[file]\r\n";
  std::vector<bool> written(55);
  for (const auto& [key, path] : paths) {
    text += L"name" + std::to_wstring(key) + L"=" + path + L"\r\n";
    written[key] = true;
  }
  for (int k = 0; k < 55; ++k) {
    if (!written[k])
      text += L"name" + std::to_wstring(k) + L"=\r\n";
  }
  return text;
}

const std::wstring kDefaultHints =
    L"[tab]\r\nname0=ヒント 0\r\nname1=ヒント 1\r\nname2=ヒント 2\r\nname3=ヒント 3\r\n"
    L"name4=ヒント 4\r\n";

// Started on a prepared settings file and closed as the system closes it, the program shows the
// strip where the file says (or, off the screen, where it can be reached) at the display's
// scale, and writes the file back in its canonical form: nothing stored is lost, gaps are
// closed.
TEST_F(ExecutableTest, StartsWhereTheFileSaysAndWritesItBackOnClosing) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  // 400 pixels from the right edge: room for the strip at 100 % (321), none at 150 % (482).
  const std::wstring nearTheRightEdge = std::to_wstring(work.right - 400);
  struct Case {
    const char* name;
    DWORD dpi;
    std::wstring stored;
    RECT strip;  // left, top, right, bottom
    std::wstring written;
  };
  const Case cases[] = {
      {"as stored, gaps closed",
       96,
       L"[form]\r\ntop=120\r\nleft=300\r\n[file]\r\nname3=" + notepad + L"\r\nname11=" + notepad +
           L"\r\n[tab]\r\nname1=仕事用\r\n[mine]\r\nx=1\r\n",
       {300, 120, 300 + 321, 120 + 61},
       // name3 stood in the file first, so it keeps its line; the rest follow in order.
       L"[form]\r\ntop=120\r\nleft=300\r\n" + FileSection({{3, L""}, {11, notepad}, {0, notepad}}) +
           L"[tab]\r\nname1=仕事用\r\nname0=ヒント 0\r\nname2=ヒント 2\r\nname3=ヒント 3\r\n"
           L"name4=ヒント 4\r\n[mine]\r\nx=1\r\n"},
      // The position is in physical pixels and is kept as stored.
      {"at 150 %",
       144,
       L"[form]\r\ntop=100\r\nleft=200\r\n[file]\r\nname0=" + notepad + L"\r\n",
       {200, 100, 200 + 482, 100 + 92},
       L"[form]\r\ntop=100\r\nleft=200\r\n" + FileSection({{0, notepad}}) + kDefaultHints},
      {"at 150 %, past the right edge",
       144,
       L"[form]\r\ntop=100\r\nleft=" + nearTheRightEdge + L"\r\n",
       {50, 100, 50 + 482, 100 + 92},
       L"[form]\r\ntop=100\r\nleft=50\r\n" + FileSection({}) + kDefaultHints},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dpi != kTestDpi && !OnWine())
      GTEST_SKIP() << "only Wine gives one program a display scale of its own";
    WriteUtf16(ini, c.stored);
    std::optional<ScaledDisplay> scaled;
    if (c.dpi != kTestDpi)
      scaled.emplace(c.dpi);
    const QuorvelProcess quorvel(exe);
    ASSERT_TRUE(quorvel.Started());
    const HWND strip = quorvel.WaitForStrip();
    scaled.reset();  // the program has taken its scale
    ASSERT_NE(strip, nullptr) << "the strip never showed";
    RECT r{};
    GetWindowRect(strip, &r);
    EXPECT_EQ(r.left, c.strip.left);
    EXPECT_EQ(r.top, c.strip.top);
    EXPECT_EQ(r.right, c.strip.right);
    EXPECT_EQ(r.bottom, c.strip.bottom);
    EXPECT_TRUE(GetWindowLongPtrW(strip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    PostMessageW(strip, WM_CLOSE, 0, 0);
    EXPECT_EQ(quorvel.WaitForExit(), 0u);
    EXPECT_EQ(ReadUtf16(ini), c.written);
  }
}

// A program held by another without sharing when the strip starts (an updater at logon, a
// scanner) is the user's still: no message holds the start, and the file keeps it.
TEST_F(ExecutableTest, AProgramHeldAtStartIsKeptWithoutAWord) {
  const std::filesystem::path held = folder.Path() / L"held.exe";
  ASSERT_TRUE(CopyFileW(notepad.c_str(), held.c_str(), FALSE));
  quorvel::win::UniqueHandle lock(CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                              nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(lock);
  WriteUtf16(ini, L"[form]\r\ntop=50\r\nleft=50\r\n[file]\r\nname0=" + held.wstring() +
                      L"\r\nname1=" + notepad + L"\r\n");
  const QuorvelProcess quorvel(exe);
  const HWND strip = quorvel.WaitForStrip();
  ASSERT_NE(strip, nullptr) << "a message held the start";
  lock.reset();
  PostMessageW(strip, WM_CLOSE, 0, 0);
  EXPECT_EQ(quorvel.WaitForExit(), 0u);
  EXPECT_EQ(ReadUtf16(ini), L"[form]\r\ntop=50\r\nleft=50\r\n" +
                                FileSection({{0, held.wstring()}, {1, notepad}}) + kDefaultHints);
}

// The file emptied and written again as UTF-16 in place, as an editor saves it.
bool RewriteInPlace(const std::filesystem::path& path, const std::wstring& text) {
  const quorvel::win::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                                    nullptr, TRUNCATE_EXISTING, 0, nullptr));
  if (!file)
    return false;
  std::string bytes = "\xFF\xFE";
  for (const wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// A person editing the file by hand, a sync tool bringing it from another computer: the file is
// rewritten in place while the program runs. It is read within a second (the strip goes where
// it says), and the close writes what it holds, not what the program had before.
TEST_F(ExecutableTest, AnEditOfTheFileWhileRunningIsReadNotOverwritten) {
  WriteUtf16(ini, L"[form]\r\ntop=50\r\nleft=60\r\n[file]\r\nname0=" + notepad + L"\r\n");
  const QuorvelProcess quorvel(exe);
  const HWND strip = quorvel.WaitForStrip();
  ASSERT_NE(strip, nullptr);
  Sleep(300);
  const std::wstring edited = L"[form]\r\ntop=150\r\nleft=260\r\n[file]\r\nname0=" + notepad +
                              L"\r\nname1=" + notepad + L"\r\n[tab]\r\nname2=手で書いた\r\n";
  ASSERT_TRUE(RewriteInPlace(ini, edited));
  RECT r{};
  for (int i = 0; i < 150; ++i) {
    GetWindowRect(strip, &r);
    if (r.left == 260 && r.top == 150)
      break;
    Sleep(10);
  }
  EXPECT_EQ(r.left, 260);
  EXPECT_EQ(r.top, 150);
  EXPECT_EQ(ReadUtf16(ini), edited) << "nothing is written while the edit is read";
  PostMessageW(strip, WM_CLOSE, 0, 0);
  EXPECT_EQ(quorvel.WaitForExit(), 0u);
  EXPECT_EQ(ReadUtf16(ini), L"[form]\r\ntop=150\r\nleft=260\r\n" +
                                FileSection({{0, notepad}, {1, notepad}}) +
                                L"[tab]\r\nname2=手で書いた\r\nname0=ヒント 0\r\nname1=ヒント 1\r\n"
                                L"name3=ヒント 3\r\nname4=ヒント 4\r\n");
}

// Whether a key is held by some program: the system refuses it to anyone else.
bool KeyHeld(UINT modifiers, UINT key) {
  const quorvel::win::UniqueWindow probe(
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  if (!RegisterHotKey(probe.get(), 7, modifiers, key))
    return true;
  UnregisterHotKey(probe.get(), 7);
  return false;
}

// Whether the key is held within 1.5 s: the strip takes its key a moment after its icon's window
// comes, once it is up.
bool KeyHeldSoon(UINT modifiers, UINT key) {
  for (int i = 0; i < 150; ++i) {
    if (KeyHeld(modifiers, key))
      return true;
    Sleep(10);
  }
  return false;
}

// The show key is changed where a user changes it, in the file, while the program runs: the key
// the file now names is taken within a second, and the old one is given back.
TEST_F(ExecutableTest, AShowKeyEditedWhileRunningIsTakenAtOnce) {
  const std::wstring start = L"[form]\r\ntop=50\r\nleft=60\r\n[key]\r\nshow=Ctrl+Shift+F9\r\n";
  WriteUtf16(ini, start);
  const QuorvelProcess quorvel(exe);
  const HWND strip = quorvel.WaitForStrip();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(KeyHeldSoon(MOD_CONTROL | MOD_SHIFT, VK_F9));
  Sleep(300);
  ASSERT_TRUE(
      RewriteInPlace(ini, L"[form]\r\ntop=50\r\nleft=60\r\n[key]\r\nshow=Ctrl+Shift+F10\r\n"));
  EXPECT_TRUE(KeyHeldSoon(MOD_CONTROL | MOD_SHIFT, VK_F10));
  EXPECT_FALSE(KeyHeld(MOD_CONTROL | MOD_SHIFT, VK_F9)) << "the old key given back";
  PostMessageW(strip, WM_CLOSE, 0, 0);
  EXPECT_EQ(quorvel.WaitForExit(), 0u);
}

// The DLLs a process has loaded, lower case.
std::set<std::wstring> LoadedDlls(HANDLE process) {
  HMODULE modules[512];
  DWORD bytes = 0;
  std::set<std::wstring> names;
  if (!EnumProcessModules(process, modules, sizeof modules, &bytes))
    return names;
  for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < std::size(modules); ++i) {
    wchar_t name[MAX_PATH] = {};
    if (GetModuleBaseNameW(process, modules[i], name, MAX_PATH)) {
      std::wstring lower = name;
      for (wchar_t& c : lower)
        c = static_cast<wchar_t>(towlower(c));
      names.insert(lower);
    }
  }
  return names;
}

// The strip comes first; what it does not need to be seen comes once it shows (the icon and the
// drops), or at first use: the tooltips, and their library, with the mouse's first move over
// the strip, the About window when it is first opened.
TEST_F(ExecutableTest, WhatTheStripDoesNotNeedComesAfterItOrAtFirstUse) {
  WriteUtf16(ini, L"[form]\r\ntop=120\r\nleft=300\r\n[file]\r\nname0=" + notepad + L"\r\n");
  SetCursorPos(5, 700);  // away from the strip: no move reaches it by chance
  const QuorvelProcess quorvel(exe);
  const HWND strip = quorvel.WaitForStrip();  // and its icon
  ASSERT_NE(strip, nullptr);
  WaitForInputIdle(quorvel.Handle(), 5000);  // all it does once it shows, done
  EXPECT_FALSE(LoadedDlls(quorvel.Handle()).count(L"comctl32.dll")) << "no tips before the mouse";
  EXPECT_TRUE(WindowsOf(quorvel.Id(), L"TForm3", false).empty()) << "no About window yet";
  SendMessageW(strip, WM_MOUSEMOVE, 0, MAKELPARAM(20, 42));
  EXPECT_TRUE(LoadedDlls(quorvel.Handle()).count(L"comctl32.dll")) << "the tips came with it";
  PostMessageW(strip, WM_CLOSE, 0, 0);
  EXPECT_EQ(quorvel.WaitForExit(), 0u);
}

}  // namespace

namespace {

HWND TrayWindowOf(const QuorvelProcess& p) {
  const auto found = WindowsOf(p.Id(), L"QuorvelTrayWindow", false);
  return found.empty() ? nullptr : found.front();
}

// A second start, from the same path or from one that differs only in letter case, brings up
// the running strip and ends; the first keeps its one strip and its one icon.
TEST_F(ExecutableTest, ASecondStartShowsTheRunningStripAndEnds) {
  WriteUtf16(ini, L"[form]\r\ntop=50\r\nleft=50\r\n");
  const QuorvelProcess first(exe);
  const HWND strip = first.WaitForStrip();
  ASSERT_NE(strip, nullptr);
  const HWND tray = TrayWindowOf(first);
  ASSERT_NE(tray, nullptr);
  std::wstring capitals = exe.wstring();
  CharUpperBuffW(capitals.data(), static_cast<DWORD>(capitals.size()));
  ASSERT_NE(capitals, exe.wstring());
  const std::pair<const char*, std::filesystem::path> starts[] = {{"the same path", exe},
                                                                  {"in capitals", capitals}};
  for (const auto& [how, path] : starts) {
    SCOPED_TRACE(how);
    PostMessageW(tray, 0x401, 1, WM_LBUTTONDOWN);  // hidden from the icon
    for (int i = 0; i < 100 && IsWindowVisible(strip); ++i)
      Sleep(10);
    ASSERT_FALSE(IsWindowVisible(strip));

    const QuorvelProcess second(path);
    EXPECT_EQ(second.WaitForExit(10000), 0u);
    EXPECT_TRUE(WindowsOf(second.Id(), L"TForm1", false).empty());
    for (int i = 0; i < 100 && !IsWindowVisible(strip); ++i)
      Sleep(10);
    EXPECT_TRUE(IsWindowVisible(strip)) << "the running strip came up";
    EXPECT_EQ(WindowsOf(first.Id(), L"TForm1", false).size(), 1u);
    EXPECT_EQ(WindowsOf(first.Id(), L"QuorvelTrayWindow", false).size(), 1u);
  }

  // No window of the program has a taskbar button.
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, nullptr, nullptr)) != nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
    if (pid == first.Id() && IsWindowVisible(w)) {
      EXPECT_TRUE((ex & WS_EX_TOOLWINDOW) && !(ex & WS_EX_APPWINDOW));
    }
  }
  PostMessageW(strip, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitForExit(), 0u);
}

// One folder, two spellings: a start through a link to the folder finds the running program
// by the folder itself, not by the text of its path, and brings its strip up.
TEST_F(ExecutableTest, ASecondStartThroughALinkToTheFolderShowsTheRunningStrip) {
  const TempFolder other;
  const std::filesystem::path linked = other.Path() / L"linked";
  if (!MakeLink(linked, folder.Path()))
    GTEST_SKIP() << "no folder links here";
  ASSERT_TRUE(std::filesystem::exists(linked / L"Quorvel.exe"));
  WriteUtf16(ini, L"[form]\r\ntop=50\r\nleft=50\r\n");
  const QuorvelProcess first(exe);
  const HWND strip = first.WaitForStrip();
  ASSERT_NE(strip, nullptr);
  PostMessageW(TrayWindowOf(first), 0x401, 1, WM_LBUTTONDOWN);  // hidden from the icon
  for (int i = 0; i < 100 && IsWindowVisible(strip); ++i)
    Sleep(10);

  const QuorvelProcess second(linked / L"Quorvel.exe");
  EXPECT_EQ(second.WaitForExit(10000), 0u);
  EXPECT_TRUE(WindowsOf(second.Id(), L"TForm1", false).empty()) << "a second strip on one file";
  for (int i = 0; i < 100 && !IsWindowVisible(strip); ++i)
    Sleep(10);
  EXPECT_TRUE(IsWindowVisible(strip)) << "the running strip came up";
  PostMessageW(strip, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitForExit(), 0u);
}

// A second start while the first shows a start-up message (it cannot bring its strip up yet)
// says that Quorvel is running, instead of ending without a word.
TEST_F(ExecutableTest, ASecondStartThatCannotReachTheFirstSaysItIsRunning) {
  WriteUtf16(ini, L"[file]\r\nname0=" + (folder.Path() / L"gone.exe").wstring() + L"\r\n");
  const QuorvelProcess first(exe);
  HWND message = nullptr;
  for (int i = 0; i < 500 && !message; ++i) {
    Sleep(10);
    const auto boxes = WindowsOf(first.Id(), L"#32770", true);
    message = boxes.empty() ? nullptr : boxes.front();
  }
  ASSERT_NE(message, nullptr) << "no start-up message";
  const QuorvelProcess second(exe);
  HWND told = nullptr;
  for (int i = 0; i < 1000 && !told; ++i) {
    Sleep(10);
    const auto boxes = WindowsOf(second.Id(), L"#32770", true);
    told = boxes.empty() ? nullptr : boxes.front();
  }
  ASSERT_NE(told, nullptr) << "the second start ended without a word";
  wchar_t text[256] = {};
  GetDlgItemTextW(told, 0xFFFF, text, 256);
  EXPECT_STREQ(text, L"Quorvel はすでに起動しています。");
  PostMessageW(told, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(told, IDOK)));
  EXPECT_EQ(second.WaitForExit(10000), 0u);
  PostMessageW(message, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(message, IDOK)));
  const HWND strip = first.WaitForStrip();
  ASSERT_NE(strip, nullptr);
  PostMessageW(strip, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitForExit(), 0u);
}

// taskkill without /F (and shutdown helpers) send WM_CLOSE to every top-level window. With a
// settings file that cannot be written, that is one question; kept, every window goes on
// working, the icon's included.
TEST_F(ExecutableTest, AClosedWindowAsksOnceAndARefusedCloseKeepsEveryWindow) {
  WriteUtf16(ini, L"[form]\r\ntop=50\r\nleft=50\r\n");
  ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));
  const QuorvelProcess quorvel(exe);
  const HWND strip = quorvel.WaitForStrip();
  ASSERT_NE(strip, nullptr);
  const DWORD ui = GetWindowThreadProcessId(strip, nullptr);
  std::vector<HWND> all;
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, nullptr, nullptr)) != nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == quorvel.Id())
      all.push_back(w);
  }
  for (const HWND window : all)
    PostMessageW(window, WM_CLOSE, 0, 0);
  const HWND question = WaitForDialog(ui);
  ASSERT_NE(question, nullptr) << "the failed save was not asked about";
  Sleep(300);  // every close has arrived
  EXPECT_EQ(DialogsOf(ui).size(), 1u);
  PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(question, IDNO)));
  ASSERT_TRUE(ClosesWithin(question));
  Sleep(300);
  EXPECT_TRUE(DialogsOf(ui).empty()) << "the same close asked again";
  EXPECT_EQ(quorvel.WaitForExit(0), static_cast<DWORD>(STILL_ACTIVE));
  const HWND tray = TrayWindowOf(quorvel);
  ASSERT_NE(tray, nullptr) << "the icon's window went";
  PostMessageW(tray, 0x401, 1, WM_LBUTTONDOWN);
  for (int i = 0; i < 100 && IsWindowVisible(strip); ++i)
    Sleep(10);
  EXPECT_FALSE(IsWindowVisible(strip)) << "the icon no longer answers";
  PostMessageW(tray, 0x401, 1, WM_LBUTTONDOWN);
  for (int i = 0; i < 100 && !IsWindowVisible(strip); ++i)
    Sleep(10);
  EXPECT_TRUE(IsWindowVisible(strip));
  ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_NORMAL));
  PostMessageW(tray, WM_CLOSE, 0, 0);  // the icon's window alone asks as well
  EXPECT_EQ(quorvel.WaitForExit(), 0u);
}

// Logoff and shutdown reach a tray program only as end-session messages: the settings are
// written then, with the window where the user left it.
TEST_F(ExecutableTest, TheEndOfTheSessionWritesTheSettings) {
  WriteUtf16(ini, L"[form]\r\ntop=70\r\nleft=90\r\n[file]\r\nname0=" + notepad + L"\r\n");
  const QuorvelProcess quorvel(exe);
  const HWND strip = quorvel.WaitForStrip();
  ASSERT_NE(strip, nullptr);
  SetWindowPos(strip, nullptr, 140, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(strip, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK,
                                  10000, &answer));
  EXPECT_EQ(answer, TRUE);
  const std::wstring text = ReadUtf16(ini);
  EXPECT_EQ(text.rfind(L"[form]\r\ntop=160\r\nleft=140\r\n[file]\r\nname0=" + notepad, 0), 0u)
      << "written before the session ends";
  SendMessageTimeoutW(strip, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 10000, &answer);
  PostMessageW(strip, WM_CLOSE, 0, 0);
  EXPECT_EQ(quorvel.WaitForExit(), 0u);
}

// The screen's pixels of the first slot of the strip at 96 DPI.
std::vector<COLORREF> FirstSlotOnScreen(HWND strip) {
  RECT r{};
  GetWindowRect(strip, &r);
  const HDC screen = GetDC(nullptr);
  std::vector<COLORREF> pixels;
  for (int y = 26; y < 58; ++y) {
    for (int x = 2; x < 34; ++x)
      pixels.push_back(GetPixel(screen, r.left + x, r.top + y));
  }
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The pictures taken at one start are kept beside the settings and shown at the next, as they
// were; a kept-pictures file that is not whole is passed over without a word and made again, and
// what a killed write left behind goes, while a file of the user's that only looks like one stays.
TEST_F(ExecutableTest, KeepsItsPicturesForTheNextStart) {
  const std::filesystem::path kept = folder.Path() / L"Quorvel.pictures";
  const std::filesystem::path leftOver = folder.Path() / L"Quorvel.pictures.4242.0.tmp";
  // A file of the user's that only looks like the pictures' temporaries.
  const std::filesystem::path usersOwn = folder.Path() / L"Quorvel.pictures.4242.bak";
  const auto run = [&](std::vector<COLORREF>* shown) {
    WriteUtf16(ini, L"[form]\r\ntop=120\r\nleft=300\r\n[file]\r\nname0=" + notepad + L"\r\n");
    const QuorvelProcess quorvel(exe);
    const HWND strip = quorvel.WaitForStrip();
    ASSERT_NE(strip, nullptr) << "no strip (a message instead?)";
    *shown = FirstSlotOnScreen(strip);
    PostMessageW(strip, WM_CLOSE, 0, 0);
    EXPECT_EQ(quorvel.WaitForExit(), 0u);
  };
  const auto keptPaths = [&] {
    std::vector<std::wstring> paths;
    const std::vector<char> bytes = ReadWhole(kept);
    if (const auto pictures = quorvel::ReadKeptPictures(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))) {
      for (const quorvel::KeptPicture& p : *pictures)
        paths.emplace_back(p.path.begin(), p.path.end());
    }
    return paths;
  };

  std::vector<COLORREF> taken, fromKept, afterDamage;
  std::ofstream(leftOver) << "half";
  std::ofstream(usersOwn) << "mine";
  run(&taken);
  EXPECT_GT(std::set<COLORREF>(taken.begin(), taken.end()).size(), 2u) << "an icon, not a blank";
  EXPECT_EQ(keptPaths(), std::vector<std::wstring>{notepad});
  EXPECT_FALSE(std::filesystem::exists(leftOver));
  EXPECT_TRUE(std::filesystem::exists(usersOwn)) << "not ours to remove";

  run(&fromKept);
  EXPECT_EQ(fromKept, taken) << "the kept picture shows as the icon did";

  std::ofstream(kept, std::ios::binary | std::ios::trunc) << "QVKP damaged";
  run(&afterDamage);
  EXPECT_EQ(afterDamage, taken);
  EXPECT_EQ(keptPaths(), std::vector<std::wstring>{notepad}) << "made again";
}

// A drag that follows the mouse until it is told to drop: the button's state reaches a thread
// only with its own input, and this drag's mouse is moved from another thread.
class HandDropSource : public IDropSource {
 public:
  std::atomic<bool> letGo{false};
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the test's stack
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD) override {
    if (escape)
      return DRAGDROP_S_CANCEL;
    return letGo ? DRAGDROP_S_DROP : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// The mouse as the system has it, at a screen point, with a button's flag.
void MouseTo(POINT at, DWORD button = 0) {
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = at.x * 65535 / (cx - 1);
  in.mi.dy = at.y * 65535 / (cy - 1);
  in.mi.dwFlags = button | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}

// The user's first minute: a shortcut dragged from another program onto the strip is
// registered as itself, and a double click on it starts its program once, in its own folder and
// with the shortcut's arguments.
TEST_F(ExecutableTest, AShortcutDroppedOnTheStripStartsOnceOnADoubleClick) {
  const std::filesystem::path app = folder.Path() / L"app";
  std::filesystem::create_directory(app);
  const std::wstring probe = (app / L"probe.exe").wstring();
  ASSERT_TRUE(CopyFileW(LaunchProbeExe().c_str(), probe.c_str(), FALSE));
  const std::wstring lnk = (folder.Path() / L"プローブ.lnk").wstring();
  ASSERT_TRUE(MakeShortcut(lnk, {probe, L"--from-the-shortcut"}));
  const LaunchLog log(folder.Path() / L"launches.log");  // the program and its starts inherit it
  WriteUtf16(ini, L"[form]\r\ntop=300\r\nleft=300\r\n");
  const QuorvelProcess quorvel(exe);
  const HWND strip = quorvel.WaitForStrip();
  ASSERT_NE(strip, nullptr);
  WaitForInputIdle(quorvel.Handle(), 5000);
  POINT slot{18, 42};
  ClientToScreen(strip, &slot);

  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  {
    FilesObject files({lnk});
    HandDropSource source;
    const POINT from{slot.x + 200, slot.y + 200};
    MouseTo(from);
    Sleep(300);
    std::thread hand([&] {
      Sleep(300);
      for (int step = 1; step <= 5; ++step) {
        MouseTo({from.x + (slot.x - from.x) * step / 5, from.y + (slot.y - from.y) * step / 5});
        Sleep(100);
      }
      MouseTo(slot);
      Sleep(300);
      source.letGo = true;
      MouseTo({slot.x + 1, slot.y});
      Sleep(100);
      MouseTo(slot);
    });
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT dropped = DoDragDrop(&files, &source, DROPEFFECT_COPY, &effect);
    hand.join();
    EXPECT_EQ(dropped, DRAGDROP_S_DROP);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    CoDisconnectObject(&files, 0);  // no call of the other program's reaches it after this
  }
  OleUninitialize();
  for (int i = 0; i < 100 && ReadUtf16(ini).find(L"name0=" + lnk) == std::wstring::npos; ++i)
    Sleep(50);  // written within a second of the change
  EXPECT_NE(ReadUtf16(ini).find(L"name0=" + lnk + L"\r\n"), std::wstring::npos)
      << "the shortcut itself is registered";

  MouseTo({slot.x + 3, slot.y + 3});
  Sleep(300);
  for (const DWORD button :
       {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
    MouseTo({slot.x + 3, slot.y + 3}, button);
    Sleep(30);
  }
  const auto starts = log.WaitFor(1, 10000, 1500);
  ASSERT_EQ(starts.size(), 1u) << "a double click starts once";
  EXPECT_TRUE(std::filesystem::equivalent(starts[0].folder, app)) << "in the program's folder";
  EXPECT_NE(starts[0].commandLine.find(L"--from-the-shortcut"), std::wstring::npos);
  PostMessageW(strip, WM_CLOSE, 0, 0);
  EXPECT_EQ(quorvel.WaitForExit(), 0u);
  EXPECT_NE(ReadUtf16(ini).find(L"name0=" + lnk + L"\r\n"), std::wstring::npos);
}

}  // namespace
