#include "core/Shortcuts.h"

#include "core/AsciiCase.h"
#include "core/PathFolder.h"

namespace quorvel {

namespace {

constexpr char16_t kExtension[] = u".lnk";
constexpr std::size_t kExtensionLength = 4;

}  // namespace

bool IsShortcut(const std::u16string& path) {
  return path.size() >= kExtensionLength &&
         SameIgnoringAsciiCase(std::u16string_view(path).substr(path.size() - kExtensionLength),
                               kExtension);
}

std::u16string ProgramName(const std::u16string& path) {
  const std::u16string name = FileNameOfPath(path);
  if (!IsShortcut(name) || name.size() == kExtensionLength)
    return name;  // nothing would be left to read out
  return name.substr(0, name.size() - kExtensionLength);
}

}  // namespace quorvel
