// The popup menu: one table of its items (command, caption and how it is rewritten, glyph,
// handler) that the menu's painter, the keys, the screen-reader captions and the strip all read,
// and the commands that act on the current tab.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Ports.h"
#include "core/SlotGrid.h"

namespace quorvel {

// The popup menu's items, top to bottom.
enum class MenuCommand { Open = 1, Hint, Mini, About, Dash, Exit };
inline constexpr int kMenuCommandCount = 6;

// What the menu's commands are done by; the strip implements it.
class MenuHandlers {
 public:
  virtual void pmOpenClick() = 0;
  virtual void pmHintClick() = 0;
  virtual void pmMiniClick() = 0;
  virtual void pmAboutClick() = 0;
  virtual void pmSyuryoClick() = 0;

 protected:
  ~MenuHandlers() = default;
};

struct MenuItemSpec {
  MenuCommand command;
  std::u16string_view caption;  // before the first opening
  // A caption that names the current tab at every opening: before + the tab's text + after.
  // Both empty: the caption never changes.
  std::u16string_view before, after;
  int imageIndex;                   // the glyph, by image-list index; -1: none
  void (MenuHandlers::*handler)();  // null: choosing it only closes the menu
};

// Top to bottom. Hide shows the down arrow (4) and About the book (2): the image list's order
// is not the menu's. The dashed item is an ordinary item, not a separator.
extern const std::array<MenuItemSpec, kMenuCommandCount> kMenuItems;

const MenuItemSpec& MenuItem(MenuCommand command);

using MenuCaptions = std::array<std::u16string, kMenuCommandCount>;
// Every item's caption, top to bottom, those that name a tab naming the current one.
MenuCaptions CaptionsFor(const SlotGrid& grid);

// Runs the item's handler; the dashed item does nothing.
void RunMenuCommand(MenuCommand command, MenuHandlers& handlers);

// Registers the chosen executable in the current tab (read after the dialog has closed); a full
// tab is said to be full instead of opening the dialog.
void AddChosenExecutable(SlotGrid& grid, CommandDialogPort& dialogs);
// Edits the current tab's hint; a cancelled query keeps it.
void EditTabHint(SlotGrid& grid, CommandDialogPort& dialogs);

}  // namespace quorvel
