#include <windows.h>

#include <dlgs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ModalDialogs.h"
#include "tests/support/Shortcut.h"
#include "tests/support/TempFolder.h"
#include "win/UiFont.h"
#include "win/WinCommandDialogs.h"

namespace quorvel::win {
namespace {

using test::ClosesWithin;
using test::WaitForDialog;

struct Seen {
  std::wstring caption, prompt, startValue;
  bool closed = false;  // by the button pressed
};

// Waits for the query of `thread`, notes it, types `text` (unless null) and presses `button`.
Seen Answer(DWORD thread, const wchar_t* text, int button) {
  Seen seen;
  const HWND dlg = WaitForDialog(thread);
  if (!dlg)
    return seen;
  wchar_t buffer[256] = {};
  GetWindowTextW(dlg, buffer, 256);
  seen.caption = buffer;
  GetDlgItemTextW(dlg, kQueryPromptId, buffer, 256);
  seen.prompt = buffer;
  GetDlgItemTextW(dlg, kQueryEditId, buffer, 256);
  seen.startValue = buffer;
  if (text)
    SetDlgItemTextW(dlg, kQueryEditId, text);
  PostMessageW(dlg, WM_COMMAND, button, 0);
  seen.closed = ClosesWithin(dlg);
  return seen;
}

TEST(InputQuery, OkGivesTheFieldEmptyIncludedAndCancelGivesNothing) {
  Win32CommandDialogs dialogs;
  const DWORD self = GetCurrentThreadId();
  struct Case {
    const wchar_t* typed;
    int button;
    std::optional<std::u16string> expected;
  };
  const Case cases[] = {
      {L"仕事用 \U0001F600", IDOK, u"仕事用 \U0001F600"},
      {L"", IDOK, u""},
      {nullptr, IDOK, u"ヒント 1"},
      {L"discarded", IDCANCEL, std::nullopt},
  };
  for (const Case& c : cases) {
    Seen seen;
    std::thread answer([&] { seen = Answer(self, c.typed, c.button); });
    const auto result =
        dialogs.InputQuery(u"Quorvel", u"タブ「アプリ 1」にヒントを設定", u"ヒント 1");
    answer.join();
    EXPECT_TRUE(seen.closed);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(seen.caption, L"Quorvel");
    EXPECT_EQ(seen.prompt, L"タブ「アプリ 1」にヒントを設定");
    EXPECT_EQ(seen.startValue, L"ヒント 1");
  }
}

// A Japanese hint typed into the field shows, and comes back: the whole dialog is in the
// strip's face, which has the glyphs ("MS Shell Dlg" showed boxes in the field).
TEST(InputQuery, AJapaneseHintTypedIntoTheFieldShowsAndComesBack) {
  Win32CommandDialogs dialogs;
  const DWORD self = GetCurrentThreadId();
  const std::wstring typed = L"仕事用のツール「改」";
  std::wstring face;
  int missingGlyphs = -1;
  std::thread answer([&] {
    const HWND dlg = WaitForDialog(self);
    if (!dlg)
      return;
    const HWND edit = GetDlgItem(dlg, kQueryEditId);
    for (const wchar_t c : typed)
      SendMessageW(edit, WM_CHAR, c, 1);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    face = lf.lfFaceName;
    const HDC dc = GetDC(edit);
    const HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(typed.size());
    GetGlyphIndicesW(dc, typed.c_str(), static_cast<int>(typed.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    missingGlyphs = static_cast<int>(std::count(glyphs.begin(), glyphs.end(), WORD{0xFFFF}));
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
  });
  const auto result = dialogs.InputQuery(u"Quorvel", u"タブ「アプリ 1」にヒントを設定", u"");
  answer.join();
  EXPECT_EQ(face, UiFaceName());
  EXPECT_EQ(missingGlyphs, 0) << "no character of it shows as a box";
  EXPECT_EQ(result, std::u16string(typed.begin(), typed.end()));
}

// The system's open-file dialog (its DLL is loaded at the first use): the name typed into it
// comes back on Open, nothing on Cancel.
TEST(ChooseExecutable, OpenGivesTheTypedPathAndCancelGivesNothing) {
  wchar_t windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  const std::wstring notepad = std::wstring(windows) + L"\\notepad.exe";
  Win32CommandDialogs dialogs;
  const DWORD self = GetCurrentThreadId();
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "Open" : "Cancel");
    bool shown = false, closed = false;
    std::thread answer([&] {
      const HWND dlg = WaitForDialog(self);
      shown = dlg != nullptr;
      if (!dlg)
        return;
      if (open)
        SetDlgItemTextW(dlg, cmb13, notepad.c_str());  // the file name field
      PostMessageW(dlg, WM_COMMAND, open ? IDOK : IDCANCEL, 0);
      closed = ClosesWithin(dlg);
    });
    const auto chosen = dialogs.ChooseExecutable();
    answer.join();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    if (open)
      EXPECT_EQ(chosen, std::u16string(notepad.begin(), notepad.end()));
    else
      EXPECT_EQ(chosen, std::nullopt);
  }
}

// A shortcut chosen in the dialog comes back as itself, as a drop gives it, not as its target;
// the dialog offers shortcuts beside programs.
TEST(ChooseExecutable, AChosenShortcutComesBackAsItself) {
  test::TempFolder dir;
  wchar_t windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  const std::wstring lnk = (dir.Path() / L"メモ帳.lnk").wstring();
  ASSERT_TRUE(test::MakeShortcut(lnk, {std::wstring(windows) + L"\\notepad.exe"}));
  Win32CommandDialogs dialogs;
  const DWORD self = GetCurrentThreadId();
  std::vector<std::wstring> filters;
  std::thread answer([&] {
    const HWND dlg = WaitForDialog(self);
    if (!dlg)
      return;
    const HWND types = GetDlgItem(dlg, cmb1);  // the file type list
    const int count = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t text[256] = {};
      SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      filters.push_back(text);
    }
    SetDlgItemTextW(dlg, cmb13, lnk.c_str());
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    ClosesWithin(dlg);
  });
  const auto chosen = dialogs.ChooseExecutable();
  answer.join();
  EXPECT_EQ(chosen, std::u16string(lnk.begin(), lnk.end()));
  EXPECT_EQ(filters, (std::vector<std::wstring>{L"exe", L"ショートカット"}));
}

}  // namespace
}  // namespace quorvel::win
