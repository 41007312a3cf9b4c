#include "core/HotKey.h"

#include <array>
#include <vector>

#include "core/AsciiCase.h"
#include "core/Decimal.h"

namespace quorvel {

namespace {

struct Named {
  std::u16string_view name;
  unsigned code;
};

constexpr std::array<Named, 4> kModifiers = {
    {{u"Win", kModWin}, {u"Ctrl", kModCtrl}, {u"Alt", kModAlt}, {u"Shift", kModShift}}};

constexpr std::array<Named, 12> kNamedKeys = {{{u"Space", 0x20},
                                               {u"PageUp", 0x21},
                                               {u"PageDown", 0x22},
                                               {u"End", 0x23},
                                               {u"Home", 0x24},
                                               {u"Left", 0x25},
                                               {u"Up", 0x26},
                                               {u"Right", 0x27},
                                               {u"Down", 0x28},
                                               {u"Insert", 0x2D},
                                               {u"Delete", 0x2E},
                                               {u"Pause", 0x13}}};
constexpr unsigned kF1 = 0x70;
constexpr int kFunctionKeys = 24;

std::u16string_view Trimmed(std::u16string_view s) {
  while (!s.empty() && (s.front() == u' ' || s.front() == u'\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t'))
    s.remove_suffix(1);
  return s;
}

std::optional<unsigned> ModifierOf(std::u16string_view word) {
  for (const Named& m : kModifiers) {
    if (SameIgnoringAsciiCase(word, m.name))
      return m.code;
  }
  if (SameIgnoringAsciiCase(word, u"Control"))
    return kModCtrl;
  return std::nullopt;
}

std::optional<unsigned> KeyOf(std::u16string_view word) {
  if (word.size() == 1) {
    const char16_t c = AsciiLower(word[0]);
    if (c >= u'a' && c <= u'z')
      return static_cast<unsigned>(c - u'a' + u'A');
    if (c >= u'0' && c <= u'9')
      return static_cast<unsigned>(c);
    return std::nullopt;
  }
  if (AsciiLower(word[0]) == u'f' && word.size() <= 3) {
    int n = 0;
    for (std::size_t i = 1; i < word.size(); ++i) {
      if (word[i] < u'0' || word[i] > u'9')
        return std::nullopt;
      n = n * 10 + (word[i] - u'0');
    }
    if (word[1] != u'0' && n >= 1 && n <= kFunctionKeys)
      return kF1 + static_cast<unsigned>(n - 1);
    return std::nullopt;
  }
  for (const Named& k : kNamedKeys) {
    if (SameIgnoringAsciiCase(word, k.name))
      return k.code;
  }
  return std::nullopt;
}

std::u16string KeyName(unsigned key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return std::u16string(1, static_cast<char16_t>(key));
  if (key >= kF1 && key < kF1 + kFunctionKeys) {
    std::u16string name(1, u'F');
    name += Decimal(static_cast<int>(key - kF1 + 1));
    return name;
  }
  for (const Named& k : kNamedKeys) {
    if (k.code == key)
      return std::u16string(k.name);
  }
  return u"";
}

}  // namespace

std::optional<HotKey> ParseHotKey(std::u16string_view text) {
  std::vector<std::u16string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t plus = text.find(u'+', start);
    parts.push_back(Trimmed(text.substr(
        start, plus == std::u16string_view::npos ? std::u16string_view::npos : plus - start)));
    if (plus == std::u16string_view::npos)
      break;
    start = plus + 1;
  }
  HotKey hotKey;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::optional<unsigned> modifier = ModifierOf(parts[i]);
    if (!modifier || (hotKey.modifiers & *modifier))
      return std::nullopt;
    hotKey.modifiers |= *modifier;
  }
  const std::optional<unsigned> key = parts.back().empty() ? std::nullopt : KeyOf(parts.back());
  if (!key || hotKey.modifiers == 0)
    return std::nullopt;
  hotKey.key = *key;
  return hotKey;
}

std::u16string FormatHotKey(const HotKey& key) {
  std::u16string text;
  for (const Named& m : kModifiers) {
    if (key.modifiers & m.code)
      text += std::u16string(m.name) + u"+";
  }
  return text + KeyName(key.key);
}

std::optional<HotKey> ShowKeyFrom(const std::optional<std::u16string>& setting) {
  if (!setting)
    return kDefaultShowKey;
  return ParseHotKey(*setting);
}

}  // namespace quorvel
