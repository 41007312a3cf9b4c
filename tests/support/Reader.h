// Reads windows as a screen reader does, through Active Accessibility.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wrl/client.h>

namespace quorvel::test {

using Microsoft::WRL::ComPtr;

inline VARIANT Child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// The object a reader gets for the window's client area.
inline ComPtr<IAccessible> ClientObject(HWND window) {
  ComPtr<IAccessible> object;
  EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(object.GetAddressOf())),
            S_OK);
  return object;
}

// A text property of a child (CHILDID_SELF for the object); "" for none.
template <typename Getter>
std::wstring TextOf(IAccessible* object, long child, Getter getter) {
  BSTR text = nullptr;
  const HRESULT hr = (object->*getter)(Child(child), &text);
  std::wstring result;
  if (SUCCEEDED(hr) && text)
    result.assign(text, SysStringLen(text));
  SysFreeString(text);
  return result;
}

inline std::wstring Name(IAccessible* o, long child) {
  return TextOf(o, child, &IAccessible::get_accName);
}
inline std::wstring Description(IAccessible* o, long child) {
  return TextOf(o, child, &IAccessible::get_accDescription);
}
inline std::wstring Value(IAccessible* o, long child) {
  return TextOf(o, child, &IAccessible::get_accValue);
}
inline std::wstring DefaultAction(IAccessible* o, long child) {
  return TextOf(o, child, &IAccessible::get_accDefaultAction);
}

inline long Role(IAccessible* o, long child) {
  VARIANT v;
  VariantInit(&v);
  return SUCCEEDED(o->get_accRole(Child(child), &v)) && v.vt == VT_I4 ? v.lVal : -1;
}
inline long State(IAccessible* o, long child) {
  VARIANT v;
  VariantInit(&v);
  return SUCCEEDED(o->get_accState(Child(child), &v)) && v.vt == VT_I4 ? v.lVal : -1;
}

// Where a child lies, in screen pixels.
inline RECT Location(IAccessible* o, long child) {
  long x = 0, y = 0, w = 0, h = 0;
  EXPECT_EQ(o->accLocation(&x, &y, &w, &h, Child(child)), S_OK);
  return {x, y, x + w, y + h};
}

// The child ids AccessibleChildren finds, in order; 0 stands for a child that is an object.
inline std::vector<long> Children(IAccessible* o) {
  long count = 0;
  EXPECT_EQ(o->get_accChildCount(&count), S_OK);
  std::vector<VARIANT> found(static_cast<std::size_t>(count));
  long got = 0;
  EXPECT_TRUE(SUCCEEDED(AccessibleChildren(o, 0, count, found.data(), &got)));
  std::vector<long> ids;
  for (long i = 0; i < got; ++i) {
    ids.push_back(found[i].vt == VT_I4 ? found[i].lVal : 0);
    VariantClear(&found[i]);
  }
  return ids;
}

// The child that has the focus, CHILDID_SELF for the object, -1 for none.
inline long Focused(IAccessible* o) {
  VARIANT v;
  VariantInit(&v);
  const HRESULT hr = o->get_accFocus(&v);
  const long id = hr == S_OK && v.vt == VT_I4 ? v.lVal : -1;
  VariantClear(&v);
  return id;
}

inline void Pump() {
  MSG msg;
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT)
        continue;  // the close of a test's strip posts one
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

}  // namespace quorvel::test
