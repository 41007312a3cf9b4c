// The key combination that shows the strip from anywhere: read from and written as text
// ("Win+Alt+Q"), so that the settings file can name it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The modifiers, with the values the system gives them for a hotkey.
inline constexpr unsigned kModAlt = 0x1, kModCtrl = 0x2, kModShift = 0x4, kModWin = 0x8;

struct HotKey {
  unsigned modifiers = 0;
  unsigned key = 0;  // a virtual-key code
  bool operator==(const HotKey&) const = default;
};

// Win+Alt+Q. Windows keeps Win with a letter and Win+Shift, Win+Ctrl with many letters for
// itself; Office and the input methods never use Win; Ctrl+Alt is AltGr on European layouts.
// Of Win+Alt, Windows takes B, D, G, H, K, M, R, T, the digits, the arrows, Enter and PrtScn;
// Q is free, and the program's initial.
inline constexpr HotKey kDefaultShowKey{kModWin | kModAlt, 'Q'};

// "Ctrl+Shift+F9", "win + alt + q": modifiers (Ctrl or Control, Alt, Shift, Win), each once,
// then one key: a letter, a digit, F1 to F24, Space, Insert, Delete, Home, End, PageUp, PageDown,
// Pause or an arrow (Left, Right, Up, Down). Letters in either case, spaces around the parts. At
// least one modifier: a key alone would be taken from every program. Nothing for other text.
std::optional<HotKey> ParseHotKey(std::u16string_view text);
// The text ParseHotKey reads back: Win, Ctrl, Alt, Shift in that order, then the key's name.
std::u16string FormatHotKey(const HotKey& key);

// What the settings' `[key]` `show=` asks for: the default when the file does not say; nothing
// (no key) when it is empty or not a key this program can read.
std::optional<HotKey> ShowKeyFrom(const std::optional<std::u16string>& setting);

}  // namespace quorvel
