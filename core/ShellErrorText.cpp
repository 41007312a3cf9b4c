#include "core/ShellErrorText.h"

#include "core/Texts.h"

namespace quorvel {

std::u16string ShellErrorText(std::uint16_t code) {
  for (const auto& [listed, text] : texts::kShellErrors) {
    if (listed == code)
      return std::u16string(text);
  }
  return texts::kOtherShellError;
}

}  // namespace quorvel
