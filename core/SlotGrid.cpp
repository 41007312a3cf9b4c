#include "core/SlotGrid.h"

#include <utility>

#include "core/Decimal.h"
#include "core/Texts.h"

namespace quorvel {

std::u16string NoIconMessage(const std::u16string& path) {
  return path + u"\r\n" + texts::kNoIcon + u"\r\n" + texts::kRemovedFromTab;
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
  if (tab < 0 || tab >= kTabCount)
    return;
  const int k = LastSlot[tab] + 1;
  if (k >= kMaxFilled)
    return;
  // The slot stays claimed while the message is open; only its close gives it back.
  LastSlot[tab] = k;
  // Asked first: a share that cannot be reached could hold the icon's extraction for long.
  if (!icons_.VolumePresent(path)) {
    // A stick that is out, a network drive not yet connected: the program is still the user's.
    Slot& held = SlotImages[tab][k];
    held.Picture = icons_.PlaceholderPicture(iconSizePx_);
    held.SlotPath = path;
    held.Placeholder = true;
    return;
  }
  if (LoadSlotIcon(tab, k, path))
    return;
  dialogs_.Notify(NoIconMessage(path));
  LastSlot[tab] = k - 1;
}

bool SlotGrid::LoadSlotIcon(int tab, int slot, const std::u16string& path) {
  // Slot 10 must stay empty: it is what the last filled slot takes when slots move left.
  if (tab < 0 || tab >= kTabCount || slot < 0 || slot >= kMaxFilled)
    return false;
  const std::unique_ptr<Icon> icon = icons_.ExtractFirstIcon(path, iconSizePx_);
  if (!icon)
    return false;
  // A conversion or decoding failure counts as "no icon": the caller then gives the slot back,
  // so no empty slot is ever left inside the filled range.
  const std::optional<Bytes> ico = icons_.ToIcoBytes(*icon);
  if (!ico)
    return false;
  PicturePtr picture = icons_.DecodeIco(*ico);
  if (!picture)
    return false;
  Slot& target = SlotImages[tab][slot];
  target.Picture = std::move(picture);
  target.SlotPath = path;
  target.Placeholder = false;
  return true;
}

bool SlotGrid::RetakePlaceholders() {
  bool changed = false;
  for (int t = 0; t < kTabCount; ++t) {
    for (int s = 0; s <= LastSlot[t] && s < kMaxFilled; ++s) {
      const Slot& slot = SlotImages[t][s];
      if (!slot.Placeholder || !icons_.VolumePresent(slot.SlotPath))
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
        slot.Picture = icons_.PlaceholderPicture(iconSizePx_);
    }
  }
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
