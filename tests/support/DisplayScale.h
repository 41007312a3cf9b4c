// The display scale (LogPixels) that Wine gives the programs started while it is set. The tests
// run at 96; a test that starts the program at another scale sets it only until the program has
// taken it, and every test process of the Wine prefix puts 96 back first, should a test have
// died holding another (DisplayScaleAt96.cpp).
#pragma once

#include <windows.h>

namespace quorvel::test {

inline constexpr DWORD kTestDpi = 96;
inline constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// The stored scale; 0 when none is stored (the system's 96 then).
inline DWORD StoredLogPixels() {
  DWORD value = 0, size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &value,
                   &size) != ERROR_SUCCESS)
    return 0;
  return value;
}

inline bool StoreLogPixels(DWORD dpi) {
  return RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &dpi,
                         sizeof dpi) == ERROR_SUCCESS;
}

// The scale for programs started while it lives; 96 again when it goes.
class ScaledDisplay {
 public:
  explicit ScaledDisplay(DWORD dpi) { StoreLogPixels(dpi); }
  ~ScaledDisplay() { StoreLogPixels(kTestDpi); }
  ScaledDisplay(const ScaledDisplay&) = delete;
  ScaledDisplay& operator=(const ScaledDisplay&) = delete;
};

}  // namespace quorvel::test
