#include "strip/DropTarget.h"

#include <shellapi.h>

#include "win/SystemDlls.h"
#include "win/Utf16.h"

namespace quorvel::win {

namespace {

// Releases a storage medium on every path.
class Medium {
 public:
  STGMEDIUM m{};
  Medium() = default;
  Medium(const Medium&) = delete;
  Medium& operator=(const Medium&) = delete;
  ~Medium() {
    if (m.tymed != TYMED_NULL)
      sys::ReleaseStgMedium(&m);
  }
};

}  // namespace

std::vector<std::u16string> DroppedFiles(IDataObject* data) {
  std::vector<std::u16string> files;
  if (!data)
    return files;
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  Medium medium;
  if (FAILED(data->GetData(&format, &medium.m)) || medium.m.tymed != TYMED_HGLOBAL)
    return files;
  const auto drop = static_cast<HDROP>(GlobalLock(medium.m.hGlobal));
  if (!drop)
    return files;
  const UINT count = sys::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(sys::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    name.resize(sys::DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    files.push_back(ToU16(name));
  }
  GlobalUnlock(medium.m.hGlobal);
  return files;
}

HRESULT DropTarget::QueryInterface(REFIID riid, void** out) {
  if (!out)
    return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
    *out = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG DropTarget::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0)
    delete this;
  return static_cast<ULONG>(left);
}

// Files are taken as a copy; a source that allows no copy (a move or a link only) gets no drop,
// and nothing is outlined for it.
DWORD DropTarget::Answer(POINTL pt, DWORD allowed) const {
  if (!(allowed & DROPEFFECT_COPY)) {
    if (handlers_.leave)
      handlers_.leave();
    return DROPEFFECT_NONE;
  }
  return handlers_.accepts && handlers_.accepts(POINT{pt.x, pt.y}) ? DROPEFFECT_COPY
                                                                   : DROPEFFECT_NONE;
}

// No exception may cross into OLE: a failure takes nothing and says so.
template <typename Work>
HRESULT DropTarget::Guarded(DWORD* effect, Work&& work) noexcept {
  try {
    work();
    return S_OK;
  } catch (...) {
    if (effect)
      *effect = DROPEFFECT_NONE;
    return E_UNEXPECTED;
  }
}

HRESULT DropTarget::DragEnter(IDataObject*, DWORD, POINTL pt, DWORD* effect) {
  return Guarded(effect, [&] {
    if (effect)
      *effect = Answer(pt, *effect);
  });
}

HRESULT DropTarget::DragOver(DWORD, POINTL pt, DWORD* effect) {
  return Guarded(effect, [&] {
    if (effect)
      *effect = Answer(pt, *effect);
  });
}

HRESULT DropTarget::DragLeave() {
  return Guarded(nullptr, [&] {
    if (handlers_.leave)
      handlers_.leave();
  });
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD, POINTL pt, DWORD* effect) {
  return Guarded(effect, [&] {
    const DWORD answer = Answer(pt, effect ? *effect : DROPEFFECT_NONE);
    if (effect)
      *effect = answer;
    if (handlers_.leave)
      handlers_.leave();
    if (answer != DROPEFFECT_NONE && handlers_.drop) {
      handlers_.drop(POINT{pt.x, pt.y}, DroppedFiles(data));
    }
  });
}

DropRegistration::DropRegistration(HWND window, DropTarget::Handlers handlers) : window_(window) {
  target_.Attach(new DropTarget(std::move(handlers)));  // the one reference it is made with
  registered_ = SUCCEEDED(sys::RegisterDragDrop(window_, target_.Get()));
}

DropRegistration::~DropRegistration() {
  if (registered_)
    sys::RevokeDragDrop(window_);
}

}  // namespace quorvel::win
