// The strip's settings file while the program runs: read into the grid and the window's place,
// written quietly within a second of every change (a move included), asked about at a close,
// and written without a word when the session ends.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "core/Ports.h"
#include "core/SettingsStore.h"
#include "core/SlotGrid.h"
#include "win/Modality.h"
#include "win/QuietSaves.h"

namespace quorvel::win {

class StripSettings {
 public:
  StripSettings(std::u16string iniPath, FilePort& files, AnsiDecoder& ansi, DialogPort& dialogs,
                SlotGrid& grid);

  // Reads the file into the grid and places `window`, `size` physical pixels, where it says;
  // a file that could not be read is told. Counts as an open dialog: a close or a session's end
  // that comes while a start-up message is open waits for the whole arrangement.
  void Load(HWND window, SIZE size, Modality& modal);
  // What the file said of the show key at the load.
  const std::optional<std::u16string>& ShowKeySetting() const { return store_.ShowKeySetting(); }
  // Something the file keeps has changed.
  void Changed() { saves_.Soon(); }
  // Writes the file at a close. False when it could not be written and the user chose to keep
  // the window; the next close tries again.
  [[nodiscard]] bool SaveForClose(HWND window, Modality& modal);
  // The window's messages that concern the file: a move, the saves' timer, the session's end.
  std::optional<LRESULT> HandleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp);

 private:
  bool SaveChanges(HWND window);

  DialogPort& dialogs_;
  SlotGrid& grid_;
  SettingsStore store_;
  HWND window_ = nullptr;
  QuietSaves saves_{[this] { return SaveChanges(window_); }};
};

}  // namespace quorvel::win
