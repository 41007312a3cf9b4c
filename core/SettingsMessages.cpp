#include "core/SettingsMessages.h"

#include "core/Texts.h"

namespace quorvel {

std::u16string TooLargeReason() {
  return texts::kTooLarge;
}

std::u16string UnreadSettingsNotice(const std::u16string& iniPath, const SettingsLoad& load) {
  std::u16string text = iniPath + texts::kCannotRead;
  if (!load.reason.empty())
    text += u"\r\n" + load.reason;
  return text + u"\r\n" + texts::kKeptUnwritten;
}

std::u16string SaveFailedQuestion(const std::u16string& iniPath, const std::u16string& reason) {
  std::u16string text = iniPath + texts::kCannotWrite;
  if (!reason.empty())
    text += u"\r\n" + reason;
  return text + u"\r\n" + texts::kEndWithoutSaving;
}

std::u16string UnreadFileCloseQuestion(const std::u16string& iniPath) {
  return iniPath + u"\r\n" + texts::kUnreadClose + u"\r\n" + texts::kEndWithoutSaving;
}

}  // namespace quorvel
