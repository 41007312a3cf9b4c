#include "core/SettingsStore.h"

namespace quorvel {

Arrangement ArrangementOf(const SlotGrid& grid, const FormBounds& form) {
  Arrangement a;
  for (int t = 0; t < kTabCount; ++t) {
    for (int s = 0; s < kSlotsPerTab; ++s)
      a.paths[t * kSlotsPerTab + s] = grid.SlotImages[t][s].SlotPath;
    a.hints[t] = grid.TabItems[t].Hint;
  }
  a.left = form.Left;
  a.top = form.Top;
  return a;
}

void SettingsStore::Load(SlotGrid& grid, FormBounds& form, std::span<const Rect> workAreas) {
  unread_ = !LoadSettings(path_, files_, ansi_, grid, form, workAreas);
  // A registration refused at start and a position brought back on screen are written with the
  // next change or close, as the file would have them after any save.
  written_ = ArrangementOf(grid, form);
  loaded_ = true;
}

bool SettingsStore::Changed(const SlotGrid& grid, const FormBounds& form) const {
  return loaded_ && ArrangementOf(grid, form) != written_;
}

std::optional<std::u16string> SettingsStore::Save(const SlotGrid& grid, const FormBounds& form) {
  if (!loaded_ || unread_)
    return path_ + u" に書き込めません";
  if (auto error = SaveSettings(path_, files_, ansi_, grid, form))
    return error;
  written_ = ArrangementOf(grid, form);
  return std::nullopt;
}

bool SettingsStore::SaveChanges(const SlotGrid& grid, const FormBounds& form) {
  if (!loaded_ || unread_ || !Changed(grid, form))
    return true;
  return !Save(grid, form).has_value();
}

std::optional<std::u16string> SettingsStore::SaveForClose(const SlotGrid& grid,
                                                          const FormBounds& form) {
  if (unread_) {
    if (!Changed(grid, form))
      return std::nullopt;
    return path_ + u" を読み込めなかったため、変更を保存できません。\r\n" +
           u"このファイルを置き換えずに保存することはできません。\r\n" + kEndWithoutSaving;
  }
  if (auto error = Save(grid, form))
    return *error + u"\r\n" + kEndWithoutSaving;
  return std::nullopt;
}

}  // namespace quorvel
