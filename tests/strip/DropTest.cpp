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

namespace quorvel {
namespace {

using namespace quorvel::test;

// Serves the given files as CF_HDROP, or nothing at all (as dragged text would).
class FilesObject : public IDataObject {
 public:
  explicit FilesObject(std::vector<std::wstring> files) : files_(std::move(files)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives on the test's stack
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* m) override {
    if (files_.empty() || f->cfFormat != CF_HDROP || !(f->tymed & TYMED_HGLOBAL)) {
      return DV_E_FORMATETC;
    }
    std::wstring list;
    for (const auto& name : files_)
      list += name + L'\0';
    list += L'\0';
    const size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL g = GlobalAlloc(GHND, size);
    auto* d = static_cast<DROPFILES*>(GlobalLock(g));
    d->pFiles = sizeof(DROPFILES);
    d->fWide = TRUE;
    memcpy(d + 1, list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(g);
    m->tymed = TYMED_HGLOBAL;
    m->hGlobal = g;
    m->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
    return !files_.empty() && f->cfFormat == CF_HDROP ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  std::vector<std::wstring> files_;
};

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
  const Case cases[] = {
      {18, 42, DROPEFFECT_COPY, 0},   {18 + 32 * 9, 42, DROPEFFECT_COPY, 9},  // slots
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
  Over(At(18 + 64, 42));
  EXPECT_EQ(form->OutlinedSlot(), 2);
  Target()->DragLeave();
  EXPECT_EQ(form->OutlinedSlot(), -1);
}

TEST_F(DropTest, OnlyTheFirstFileLandsInTheNextFreeSlotOfTheCurrentTab) {
  form->Grid().AddFileToTab(0, u"C:\\first.exe");
  FilesObject three({L"C:\\a.exe", L"C:\\b.exe", L"C:\\c.exe"});
  EXPECT_EQ(DropAt(&three, At(18 + 32 * 7, 42)), static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(form->Grid().LastSlot[0], 0) << "registered once the drop has returned";
  EXPECT_EQ(form->OutlinedSlot(), -1);
  Pump();
  EXPECT_EQ(form->Grid().LastSlot[0], 1);
  EXPECT_EQ(form->Grid().SlotImages[0][1].SlotPath, u"C:\\a.exe");

  FilesObject text({});
  EXPECT_EQ(DropAt(&text, At(18, 42)), static_cast<DWORD>(DROPEFFECT_COPY))
      << "a slot takes whatever comes";
  EXPECT_EQ(DropAt(&three, At(33, 10)), static_cast<DWORD>(DROPEFFECT_NONE)) << "a header";
  Pump();
  EXPECT_EQ(form->Grid().LastSlot[0], 1) << "text, and drops off the slots, change nothing";
  EXPECT_EQ(form->OutlinedSlot(), -1);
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
