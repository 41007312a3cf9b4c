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
  // The same in two steps, so that the write may run off the window's thread: what to write
  // (nothing when nothing changed or the file may not be written), then the write of that
  // snapshot, which touches nothing of the store, then its outcome, told back.
  std::optional<Arrangement> ChangesToSave(const SlotGrid& grid, const FormBounds& form) const;
  [[nodiscard]] FileWrite Write(const Arrangement& arrangement, Bytes& bytes) const;
  void Written(const Arrangement& arrangement, Bytes bytes) {
    written_ = arrangement;
    known_ = std::move(bytes);
  }

  enum class Reload {
    Same,      // nothing new: what the file holds is what was last read or written
    Reloaded,  // another program's file is in the grid and the window's bounds now
    Waiting,   // a change of ours waits to be written; that save starts from the file
    Later,     // the file cannot be read now: try again
  };
  // The file changed under the program: when it holds something else than what was last read or
  // written and no change of ours waits, it is applied as at start, from an empty grid, and
  // nothing is written.
  Reload ReloadChanged(SlotGrid& grid, FormBounds& form, std::span<const Rect> workAreas);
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
  Bytes known_;          // the file as it was last read or written
};

}  // namespace quorvel
