#include "core/Shortcuts.h"

#include "core/PathFolder.h"

namespace quorvel {

namespace {

constexpr char16_t kExtension[] = u".lnk";
constexpr std::size_t kExtensionLength = 4;

}  // namespace

bool IsShortcut(const std::u16string& path) {
  if (path.size() < kExtensionLength)
    return false;
  for (std::size_t i = 0; i < kExtensionLength; ++i) {
    char16_t c = path[path.size() - kExtensionLength + i];
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kExtension[i])
      return false;
  }
  return true;
}

std::u16string ProgramName(const std::u16string& path) {
  const std::u16string name = FileNameOfPath(path);
  if (!IsShortcut(name) || name.size() == kExtensionLength)
    return name;  // nothing would be left to read out
  return name.substr(0, name.size() - kExtensionLength);
}

}  // namespace quorvel
