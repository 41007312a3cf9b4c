#include "core/SettingsStore.h"

#include "core/SettingsMessages.h"

namespace quorvel {

void SettingsStore::Load(SlotGrid& grid, FormBounds& form, std::span<const Rect> workAreas) {
  load_ = LoadSettings(path_, files_, ansi_, grid, form, workAreas);
  // A registration refused at start and a position brought back on screen are written with the
  // next change or close, as the file would have them after any save.
  written_ = ArrangementOf(grid, form);
  loaded_ = true;
}

std::optional<std::u16string> SettingsStore::UnreadNotice() const {
  if (!loaded_ || load_.MayWrite())
    return std::nullopt;
  return UnreadSettingsNotice(path_, load_);
}

bool SettingsStore::Changed(const SlotGrid& grid, const FormBounds& form) const {
  return loaded_ && ArrangementOf(grid, form) != written_;
}

std::optional<std::u16string> SettingsStore::Save(const SlotGrid& grid, const FormBounds& form) {
  if (auto question = SaveSettings(path_, files_, ansi_, grid, form))
    return question;
  written_ = ArrangementOf(grid, form);
  return std::nullopt;
}

std::optional<Arrangement> SettingsStore::ChangesToSave(const SlotGrid& grid,
                                                        const FormBounds& form) const {
  if (!loaded_ || !load_.MayWrite() || !Changed(grid, form))
    return std::nullopt;
  return ArrangementOf(grid, form);
}

FileWrite SettingsStore::Write(const Arrangement& arrangement) const {
  return SaveArrangement(path_, files_, ansi_, arrangement);
}

bool SettingsStore::SaveChanges(const SlotGrid& grid, const FormBounds& form) {
  if (!loaded_ || !load_.MayWrite() || !Changed(grid, form))
    return true;
  return !Save(grid, form).has_value();
}

std::optional<std::u16string> SettingsStore::SaveForClose(const SlotGrid& grid,
                                                          const FormBounds& form) {
  if (!loaded_)
    return std::nullopt;  // a close waits for the load; nothing half-loaded is ever written
  if (!load_.MayWrite()) {
    if (!Changed(grid, form))
      return std::nullopt;
    return UnreadFileCloseQuestion(path_);
  }
  return Save(grid, form);
}

}  // namespace quorvel
