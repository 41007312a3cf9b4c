// The popup menu of the strip and of the notification-area icon: six owner-drawn items in the
// dark look, each with its glyph, two of whose captions name the current tab.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <array>
#include <optional>
#include <string>

#include "core/PopupCommands.h"
#include "gfx/Look.h"
#include "strip/MenuGlyphs.h"
#include "win/Handles.h"

namespace quorvel::win {

class PopupMenu {
 public:
  PopupMenu();
  // The items' data points into the object: it stays where it is.
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  // Every item's caption, top to bottom (those that name the current tab change).
  void SetCaptions(const MenuCaptions& captions);
  const std::u16string& Caption(MenuCommand item) const;
  // The data the system hands back with an item's WM_MEASUREITEM and WM_DRAWITEM.
  ULONG_PTR ItemData(MenuCommand item) const;

  // Opens the menu at `at` (physical screen pixels) for `owner` and waits until it closes; the
  // command chosen, nothing when it was closed otherwise.
  std::optional<MenuCommand> Track(HWND owner, POINT at);
  // The side of its point the menu opens on, as the system's setting has it.
  static UINT Alignment();

  // The owner's WM_MEASUREITEM and WM_DRAWITEM for the menu's items, in `font` at `dpi`;
  // nothing for any other message or item.
  std::optional<LRESULT> HandleMessage(HWND owner, UINT msg, LPARAM lp, HFONT font, int dpi);
  bool Measure(MEASUREITEMSTRUCT& item, HWND owner, HFONT font, int dpi) const;
  bool Draw(const DRAWITEMSTRUCT& item, HFONT font, int dpi);
  // The colours the items and the menu's background are drawn in.
  void SetLook(const Look& look);

 private:
  // An owner-drawn item's data begins with what a screen reader reads its caption from.
  struct Item {
    MSAAMENUINFO msaa;
    std::wstring text;
  };

  // The index of the item whose data this is; -1 for any other.
  int IndexOf(ULONG_PTR itemData) const;
  void Describe(std::size_t index);

  Look look_ = kDarkLook;
  UniqueBrush background_;
  UniqueMenu menu_;
  MenuGlyphs glyphs_ = MenuGlyphs::FromResources();
  MenuCaptions captions_;
  std::array<Item, kMenuCommandCount> items_{};
};

}  // namespace quorvel::win
