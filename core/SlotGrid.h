// The slot grid: five tabs of eleven slots, the program's whole state of registrations.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/KeptPictures.h"
#include "core/Ports.h"

namespace quorvel {

inline constexpr int kTabCount = 5;
inline constexpr int kSlotsPerTab = 11;  // slot 10 is the always-empty source for shifting left
inline constexpr int kMaxFilled = 10;

struct TabItem {
  std::u16string Text;  // "アプリ 1" … "アプリ 5"
  std::u16string Hint;  // also the header's tooltip
  int Tag = 0;
};

struct Slot {
  PicturePtr Picture;       // null: no picture
  std::u16string SlotPath;  // empty: the slot is empty
  int Tag = 0;
  // The picture stands in for the file's own, which could not be read when it was taken: its
  // drive or share was away, or the file was held, denied or not fetched.
  bool Placeholder = false;
  bool Filled() const { return !SlotPath.empty(); }
};

class SlotGrid {
 public:
  SlotGrid(IconPort& icons, DialogPort& dialogs);

  std::array<TabItem, kTabCount> TabItems;
  std::array<std::array<Slot, kSlotsPerTab>, kTabCount> SlotImages;
  std::array<int, kTabCount> LastSlot;
  int CurrentTab = 0;

  // Registers `path` in the next free slot of `tab`; a full tab drops it silently, a file
  // without a usable icon is reported and leaves the grid as it was. A file whose drive or
  // share is not there at all, or that is there but cannot be read now, is kept quietly, with a
  // placeholder picture.
  void AddFileToTab(int tab, const std::u16string& path);
  // Registers each file of one drop in its order while `tab` has room; the files that found no
  // room or had no usable icon are named in one message for the whole drop.
  void AddFilesToTab(int tab, const std::vector<std::u16string>& paths);
  // Whether `tab` takes one more registration.
  bool HasRoom(int tab) const;
  // Tells the user that `tab` is full, when it is; true then.
  bool ReportIfFull(int tab);
  // Takes the file's first icon into the slot and stores the path; false leaves the slot as is.
  bool LoadSlotIcon(int tab, int slot, const std::u16string& path);
  // Takes the real pictures of placeholder slots whose drive or share has come and whose file
  // can be read; the others keep their placeholder. True when any picture changed.
  bool RetakePlaceholders();
  // The same in two steps, so that the drives may be asked elsewhere: the placeholder slots'
  // paths, each once; then the retake, given those of them whose drive or share is there.
  std::vector<std::u16string> PlaceholderPaths() const;
  bool RetakePlaceholders(const std::set<std::u16string>& present);
  // Those of `paths` whose drive or share is there; may be asked on any thread.
  std::set<std::u16string> PresentAmong(const std::vector<std::u16string>& paths) const;
  // Takes every filled slot's picture again at the current icon size; a slot whose picture cannot
  // be taken keeps the one it had, a placeholder is drawn again at the new size.
  void RetakePictures();
  // Whether the drive or share of `path` is there (see IconPort::VolumePresent).
  bool VolumePresent(const std::u16string& path) const { return icons_.VolumePresent(path); }
  // Removes slot `slot` of the current tab; the later slots move one place left.
  void RemoveSlot(int slot);
  static void CopySlot(const Slot& source, Slot& target);
  // Moves filled slot `from` of `tab` to filled slot `to`, the slots between moving one place
  // towards where it was: the filled slots stay 0 .. LastSlot without a gap. False, and nothing
  // changes, when either is not a filled slot of the tab.
  bool MoveSlot(int tab, int from, int to);

  // The pictures kept from earlier runs, consulted before an icon is taken and given every
  // picture taken since; null: none are kept.
  void SetKeptPictures(KeptPictures* kept) { kept_ = kept; }
  // What a slot shows for a file that cannot be looked at now: its kept picture, or else the
  // placeholder.
  PicturePtr StandInFor(const std::u16string& path);

  // Physical pixel size at which icons are taken (0: the system's large icon size).
  void SetIconSize(int sizePx) { iconSizePx_ = sizePx; }
  int IconSize() const { return iconSizePx_; }

 private:
  enum class Added { Yes, NoRoom, NoIcon };
  // AddFileToTab without its message; a slot it could not fill is given back at once.
  Added TryAddFile(int tab, const std::u16string& path);

  IconPort& icons_;
  DialogPort& dialogs_;
  KeptPictures* kept_ = nullptr;
  int iconSizePx_ = 0;
};

// The message shown when a file's icon cannot be taken.
std::u16string NoIconMessage(const std::u16string& path);
// The message shown when a full tab is offered one more file.
std::u16string TabFullMessage(const std::u16string& tabText);

}  // namespace quorvel
