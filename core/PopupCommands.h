// The popup menu's captions and the commands that act on the current tab.
#pragma once

#include <string>

#include "core/Ports.h"
#include "core/SlotGrid.h"

namespace quorvel {

// The popup menu's items, top to bottom.
enum class MenuCommand { Open = 1, Hint, Mini, About, Dash, Exit };
inline constexpr int kMenuCommandCount = 6;

struct PopupCaptions {
  std::u16string open, hint;
};

// Rewritten at every opening so that both name the current tab.
PopupCaptions CaptionsFor(const SlotGrid& grid);

// The glyph of each item, top to bottom, by image-list index (-1: none). Hide shows the down
// arrow (4) and About the book (2): the list's order is not the menu's.
inline constexpr int kMenuImageIndex[kMenuCommandCount] = {0, 1, 4, 2, -1, 3};

// Registers the chosen executable in the current tab (read after the dialog has closed); a full
// tab is said to be full instead of opening the dialog.
void AddChosenExecutable(SlotGrid& grid, CommandDialogPort& dialogs);
// Edits the current tab's hint; a cancelled query keeps it.
void EditTabHint(SlotGrid& grid, CommandDialogPort& dialogs);

}  // namespace quorvel
