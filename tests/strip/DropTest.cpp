// Drops on the strip, through its OLE drop target, with a data object of the test's own.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "strip/DropTarget.h"
#include "tests/app/StripFixture.h"
#include "tests/support/FilesObject.h"

namespace quorvel {
namespace {

using namespace quorvel::test;

class DropTest : public StripFixture {
 protected:
  // What a source offers when it lets the target choose: copy, move or link.
  static constexpr DWORD kAnyEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  // A point of the strip in screen coordinates.
  POINTL At(int x, int y) {
    POINT p{x, y};
    ClientToScreen(form->Handle(), &p);
    return {p.x, p.y};
  }
  IDropTarget* Target() { return form->DropTargetOfStrip(); }
  // Each returns the effect the target answers to a source that allows `allowed`.
  DWORD Enter(IDataObject* data, POINTL pt, DWORD allowed = kAnyEffect) {
    DWORD effect = allowed;
    EXPECT_EQ(Target()->DragEnter(data, MK_LBUTTON, pt, &effect), S_OK);
    return effect;
  }
  DWORD Over(POINTL pt, DWORD allowed = kAnyEffect) {
    DWORD effect = allowed;
    EXPECT_EQ(Target()->DragOver(MK_LBUTTON, pt, &effect), S_OK);
    return effect;
  }
  // A drag that enters at `pt` and is dropped there; the files arrive once the drop has returned.
  DWORD DropAt(IDataObject* data, POINTL pt, DWORD allowed = kAnyEffect) {
    Enter(data, pt, allowed);
    DWORD effect = allowed;
    EXPECT_EQ(Target()->Drop(data, MK_LBUTTON, pt, &effect), S_OK);
    return effect;
  }
};

TEST_F(DropTest, SlotsAcceptACopyAndNothingElseDoes) {
  FilesObject exe({L"C:\\Tools\\edit.exe"});
  FilesObject text({});
  struct Case {
    int x, y;
    DWORD effect;
    int outlined;
  };
  // Over any slot the outline marks where the file will land: the next free slot.
  const Case cases[] = {
      {18, 42, DROPEFFECT_COPY, 0},   {18 + 32 * 9, 42, DROPEFFECT_COPY, 0},  // slots
      {33, 10, DROPEFFECT_NONE, -1},  {318, 10, DROPEFFECT_NONE, -1},         // the header band
      {319, 42, DROPEFFECT_NONE, -1},                                  // the page beyond the slots
      {400, 42, DROPEFFECT_NONE, -1}, {18, -30, DROPEFFECT_NONE, -1},  // off the strip
  };
  ASSERT_NE(Target(), nullptr);
  for (IDataObject* data : {static_cast<IDataObject*>(&exe), static_cast<IDataObject*>(&text)}) {
    for (const Case& c : cases) {
      EXPECT_EQ(Enter(data, At(c.x, c.y)), c.effect) << "entering at " << c.x << "," << c.y;
      EXPECT_EQ(form->OutlinedSlot(), c.outlined);
    }
    // A drag moving over the strip: each answer is that of the place under the pointer.
    Enter(data, At(400, 42));
    for (const Case& c : cases) {
      EXPECT_EQ(Over(At(c.x, c.y)), c.effect) << "over " << c.x << "," << c.y;
      EXPECT_EQ(form->OutlinedSlot(), c.outlined) << "outlined, over " << c.x << "," << c.y;
    }
  }
  for (int i = 0; i < 3; ++i)
    form->Grid().AddFileToTab(0, u"C:\\Tools\\app.exe");
  for (const int x : {18, 18 + 64, 18 + 32 * 7}) {
    Over(At(x, 42));
    EXPECT_EQ(form->OutlinedSlot(), 3) << "over " << x;
  }
  Target()->DragLeave();
  EXPECT_EQ(form->OutlinedSlot(), -1);
}

TEST_F(DropTest, EveryFileLandsInTheNextFreeSlotsOfTheCurrentTab) {
  form->Grid().AddFileToTab(0, u"C:\\first.exe");
  FilesObject three({L"C:\\a.exe", L"C:\\b.exe", L"C:\\c.exe"});
  EXPECT_EQ(DropAt(&three, At(18 + 32 * 7, 42)), static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(form->Grid().LastSlot[0], 0) << "registered once the drop has returned";
  EXPECT_EQ(form->OutlinedSlot(), -1);
  Pump();
  EXPECT_EQ(form->Grid().LastSlot[0], 3);
  EXPECT_EQ(form->Grid().SlotImages[0][1].SlotPath, u"C:\\a.exe");
  EXPECT_EQ(form->Grid().SlotImages[0][2].SlotPath, u"C:\\b.exe");
  EXPECT_EQ(form->Grid().SlotImages[0][3].SlotPath, u"C:\\c.exe");
  EXPECT_TRUE(dialogs.notified.empty());

  FilesObject text({});
  EXPECT_EQ(DropAt(&text, At(18, 42)), static_cast<DWORD>(DROPEFFECT_COPY))
      << "a slot takes whatever comes";
  EXPECT_EQ(DropAt(&three, At(33, 10)), static_cast<DWORD>(DROPEFFECT_NONE)) << "a header";
  Pump();
  EXPECT_EQ(form->Grid().LastSlot[0], 3) << "text, and drops off the slots, change nothing";
  EXPECT_EQ(form->OutlinedSlot(), -1);
}

// A tab with room for two takes the first two files; the rest are named in one message.
TEST_F(DropTest, FilesThatFindNoRoomAreNamedInOneMessage) {
  for (int i = 0; i < 8; ++i)
    form->Grid().AddFileToTab(0, u"C:\\Tools\\app.exe");
  FilesObject four({L"C:\\a.exe", L"C:\\b.exe", L"C:\\c.exe", L"C:\\d.exe"});
  EXPECT_EQ(DropAt(&four, At(18, 42)), static_cast<DWORD>(DROPEFFECT_COPY));
  Pump();
  EXPECT_EQ(form->Grid().LastSlot[0], 9);
  EXPECT_EQ(form->Grid().SlotImages[0][8].SlotPath, u"C:\\a.exe");
  EXPECT_EQ(form->Grid().SlotImages[0][9].SlotPath, u"C:\\b.exe");
  ASSERT_EQ(dialogs.notified.size(), 1u);
  EXPECT_EQ(dialogs.notified[0].substr(0, 20), u"C:\\c.exe\r\nC:\\d.exe\r\n");
}

// Over a full tab the drag is told no, so the cursor says what will happen: nothing.
TEST_F(DropTest, AFullTabTakesNoDrop) {
  for (int i = 0; i < 10; ++i)
    form->Grid().AddFileToTab(0, u"C:\\Tools\\app.exe");
  FilesObject exe({L"C:\\Tools\\edit.exe"});
  EXPECT_EQ(Enter(&exe, At(18, 42)), static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(Over(At(18 + 32 * 5, 42)), static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(form->OutlinedSlot(), -1);
  EXPECT_EQ(DropAt(&exe, At(18, 42)), static_cast<DWORD>(DROPEFFECT_NONE));
  Pump();
  EXPECT_TRUE(dialogs.notified.empty());
  form->Grid().RemoveSlot(4);
  EXPECT_EQ(Enter(&exe, At(18, 42)), static_cast<DWORD>(DROPEFFECT_COPY)) << "room again";
  EXPECT_EQ(form->OutlinedSlot(), 9);
  Target()->DragLeave();
}

// Files are taken as a copy: a source that allows only a move or a link gets no drop, and no slot
// is outlined for it.
TEST_F(DropTest, ASourceThatAllowsNoCopyDropsNothing) {
  FilesObject exe({L"C:\\Tools\\edit.exe"});
  for (const DWORD allowed : {DWORD{DROPEFFECT_MOVE}, DWORD{DROPEFFECT_LINK},
                              DWORD{DROPEFFECT_MOVE | DROPEFFECT_LINK}, DWORD{DROPEFFECT_NONE}}) {
    SCOPED_TRACE(allowed);
    EXPECT_EQ(Enter(&exe, At(18, 42), allowed), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(Over(At(18 + 32, 42), allowed), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(form->OutlinedSlot(), -1);
    EXPECT_EQ(DropAt(&exe, At(18, 42), allowed), static_cast<DWORD>(DROPEFFECT_NONE));
    Pump(20);
    EXPECT_EQ(form->Grid().LastSlot[0], -1);
  }
}

// While the removal question is open nothing is taken: the drag is told so, and a drop made
// anyway registers nothing, then or after the answer.
TEST_F(DropTest, NothingIsTakenWhileAQuestionIsOpen) {
  form->Grid().AddFileToTab(0, u"C:\\Tools\\kept.exe");
  FilesObject exe({L"C:\\Tools\\edit.exe"});
  DWORD entered = 0, over = 0, dropped = 0;
  dialogs.duringDialog = [&] {
    entered = Enter(&exe, At(18 + 32, 42));
    over = Over(At(18 + 64, 42));
    EXPECT_EQ(form->OutlinedSlot(), -1);
    dropped = DropAt(&exe, At(18 + 64, 42));
    Pump(20);
  };
  SendMessageW(form->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(18, 42));
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(entered, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(over, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(dropped, static_cast<DWORD>(DROPEFFECT_NONE));
  Pump();
  EXPECT_EQ(form->Grid().LastSlot[0], 0);
  EXPECT_EQ(form->Grid().SlotImages[0][0].SlotPath, u"C:\\Tools\\kept.exe");
  EXPECT_EQ(DropAt(&exe, At(18, 42)), static_cast<DWORD>(DROPEFFECT_COPY)) << "and after it";
}

// A failure inside the target never crosses into OLE: each call answers an error and takes
// nothing.
TEST(DropTarget, AFailureStaysInsideTheTarget) {
  const auto fail = [] { throw std::runtime_error("failed on purpose"); };
  win::DropTarget* raw = new win::DropTarget(
      {[&](POINT) -> bool {
         fail();
         return true;
       },
       [&] { fail(); }, [&](POINT, const std::vector<std::u16string>&) { fail(); }});
  FilesObject exe({L"C:\\Tools\\edit.exe"});
  DWORD effect = DROPEFFECT_COPY;
  EXPECT_EQ(raw->DragEnter(&exe, MK_LBUTTON, {1, 1}, &effect), E_UNEXPECTED);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  effect = DROPEFFECT_COPY;
  EXPECT_EQ(raw->DragOver(MK_LBUTTON, {1, 1}, &effect), E_UNEXPECTED);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(raw->DragLeave(), E_UNEXPECTED);
  effect = DROPEFFECT_COPY;
  EXPECT_EQ(raw->Drop(&exe, MK_LBUTTON, {1, 1}, &effect), E_UNEXPECTED);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  raw->Release();
}

}  // namespace
}  // namespace quorvel
