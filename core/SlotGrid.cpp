#include "core/SlotGrid.h"

#include <utility>

#include "core/Decimal.h"
#include "core/Texts.h"

namespace quorvel {

std::u16string NoIconMessage(const std::u16string& path) {
  return path + u"\r\n" + texts::kNoIcon + u"\r\n" + texts::kRemovedFromTab;
}

std::u16string TabFullMessage(const std::u16string& tabText) {
  return texts::kTabFullBefore + tabText + texts::kTabFullAfter + u"\r\n" + texts::kTabLimit;
}

SlotGrid::SlotGrid(IconPort& icons, DialogPort& dialogs) : icons_(icons), dialogs_(dialogs) {
  for (int t = 0; t < kTabCount; ++t) {
    TabItems[t] = {texts::kTabText + Decimal(t + 1), texts::kTabHint + Decimal(t + 1), t};
    for (int s = 0; s < kSlotsPerTab; ++s)
      SlotImages[t][s].Tag = s;
    LastSlot[t] = -1;
  }
}

void SlotGrid::AddFileToTab(int tab, const std::u16string& path) {
  if (TryAddFile(tab, path) != Added::NoIcon)
    return;
  // The slot stays claimed while the message is open; only its close gives it back.
  const int k = LastSlot[tab] + 1;
  LastSlot[tab] = k;
  dialogs_.Notify(NoIconMessage(path));
  LastSlot[tab] = k - 1;
}

void SlotGrid::AddFilesToTab(int tab, const std::vector<std::u16string>& paths) {
  if (tab < 0 || tab >= kTabCount)
    return;
  if (paths.size() == 1) {
    AddFileToTab(tab, paths.front());
    return;
  }
  std::u16string noIcon, noRoom;
  for (const std::u16string& path : paths) {
    const Added added = TryAddFile(tab, path);
    if (added != Added::Yes)
      (added == Added::NoIcon ? noIcon : noRoom) += path + u"\r\n";
  }
  std::u16string message;
  if (!noIcon.empty())
    message += noIcon + texts::kNoIconGroup;
  if (!noRoom.empty()) {
    message += (message.empty() ? u"" : u"\r\n") + noRoom + texts::kNoRoomGroupBefore +
               TabItems[tab].Text + texts::kNoRoomGroupAfter + u"\r\n" + texts::kTabLimit;
  }
  if (!message.empty())
    dialogs_.Notify(message);
}

bool SlotGrid::HasRoom(int tab) const {
  return tab >= 0 && tab < kTabCount && LastSlot[tab] + 1 < kMaxFilled;
}

bool SlotGrid::ReportIfFull(int tab) {
  if (tab < 0 || tab >= kTabCount || HasRoom(tab))
    return false;
  dialogs_.Notify(TabFullMessage(TabItems[tab].Text));
  return true;
}

SlotGrid::Added SlotGrid::TryAddFile(int tab, const std::u16string& path) {
  if (!HasRoom(tab))
    return Added::NoRoom;
  const int k = LastSlot[tab] + 1;
  LastSlot[tab] = k;
  // Asked first: a share that cannot be reached could hold the icon's extraction for long.
  const bool away = !icons_.VolumePresent(path);
  if (!away && LoadSlotIcon(tab, k, path))
    return Added::Yes;
  // A stick that is out, a network drive not yet connected, a program being updated or held by
  // another: the program is still the user's, and shows its picture once it can be read.
  if (away || icons_.Reach(path) == FileReach::NotNow) {
    Slot& held = SlotImages[tab][k];
    held.Picture = StandInFor(path);
    held.SlotPath = path;
    held.Placeholder = true;
    return Added::Yes;
  }
  LastSlot[tab] = k - 1;
  return Added::NoIcon;
}

bool SlotGrid::LoadSlotIcon(int tab, int slot, const std::u16string& path) {
  // Slot 10 must stay empty: it is what the last filled slot takes when slots move left.
  if (tab < 0 || tab >= kTabCount || slot < 0 || slot >= kMaxFilled)
    return false;
  // One question about the file first: unchanged since its picture was kept, it needs no icon
  // taken. A file that is gone gets no answer, and its icon is asked for as ever.
  const std::optional<FileStamp> stamp = kept_ ? kept_->StampOf(path) : std::nullopt;
  PicturePtr picture = stamp ? kept_->Unchanged(path, *stamp, iconSizePx_) : nullptr;
  if (!picture) {
    const std::unique_ptr<Icon> icon = icons_.ExtractFirstIcon(path, iconSizePx_);
    if (!icon)
      return false;
    // A conversion or decoding failure counts as "no icon": the caller then gives the slot
    // back, so no empty slot is ever left inside the filled range.
    std::optional<Bytes> ico = icons_.ToIcoBytes(*icon);
    if (!ico)
      return false;
    picture = icons_.DecodeIco(*ico);
    if (!picture)
      return false;
    if (stamp)
      kept_->Keep(path, *stamp, iconSizePx_, std::move(*ico));
  }
  Slot& target = SlotImages[tab][slot];
  target.Picture = std::move(picture);
  target.SlotPath = path;
  target.Placeholder = false;
  return true;
}

bool SlotGrid::RetakePlaceholders() {
  return RetakePlaceholders(PresentAmong(PlaceholderPaths()));
}

std::set<std::u16string> SlotGrid::PresentAmong(const std::vector<std::u16string>& paths) const {
  std::set<std::u16string> present;
  for (const auto& path : paths) {
    if (icons_.VolumePresent(path))
      present.insert(path);
  }
  return present;
}

std::vector<std::u16string> SlotGrid::PlaceholderPaths() const {
  std::set<std::u16string> seen;
  std::vector<std::u16string> paths;
  for (int t = 0; t < kTabCount; ++t) {
    for (int s = 0; s <= LastSlot[t] && s < kMaxFilled; ++s) {
      const Slot& slot = SlotImages[t][s];
      if (slot.Placeholder && seen.insert(slot.SlotPath).second)
        paths.push_back(slot.SlotPath);
    }
  }
  return paths;
}

bool SlotGrid::RetakePlaceholders(const std::set<std::u16string>& present) {
  bool changed = false;
  for (int t = 0; t < kTabCount; ++t) {
    for (int s = 0; s <= LastSlot[t] && s < kMaxFilled; ++s) {
      const Slot& slot = SlotImages[t][s];
      if (!slot.Placeholder || !present.count(slot.SlotPath))
        continue;
      // A copy: the slot's own path is what the load overwrites.
      const std::u16string path = slot.SlotPath;
      changed = LoadSlotIcon(t, s, path) || changed;
    }
  }
  return changed;
}

void SlotGrid::RetakePictures() {
  for (int t = 0; t < kTabCount; ++t) {
    for (int s = 0; s <= LastSlot[t] && s < kMaxFilled; ++s) {
      Slot& slot = SlotImages[t][s];
      const std::u16string path = slot.SlotPath;
      if (path.empty())
        continue;
      const bool away = slot.Placeholder && !icons_.VolumePresent(path);
      if ((away || !LoadSlotIcon(t, s, path)) && slot.Placeholder)
        slot.Picture = StandInFor(path);
    }
  }
}

PicturePtr SlotGrid::StandInFor(const std::u16string& path) {
  if (PicturePtr kept = kept_ ? kept_->Any(path, iconSizePx_) : nullptr)
    return kept;
  return icons_.PlaceholderPicture(iconSizePx_);
}

void SlotGrid::RemoveSlot(int slot) {
  const int t = CurrentTab;
  if (t < 0 || t >= kTabCount)
    return;
  const int last = LastSlot[t];
  if (slot < 0 || slot > last)
    return;
  // Ascending, so each slot takes its neighbour before that one is overwritten; slot `last`
  // takes slot last + 1, which is always empty.
  for (int k = slot; k <= last; ++k)
    CopySlot(SlotImages[t][k + 1], SlotImages[t][k]);
  LastSlot[t] = last - 1;
}

bool SlotGrid::MoveSlot(int tab, int from, int to) {
  if (tab < 0 || tab >= kTabCount)
    return false;
  const int last = LastSlot[tab];
  if (from < 0 || from > last || to < 0 || to > last || from == to)
    return false;
  auto& row = SlotImages[tab];
  Slot moving;
  CopySlot(row[from], moving);
  const int step = from < to ? 1 : -1;
  for (int k = from; k != to; k += step)
    CopySlot(row[k + step], row[k]);
  CopySlot(moving, row[to]);
  return true;
}

void SlotGrid::CopySlot(const Slot& source, Slot& target) {
  target.Picture = source.Picture;
  target.SlotPath = source.SlotPath;
  target.Placeholder = source.Placeholder;
}

}  // namespace quorvel
