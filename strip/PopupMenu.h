// The popup menu of the strip and of the notification-area icon: six owner-drawn items in the
// dark look, each with its glyph, two of whose captions name the current tab.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "core/PopupCommands.h"
#include "strip/MenuGlyphs.h"
#include "win/Handles.h"

namespace quorvel::win {

class PopupMenu {
 public:
  PopupMenu();

  // The captions that name the current tab; the others never change.
  void SetCaptions(const PopupCaptions& captions);
  const std::u16string& Caption(MenuCommand item) const;

  // Opens the menu at `at` (physical screen pixels) for `owner` and waits until it closes; the
  // command chosen, nothing when it was closed otherwise.
  std::optional<MenuCommand> Track(HWND owner, POINT at);

  // The owner's WM_MEASUREITEM and WM_DRAWITEM for the menu's items: false for any other item.
  bool Measure(MEASUREITEMSTRUCT& item, HWND owner, HFONT font, int dpi) const;
  bool Draw(const DRAWITEMSTRUCT& item, HFONT font, int dpi);

 private:
  const std::u16string* CaptionOf(ULONG_PTR itemData) const;

  UniqueBrush background_;
  UniqueMenu menu_;
  MenuGlyphs glyphs_ = MenuGlyphs::FromResources();
  std::array<std::u16string, kMenuCommandCount> captions_;
};

}  // namespace quorvel::win
