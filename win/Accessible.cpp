#include "win/Accessible.h"

#include <new>

#include "win/Handles.h"
#include "win/SystemDlls.h"

namespace quorvel::win {

struct AccessibleHost::Link {
  AccessibleSource* source = nullptr;
};

namespace {

// No exception may cross COM: a failure inside becomes an HRESULT.
template <typename F>
HRESULT Guarded(F&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// The texts a reader is given are BSTRs, which oleaut32 makes: loaded at the first one, as
// oleacc is, so that no start of the program pays for it.
decltype(&SysAllocStringLen) AllocString() {
  static const auto alloc = [] {
    static const UniqueModule module(
        LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    return sys::FunctionOf<decltype(SysAllocStringLen)>(module.get(), "SysAllocStringLen");
  }();
  return alloc;
}

HRESULT Text(const std::u16string& text, BSTR* out) {
  *out = nullptr;
  if (text.empty())
    return S_FALSE;
  const auto alloc = AllocString();
  if (!alloc)
    return E_FAIL;
  *out = alloc(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

void SetChild(VARIANT* out, long childId) {
  out->vt = VT_I4;
  out->lVal = childId;
}

// oleacc, loaded at a reader's first question: most starts of the program never need it.
struct Oleacc {
  UniqueModule module;
  decltype(&LresultFromObject) lresultFromObject = nullptr;
  decltype(&AccessibleObjectFromWindow) objectFromWindow = nullptr;
};

const Oleacc& OleaccDll() {
  static const Oleacc dll = [] {
    Oleacc o;
    o.module.reset(LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (o.module) {
      o.lresultFromObject =
          sys::FunctionOf<decltype(LresultFromObject)>(o.module.get(), "LresultFromObject");
      o.objectFromWindow = sys::FunctionOf<decltype(AccessibleObjectFromWindow)>(
          o.module.get(), "AccessibleObjectFromWindow");
    }
    return o;
  }();
  return dll;
}

// The object of a child window, as its own window answers for it.
HRESULT WindowObject(HWND window, IDispatch** out) {
  const auto objectFromWindow = OleaccDll().objectFromWindow;
  if (!objectFromWindow)
    return E_FAIL;
  return objectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                          reinterpret_cast<void**>(out));
}

HRESULT SetPart(VARIANT* out, const AccessiblePart& part, int index) {
  if (part.window) {
    IDispatch* object = nullptr;
    const HRESULT hr = WindowObject(part.window, &object);
    if (FAILED(hr))
      return hr;
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
    return S_OK;
  }
  SetChild(out, ChildIdOfPart(index));
  return S_OK;
}

bool Within(HWND window, HWND focus) {
  return focus && (focus == window || IsChild(window, focus));
}

class Accessible final : public IAccessible {
 public:
  explicit Accessible(std::shared_ptr<AccessibleHost::Link> link) : link_(std::move(link)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out)
      return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = InterlockedDecrement(&refs_);
    if (left == 0)
      delete this;
    return left;
  }

  // Readers call the interface directly; there is no type library to dispatch through.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count)
      return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info)
      *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    if (!out)
      return E_POINTER;
    *out = nullptr;
    return Call([&](AccessibleSource& s) { return WindowObject(s.Window(), out); });
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count)
      return E_POINTER;
    return Call([&](AccessibleSource& s) {
      *count = s.PartCount();
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out)
      return E_POINTER;
    *out = nullptr;
    return Call([&](AccessibleSource& s) -> HRESULT {
      const std::optional<int> part = PartOf(s, child);
      if (!part || *part < 0)
        return E_INVALIDARG;
      const AccessiblePart p = s.Part(*part);
      return p.window ? WindowObject(p.window, out) : S_FALSE;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    return TextOf(child, out, &AccessiblePart::name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return TextOf(child, out, &AccessiblePart::value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return TextOf(child, out, &AccessiblePart::description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    if (!out)
      return E_POINTER;
    out->vt = VT_EMPTY;  // as VariantInit does
    return OfPart(child, [&](AccessibleSource&, const AccessiblePart& p, int) {
      out->vt = VT_I4;
      out->lVal = p.role;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    if (!out)
      return E_POINTER;
    out->vt = VT_EMPTY;  // as VariantInit does
    return OfPart(child, [&](AccessibleSource& s, const AccessiblePart& p, int part) {
      long state = p.state;
      const HWND window = s.Window();
      if (!IsWindowVisible(window))
        state |= STATE_SYSTEM_INVISIBLE;
      const HWND focus = GetFocus();
      if ((p.window && Within(p.window, focus)) || (focus == window && s.FocusedPart() == part))
        state |= STATE_SYSTEM_FOCUSED;
      out->vt = VT_I4;
      out->lVal = state;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override {
    if (!out)
      return E_POINTER;
    *out = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (!file || !topic)
      return E_POINTER;
    *file = nullptr;
    *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return TextOf(child, out, &AccessiblePart::shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    if (!out)
      return E_POINTER;
    out->vt = VT_EMPTY;  // as VariantInit does
    return Call([&](AccessibleSource& s) -> HRESULT {
      const HWND window = s.Window(), focus = GetFocus();
      if (focus == window) {
        SetChild(out, s.FocusedPart() < 0 ? CHILDID_SELF : ChildIdOfPart(s.FocusedPart()));
        return S_OK;
      }
      for (int i = 0; i < s.PartCount(); ++i) {
        const AccessiblePart p = s.Part(i);
        if (p.window && Within(p.window, focus))
          return SetPart(out, p, i);
      }
      return S_FALSE;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (!out)
      return E_POINTER;
    out->vt = VT_EMPTY;  // as VariantInit does
    return Call([&](AccessibleSource& s) -> HRESULT {
      const int selected = s.SelectedPart();
      if (selected < 0 || selected >= s.PartCount())
        return S_FALSE;
      SetChild(out, ChildIdOfPart(selected));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return TextOf(child, out, &AccessiblePart::defaultAction);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return OfPart(child, [&](AccessibleSource& s, const AccessiblePart&, int part) {
      return part >= 0 && s.Select(part, flags) ? S_OK : DISP_E_MEMBERNOTFOUND;
    });
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h,
                                        VARIANT child) override {
    if (!x || !y || !w || !h)
      return E_POINTER;
    *x = *y = *w = *h = 0;
    return OfPart(child, [&](AccessibleSource& s, const AccessiblePart& p, int) -> HRESULT {
      RECT r{p.area.Left, p.area.Top, p.area.Right, p.area.Bottom};
      if (p.window)
        GetWindowRect(p.window, &r);
      else
        MapWindowPoints(s.Window(), nullptr, reinterpret_cast<POINT*>(&r), 2);
      *x = r.left;
      *y = r.top;
      *w = r.right - r.left;
      *h = r.bottom - r.top;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
    if (!out)
      return E_POINTER;
    out->vt = VT_EMPTY;  // as VariantInit does
    return Call([&](AccessibleSource& s) -> HRESULT {
      const std::optional<int> from = PartOf(s, start);
      if (!from)
        return E_INVALIDARG;
      const int count = s.PartCount();
      int to = -1;
      if (*from < 0) {  // from the whole: only into it; its siblings are the window's
        if (direction == NAVDIR_FIRSTCHILD)
          to = 0;
        else if (direction == NAVDIR_LASTCHILD)
          to = count - 1;
      } else if (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT ||
                 direction == NAVDIR_DOWN) {
        to = *from + 1;
      } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT ||
                 direction == NAVDIR_UP) {
        to = *from - 1;
      }
      if (to < 0 || to >= count)
        return S_FALSE;
      return SetPart(out, s.Part(to), to);
    });
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    if (!out)
      return E_POINTER;
    out->vt = VT_EMPTY;  // as VariantInit does
    return Call([&](AccessibleSource& s) -> HRESULT {
      const HWND window = s.Window();
      POINT at{x, y};
      ScreenToClient(window, &at);
      RECT client{};
      GetClientRect(window, &client);
      if (!PtInRect(&client, at))
        return S_FALSE;
      for (int i = 0; i < s.PartCount(); ++i) {
        const AccessiblePart p = s.Part(i);
        RECT r{p.area.Left, p.area.Top, p.area.Right, p.area.Bottom};
        if (p.window) {
          GetWindowRect(p.window, &r);
          MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        }
        if (PtInRect(&r, at))
          return SetPart(out, p, i);
      }
      SetChild(out, CHILDID_SELF);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return OfPart(child, [&](AccessibleSource& s, const AccessiblePart&, int part) {
      return part >= 0 && s.DoDefaultAction(part) ? S_OK : DISP_E_MEMBERNOTFOUND;
    });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~Accessible() = default;

  // The source while its window is there; null once the window has gone.
  AccessibleSource* Source() const {
    AccessibleSource* s = link_->source;
    return s && IsWindow(s->Window()) ? s : nullptr;
  }

  // -1 for the whole, else the part's index; nothing for an id that names neither.
  static std::optional<int> PartOf(const AccessibleSource& s, const VARIANT& child) {
    if (child.vt != VT_I4)
      return std::nullopt;
    if (child.lVal == CHILDID_SELF)
      return -1;
    if (child.lVal < 1 || child.lVal > s.PartCount())
      return std::nullopt;
    return static_cast<int>(child.lVal - 1);
  }

  template <typename F>
  HRESULT Call(F&& body) {
    return Guarded([&]() -> HRESULT {
      AccessibleSource* s = Source();
      return s ? body(*s) : CO_E_OBJNOTCONNECTED;
    });
  }

  template <typename F>
  HRESULT OfPart(const VARIANT& child, F&& body) {
    return Call([&](AccessibleSource& s) -> HRESULT {
      const std::optional<int> part = PartOf(s, child);
      if (!part)
        return E_INVALIDARG;
      return body(s, *part < 0 ? s.Whole() : s.Part(*part), *part);
    });
  }

  HRESULT TextOf(const VARIANT& child, BSTR* out, std::u16string AccessiblePart::*field) {
    if (!out)
      return E_POINTER;
    *out = nullptr;
    return OfPart(child, [&](AccessibleSource&, const AccessiblePart& p, int) {
      return Text(p.*field, out);
    });
  }

  LONG refs_ = 1;
  std::shared_ptr<AccessibleHost::Link> link_;
};

}  // namespace

AccessibleHost::AccessibleHost(AccessibleSource& source)
    : link_(std::make_shared<Link>(Link{&source})) {}

AccessibleHost::~AccessibleHost() {
  Disconnect();
}

std::optional<LRESULT> AccessibleHost::Answer(WPARAM wp, LPARAM lp) {
  // The object id arrives as a DWORD in the low half, whatever the upper half holds.
  const auto lresultFromObject = OleaccDll().lresultFromObject;
  if (static_cast<LONG>(static_cast<DWORD>(lp)) != OBJID_CLIENT || !link_->source ||
      !lresultFromObject)
    return std::nullopt;
  if (!object_) {
    object_.Attach(new (std::nothrow) Accessible(link_));
    if (!object_)
      return std::nullopt;
  }
  return lresultFromObject(IID_IAccessible, wp, object_.Get());
}

void AccessibleHost::Disconnect() {
  link_->source = nullptr;
  object_.Reset();
}

}  // namespace quorvel::win
