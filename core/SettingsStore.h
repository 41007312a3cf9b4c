// The settings file of one running program: read once at start, written again whenever the
// arrangement has changed and at every close, and never over a file that could not be read.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/Ports.h"
#include "core/Settings.h"
#include "core/SlotGrid.h"

namespace quorvel {

// What the file keeps of a run: every slot's path, every tab's hint, the window's position.
struct Arrangement {
  std::array<std::u16string, kTabCount * kSlotsPerTab> paths;
  std::array<std::u16string, kTabCount> hints;
  std::int32_t left = 0, top = 0;
  bool operator==(const Arrangement&) const = default;
};
Arrangement ArrangementOf(const SlotGrid& grid, const FormBounds& form);

class SettingsStore {
 public:
  SettingsStore(std::u16string iniPath, FilePort& files, AnsiDecoder& ansi)
      : path_(std::move(iniPath)), files_(files), ansi_(ansi) {}

  const std::u16string& Path() const { return path_; }

  // Applies the file to the grid and the window's bounds (see LoadSettings). Until it has
  // returned nothing is written: a save would write a half-loaded arrangement.
  void Load(SlotGrid& grid, FormBounds& form, std::span<const Rect> workAreas);
  bool Loaded() const { return loaded_; }
  // What the file said of the show key at the load (see SettingsLoad::showKey).
  const std::optional<std::u16string>& ShowKeySetting() const { return load_.showKey; }
  // The notice for a file that was there but could not be read, and is never written over.
  std::optional<std::u16string> UnreadNotice() const;
  // Whether the arrangement differs from what the file holds since the load or the last save.
  bool Changed(const SlotGrid& grid, const FormBounds& form) const;

  // Writes when the arrangement has changed and the file may be written; false only when a write
  // was tried and failed. Quiet: for saves the user did not ask for.
  [[nodiscard]] bool SaveChanges(const SlotGrid& grid, const FormBounds& form);
  // Every close writes the file. What to ask the user before the program ends without it: a
  // write that failed, or changes that cannot be kept because the file was not read; nothing
  // when the program may end.
  [[nodiscard]] std::optional<std::u16string> SaveForClose(const SlotGrid& grid,
                                                           const FormBounds& form);

 private:
  // The question for the user when the write fails.
  std::optional<std::u16string> Save(const SlotGrid& grid, const FormBounds& form);

  std::u16string path_;
  FilePort& files_;
  AnsiDecoder& ansi_;
  bool loaded_ = false;
  SettingsLoad load_;
  Arrangement written_;  // what the file holds of ours
};

}  // namespace quorvel
