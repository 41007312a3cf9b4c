// The strip's settings file while the program runs: read into the grid and the window's place,
// written quietly within a second of every change (a move included), asked about at a close,
// and written without a word when the session ends.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Ports.h"
#include "core/SettingsStore.h"
#include "core/SlotGrid.h"
#include "win/FolderWatch.h"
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
  // Told "<path> に書き込めません" and the system's reason once quiet saves have kept failing;
  // nullopt once one has succeeded again.
  void OnSavesFailing(std::function<void(std::optional<std::u16string> text)> told) {
    failing_ = std::move(told);
  }
  // From now on, another program's change of the file is read once the file has been still for
  // a moment. Not part of the load: the strip's first frame does not wait for the watch.
  void WatchFile();
  // Signalled when the settings file's folder changed; null while nothing is watched. Waited on
  // by the program's message loop, which then calls FolderChanged.
  HANDLE WatchSignal() const { return watch_ ? watch_->Signal() : nullptr; }
  void FolderChanged();
  // Told when another program's file has been read into the grid and the window's place.
  void OnReloaded(std::function<void()> told) { reloaded_ = std::move(told); }
  // Writes the file at a close. False when it could not be written and the user chose to keep
  // the window; the next close tries again.
  [[nodiscard]] bool SaveForClose(HWND window, Modality& modal);
  // The window's messages that concern the file: a move, the saves' timer and writes, a change
  // of the file by another program, the session's end.
  std::optional<LRESULT> HandleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp);

 private:
  // Saves what changed on this thread, at once: the session is ending.
  void SaveChanges(HWND window);
  QuietSaves::Write TakeChanges();
  void Failing(std::optional<std::u16string> reason);
  void ReloadChanged();

  static constexpr UINT_PTR kReloadTimer = 0x5A7F;
  // A change is read once the file has been still this long: one written in pieces is read
  // whole, and all within a second.
  static constexpr UINT kStillMs = 300;

  DialogPort& dialogs_;
  SlotGrid& grid_;
  SettingsStore store_;
  HWND window_ = nullptr;
  Modality* modal_ = nullptr;
  Arrangement writing_;  // the snapshot the quiet save under way writes, and what it wrote
  Bytes writtenBytes_;
  std::function<void(std::optional<std::u16string>)> failing_;
  std::function<void()> reloaded_;
  std::unique_ptr<FolderWatch> watch_;
  QuietSaves saves_{{[this] { return TakeChanges(); },
                     [this](const FileWrite& w) {
                       if (w.done)
                         store_.Written(writing_, std::move(writtenBytes_));
                     },
                     [this](std::optional<std::u16string> reason) { Failing(std::move(reason)); }}};
};

}  // namespace quorvel::win
