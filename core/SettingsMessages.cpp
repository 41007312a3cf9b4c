#include "core/SettingsMessages.h"

namespace quorvel {

namespace {

constexpr char16_t kKeptUnwritten[] =
    u"登録を守るため、このファイルには書き込みません。読み込めるようにしてから起動し直してください"
    u"。";
constexpr char16_t kTooLarge[] = u"設定ファイルにしては大きすぎます (16 MiB を超えています)。";
constexpr char16_t kEndWithoutSaving[] = u"保存せずに終了しますか？";

}  // namespace

std::u16string TooLargeReason() {
  return kTooLarge;
}

std::u16string UnreadSettingsNotice(const std::u16string& iniPath, const SettingsLoad& load) {
  std::u16string text = iniPath + u" を読み込めません。";
  if (!load.reason.empty())
    text += u"\r\n" + load.reason;
  return text + u"\r\n" + kKeptUnwritten;
}

std::u16string SaveFailedQuestion(const std::u16string& iniPath, const std::u16string& reason) {
  std::u16string text = iniPath + u" に書き込めません";
  if (!reason.empty())
    text += u"\r\n" + reason;
  return text + u"\r\n" + kEndWithoutSaving;
}

std::u16string UnreadFileCloseQuestion(const std::u16string& iniPath) {
  return iniPath + u"\r\n" +
         u"このファイルを読み込めなかったため、変更はこのファイルを置き換えなければ保存できません"
         u"。" +
         u"\r\n" + kEndWithoutSaving;
}

}  // namespace quorvel
