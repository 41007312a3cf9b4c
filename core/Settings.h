// The settings file beside the executable: window position, registered paths, tab hints.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/IniFile.h"
#include "core/Ports.h"
#include "core/ScreenGuard.h"
#include "core/SlotGrid.h"

namespace quorvel {

struct FormBounds {
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const FormBounds&) const = default;
};

// Where the strip stands when the file names no place: a first start. The window is made there,
// so that such a start has nothing to move.
inline constexpr std::int32_t kDefaultFormPosition = 10;

// A settings file is a few kilobytes; anything beyond this is not one, and is not read whole.
inline constexpr std::uint64_t kSettingsSizeLimit = std::uint64_t{16} << 20;
// A file held by another program at start (a scanner, a sync tool) is tried again this often,
// this far apart: well under a second in all.
inline constexpr int kSettingsReadRetries = 7;
inline constexpr int kSettingsRetryPauseMs = 100;

// What the load found where the settings file belongs.
enum class SettingsSource {
  File,        // read
  None,        // nothing there: a first start
  Folder,      // a folder in its place: nothing to protect, the save fails while it is there
  Unreadable,  // a file that stayed unreadable: never to be written over
  TooLarge,    // a file too large to be a settings file: as unreadable
};

struct SettingsLoad {
  SettingsSource source = SettingsSource::None;
  std::u16string reason;  // why the file could not be read, in words for the user
  // `[key]` `show=` as the file has it; nothing when it does not say. The program never writes
  // it, so what a person wrote there stays as it stands.
  std::optional<std::u16string> showKey = std::nullopt;

  // Whether the file may be written at a save: only when nothing unread would be replaced.
  bool MayWrite() const {
    return source != SettingsSource::Unreadable && source != SettingsSource::TooLarge;
  }
  // The same as MayWrite().
  explicit operator bool() const { return MayWrite(); }
};

// What the file keeps of a run: every slot's path, every tab's hint, the window's position.
struct Arrangement {
  std::array<std::u16string, kTabCount * kSlotsPerTab> paths;
  std::array<std::u16string, kTabCount> hints;
  std::int32_t left = 0, top = 0;
  bool operator==(const Arrangement&) const = default;
};
Arrangement ArrangementOf(const SlotGrid& grid, const FormBounds& form);

// Whether the file holds every key a save writes (and so a whole arrangement).
bool HoldsEveryKeyASaveWrites(const IniFile& ini);

// The executable's path with the extension of its file name replaced by ".ini".
std::u16string SettingsPathFor(const std::u16string& exePath);

// Reads the file once and applies it: position (then kept on the given work areas), every
// stored path through AddFileToTab, the tab hints. Anything but a readable file gives the
// defaults; a file held by another program is tried again for a moment first.
// `bytes`, when given, receives what was read (nothing when no file was read).
[[nodiscard]] SettingsLoad LoadSettings(const std::u16string& iniPath, FilePort& files,
                                        AnsiDecoder& ansi, SlotGrid& grid, FormBounds& form,
                                        std::span<const Rect> workAreas, Bytes* bytes = nullptr);

// Writes the whole file in one atomic step, starting from what it holds now so that what other
// programs or people put in it is kept. When it cannot be written (also when it is there but
// cannot be read: what it holds would be lost), returns the question for the user,
// SaveFailedQuestion with the system's reason.
[[nodiscard]] std::optional<std::u16string> SaveSettings(const std::u16string& iniPath,
                                                         FilePort& files, AnsiDecoder& ansi,
                                                         const SlotGrid& grid,
                                                         const FormBounds& form);

// The same for an arrangement taken before: touches nothing but the file, so it may run on any
// thread. The system's reason when it failed; `bytes`, when given, receives what was written.
[[nodiscard]] FileWrite SaveArrangement(const std::u16string& iniPath, FilePort& files,
                                        AnsiDecoder& ansi, const Arrangement& arrangement,
                                        Bytes* bytes = nullptr);

}  // namespace quorvel
