#include "strip/StripHotKey.h"

#include "core/Texts.h"
#include "win/Utf16.h"

namespace quorvel::win {

StripHotKey::StripHotKey(HWND window, std::optional<HotKey> key) : window_(window), key_(key) {
  // Held down, the key would show and hide the strip over and over.
  if (key_)
    registered_ = RegisterHotKey(window_, kId, key_->modifiers | MOD_NOREPEAT, key_->key) != FALSE;
}

StripHotKey::~StripHotKey() {
  if (registered_)
    UnregisterHotKey(window_, kId);
}

std::optional<std::wstring> StripHotKey::TakenTip() const {
  if (!Taken())
    return std::nullopt;
  return ToWide(texts::kKeyTakenBefore + FormatHotKey(*key_) + texts::kKeyTakenAfter);
}

}  // namespace quorvel::win
