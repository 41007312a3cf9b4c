// The strip's arrangement across its life: held whole through start-up, on disk within a second
// of every change, and a close that never ends with the user's work silently lost.
#include <windows.h>
#include <dbt.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "core/TextEncoding.h"
#include "tests/app/StripFixture.h"
#include "tray/HiddenWindow.h"

namespace quorvel {
namespace {

using namespace quorvel::test;

class LifecycleTest : public StripFixture {
 protected:
  void Put(const std::u16string& text) { files.files[kIni] = EncodeUtf16LeWithBom(text); }
  std::u16string Stored() { return DecodeSettingsText(files.files.at(kIni), ansi); }
  bool StoredHas(const std::u16string& line) {
    return files.files.count(kIni) && Stored().find(line + u"\r\n") != std::u16string::npos;
  }
  // Runs the strip's messages until `done`, for at most three seconds.
  static bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i)
      Pump(10);
    return done();
  }
};

// A close, a session's end and a second look for the tray icon, all while the message about a
// missing program is open at start: nothing is written from the half-loaded arrangement, and
// the close is carried out with the whole one.
TEST_F(LifecycleTest, AStartUpMessageHoldsEverythingUntilTheArrangementIsWhole) {
  form.reset();
  Pump();
  Put(u"[form]\r\ntop=100\r\nleft=200\r\n[file]\r\nname0=C:\\gone.exe\r\nname1=C:\\a.exe\r\n"
      u"name2=C:\\b.exe\r\n[tab]\r\nname0=よく使う\r\n");
  icons.outcomes[u"C:\\gone.exe"] = IconOutcome::NoIcon;
  bool held = false;
  dialogs.duringDialog = [&] {
    const HWND strip = FindWindowW(L"TForm1", L"Form1");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(FindWindowW(win::HiddenWindow::kClassName, nullptr), nullptr)
        << "no tray icon to take commands yet";
    SendMessageW(strip, WM_CLOSE, 0, 0);
    EXPECT_TRUE(SendMessageW(strip, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    SendMessageW(strip, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    held = IsWindow(strip) && files.writes == 0;
  };
  form = Start();
  dialogs.duringDialog = nullptr;
  ASSERT_EQ(dialogs.notified.size(), 1u);
  EXPECT_TRUE(held) << "the close waited and nothing was written";
  EXPECT_TRUE(PumpUntil([&] { return form->Handle() == nullptr; })) << "the held close";
  EXPECT_EQ(files.writes, 1);
  for (const std::u16string line :
       {u"top=100", u"left=200", u"name0=C:\\a.exe", u"name1=C:\\b.exe", u"name0=よく使う"})
    EXPECT_TRUE(StoredHas(line)) << std::string(line.begin(), line.end());
}

TEST_F(LifecycleTest, EveryChangeIsWrittenWithoutAClose) {
  commands.chosen = u"C:\\Tools\\edit.exe";
  form->Run(MenuCommand::Open);
  ASSERT_TRUE(PumpUntil([&] { return StoredHas(u"name0=C:\\Tools\\edit.exe"); }));

  commands.typed = u"仕事用";
  form->Run(MenuCommand::Hint);
  ASSERT_TRUE(PumpUntil([&] { return StoredHas(u"name0=仕事用"); }));

  SetWindowPos(form->Handle(), nullptr, 345, 234, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(PumpUntil([&] { return StoredHas(u"left=345") && StoredHas(u"top=234"); }));

  // The removal's answer is a change too.
  dialogs.answerYes = true;
  SendMessageW(form->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(18, 42));
  EXPECT_TRUE(PumpUntil([&] { return StoredHas(u"name0="); }));
  EXPECT_NE(form->Handle(), nullptr) << "written with the program running";
}

TEST_F(LifecycleTest, ABurstOfChangesMakesOneWrite) {
  for (const char16_t* path : {u"C:\\a.exe", u"C:\\b.exe", u"C:\\c.exe"}) {
    commands.chosen = path;
    form->Run(MenuCommand::Open);
  }
  ASSERT_TRUE(PumpUntil([&] { return files.writes > 0; }));
  Pump(700);
  EXPECT_EQ(files.writes, 1);
  EXPECT_TRUE(StoredHas(u"name2=C:\\c.exe"));
}

TEST_F(LifecycleTest, AWriteThatFailsQuietlyIsTriedAgain) {
  files.failWrites = true;
  commands.chosen = u"C:\\a.exe";
  form->Run(MenuCommand::Open);
  Pump(800);
  EXPECT_TRUE(dialogs.asked.empty() && dialogs.errors.empty() && dialogs.notified.empty())
      << "a save the user did not ask for fails quietly";
  files.failWrites = false;
  EXPECT_TRUE(PumpUntil([&] { return StoredHas(u"name0=C:\\a.exe"); }));
}

// A program that lives in the notification area says there, once, that its settings are not
// being kept: after three quiet tries have failed, and not again until one has succeeded.
TEST_F(LifecycleTest, SavesThatKeepFailingAreToldOnceFromTheIcon) {
  files.failWrites = true;
  std::atomic<int> tries{0};
  files.duringWrite = [&] { ++tries; };
  commands.chosen = u"C:\\a.exe";
  form->Run(MenuCommand::Open);
  const auto told = [&] { return std::wstring(form->NotifyIconData().szInfo); };
  const auto pumpUntil = [](const std::function<bool()>& done, int ms) {
    for (const ULONGLONG end = GetTickCount64() + ms; !done() && GetTickCount64() < end;)
      Pump(10);
    return done();
  };
  ASSERT_TRUE(pumpUntil([&] { return tries == 2; }, 4000));
  EXPECT_EQ(told(), L"") << "two failed tries are not yet worth a word";
  ASSERT_TRUE(pumpUntil([&] { return !told().empty(); }, 4000));
  EXPECT_EQ(tries, 3);
  EXPECT_EQ(told(), L"C:\\Apps\\Quorvel.ini に書き込めません\r\n(no room on the disk)");
  EXPECT_EQ(form->NotifyIconData().dwInfoFlags & NIIF_WARNING, static_cast<DWORD>(NIIF_WARNING));
  EXPECT_TRUE(dialogs.asked.empty() && dialogs.notified.empty()) << "no dialog for it";
  files.failWrites = false;
  EXPECT_TRUE(pumpUntil([&] { return told().empty(); }, 4000)) << "gone once a save succeeds";
  EXPECT_TRUE(StoredHas(u"name0=C:\\a.exe"));
}

// The file work of a quiet save runs off the strip's thread, on what the arrangement was: a
// share that stops answering holds the write, never the strip.
TEST_F(LifecycleTest, AQuietSaveThatHangsNeverHoldsTheStrip) {
  const DWORD ui = GetCurrentThreadId();
  std::atomic<DWORD> writer{0};
  const win::UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  files.duringWrite = [&] {
    writer = GetCurrentThreadId();
    WaitForSingleObject(release.get(), 5000);
  };
  commands.chosen = u"C:\\a.exe";
  form->Run(MenuCommand::Open);
  ASSERT_TRUE(PumpUntil([&] { return writer != 0; }));
  EXPECT_NE(writer, ui) << "the strip's own thread waited on the file";
  commands.chosen = u"C:\\b.exe";
  form->Run(MenuCommand::Open);  // the strip goes on while the write hangs
  Pump(700);
  EXPECT_EQ(form->Grid().SlotImages[0][1].SlotPath, u"C:\\b.exe");
  SetEvent(release.get());
  EXPECT_TRUE(PumpUntil([&] { return StoredHas(u"name1=C:\\b.exe"); }))
      << "the change made meanwhile follows";
  EXPECT_TRUE(StoredHas(u"name0=C:\\a.exe"));
}

// A placeholder's drive is asked about off the strip's thread: a share that does not answer
// never holds the strip, and the program's picture comes once it has answered.
TEST_F(LifecycleTest, ADriveThatDoesNotAnswerNeverHoldsTheStrip) {
  form.reset();
  Pump();
  const std::u16string program = u"\\\\server\\share\\app.exe";
  Put(u"[file]\r\nname0=" + program + u"\r\n");
  icons.absentVolumes = {u"\\\\server\\share\\"};
  form = Start();
  ASSERT_TRUE(form->Grid().SlotImages[0][0].Placeholder);
  const DWORD ui = GetCurrentThreadId();
  std::atomic<DWORD> asker{0};
  const win::UniqueHandle answer(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  icons.absentVolumes.clear();  // the share is back, and slow to say so
  icons.askingVolume = [&] {
    asker = GetCurrentThreadId();
    WaitForSingleObject(answer.get(), 5000);
  };
  SendMessageW(form->Handle(), WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0);
  ASSERT_TRUE(PumpUntil([&] { return asker != 0; }));
  EXPECT_NE(asker, ui) << "the strip's own thread waited for the share";
  commands.typed = u"待たない";
  form->Run(MenuCommand::Hint);  // the strip goes on meanwhile
  EXPECT_EQ(form->Grid().TabItems[0].Hint, u"待たない");
  SetEvent(answer.get());
  EXPECT_TRUE(PumpUntil([&] { return !form->Grid().SlotImages[0][0].Placeholder; }));
  EXPECT_EQ(FakeIconPort::PathOf(form->Grid().SlotImages[0][0].Picture), program);
  icons.askingVolume = nullptr;
}

}  // namespace
}  // namespace quorvel
