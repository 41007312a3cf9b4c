// The key that shows the strip from anywhere, registered with the system for as long as this
// object lives.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "core/HotKey.h"

namespace quorvel::win {

class StripHotKey {
 public:
  static constexpr int kId = 1;  // the WM_HOTKEY wParam

  // Registers `key` for `window`; nothing for no key.
  StripHotKey(HWND window, std::optional<HotKey> key);
  ~StripHotKey();
  StripHotKey(const StripHotKey&) = delete;
  StripHotKey& operator=(const StripHotKey&) = delete;

  // The system refused the key: another program holds it.
  bool Taken() const { return key_ && !registered_; }
  const std::optional<HotKey>& Key() const { return key_; }
  // The notification-area icon's tip while the key is taken; nothing while it is not.
  std::optional<std::wstring> TakenTip() const;

 private:
  HWND window_;
  std::optional<HotKey> key_;
  bool registered_ = false;
};

}  // namespace quorvel::win
