// What a press on a filled slot does: launch, remove after a question, open the folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Ports.h"
#include "core/ShellErrorText.h"
#include "core/SlotGrid.h"

namespace quorvel {

class SlotActions {
 public:
  SlotActions(SlotGrid& grid, ShellPort& shell, DialogPort& dialogs);

  void LaunchSlot(const std::u16string& path, int slot);
  void AskRemoveSlot(const std::u16string& path, int slot);
  void OpenSlotFolder(const std::u16string& path);

 private:
  // The file a registration starts: the path itself, a shortcut's target; nullopt for a
  // shortcut whose target cannot be read without searching.
  std::optional<std::u16string> ProgramOf(const std::u16string& path);
  void KeptWhileAway(const std::u16string& path);
  void RemoveIfStill(int tab, const std::u16string& path, int slot);

  SlotGrid& grid_;
  ShellPort& shell_;
  DialogPort& dialogs_;
};

}  // namespace quorvel
