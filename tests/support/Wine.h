// Whether the tests run under Wine, the test bed, rather than on Windows itself.
#pragma once

#include <windows.h>

namespace quorvel::test {

inline bool OnWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

}  // namespace quorvel::test
