#include "core/SettingsLeftovers.h"

#include "core/AsciiCase.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/TextEncoding.h"

namespace quorvel {

namespace {

// A run of decimal digits at `at` that fits in 32 bits, and where it ends.
std::optional<std::uint32_t> Number(std::u16string_view text, std::size_t& at) {
  const std::size_t start = at;
  std::uint64_t value = 0;
  while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && at - start < 10) {
    value = value * 10 + (text[at] - u'0');
    ++at;
  }
  if (at == start || value > 0xFFFFFFFFu ||
      (at < text.size() && text[at] >= u'0' && text[at] <= u'9'))
    return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::u16string LeftoverName(const std::u16string& iniName, std::uint32_t pid, unsigned n) {
  const std::string digits = std::to_string(pid) + "." + std::to_string(n);
  return iniName + u"." + std::u16string(digits.begin(), digits.end()) + u".tmp";
}

std::optional<std::uint32_t> LeftoverProcess(const std::u16string& iniName,
                                             const std::u16string& name) {
  const std::u16string_view text(name);
  if (iniName.empty() || text.size() <= iniName.size() + 1 ||
      !SameIgnoringAsciiCase(text.substr(0, iniName.size()), iniName) ||
      text[iniName.size()] != u'.')
    return std::nullopt;
  std::size_t at = iniName.size() + 1;
  const auto pid = Number(text, at);
  if (!pid || at >= text.size() || text[at] != u'.')
    return std::nullopt;
  ++at;
  if (!Number(text, at) || !SameIgnoringAsciiCase(text.substr(at), u".tmp"))
    return std::nullopt;
  return pid;
}

bool IsWholeSave(std::span<const std::uint8_t> bytes, AnsiDecoder& ansi) {
  const std::u16string text = DecodeSettingsText(bytes, ansi);
  return !text.empty() && text.back() == u'\n' && HoldsEveryKeyASaveWrites(IniFile(text));
}

}  // namespace quorvel
