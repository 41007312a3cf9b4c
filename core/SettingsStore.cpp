#include "core/SettingsStore.h"

#include "core/SettingsMessages.h"

namespace quorvel {

void SettingsStore::Load(SlotGrid& grid, FormBounds& form, std::span<const Rect> workAreas) {
  load_ = LoadSettings(path_, files_, ansi_, grid, form, workAreas, &known_);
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
  const Arrangement arrangement = ArrangementOf(grid, form);
  Bytes bytes;
  const FileWrite written = SaveArrangement(path_, files_, ansi_, arrangement, &bytes);
  if (!written.done)
    return SaveFailedQuestion(path_, written.reason);
  Written(arrangement, std::move(bytes));
  return std::nullopt;
}

std::optional<Arrangement> SettingsStore::ChangesToSave(const SlotGrid& grid,
                                                        const FormBounds& form) const {
  if (!loaded_ || !load_.MayWrite() || !Changed(grid, form))
    return std::nullopt;
  return ArrangementOf(grid, form);
}

FileWrite SettingsStore::Write(const Arrangement& arrangement, Bytes& bytes) const {
  return SaveArrangement(path_, files_, ansi_, arrangement, &bytes);
}

SettingsStore::Reload SettingsStore::ReloadChanged(SlotGrid& grid, FormBounds& form,
                                                   std::span<const Rect> workAreas) {
  if (!loaded_)
    return Reload::Same;  // the load at start reads it
  if (Changed(grid, form))
    return Reload::Waiting;
  const FileRead read = files_.Read(path_, kSettingsSizeLimit);
  if (read.outcome == ReadOutcome::Unreadable)
    return Reload::Later;
  // A file taken away leaves the arrangement as it is; the next save puts it back.
  if (read.outcome != ReadOutcome::Read || read.bytes == known_)
    return Reload::Same;
  for (int t = 0; t < kTabCount; ++t) {
    grid.LastSlot[t] = -1;
    for (int s = 0; s < kSlotsPerTab; ++s)
      SlotGrid::CopySlot(Slot{}, grid.SlotImages[t][s]);
  }
  Load(grid, form, workAreas);
  return Reload::Reloaded;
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
