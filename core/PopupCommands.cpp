#include "core/PopupCommands.h"
#include "core/Texts.h"

namespace quorvel {

const std::array<MenuItemSpec, kMenuCommandCount> kMenuItems = {{
    {MenuCommand::Open, texts::kOpenCaption, texts::kOpenCaptionBefore, texts::kOpenCaptionAfter, 0,
     &MenuHandlers::pmOpenClick},
    {MenuCommand::Hint, texts::kHintCaption, texts::kHintCaptionBefore, texts::kHintCaptionAfter, 1,
     &MenuHandlers::pmHintClick},
    {MenuCommand::Mini, texts::kMiniCaption, {}, {}, 4, &MenuHandlers::pmMiniClick},
    {MenuCommand::About, texts::kAboutCaption, {}, {}, 2, &MenuHandlers::pmAboutClick},
    {MenuCommand::Dash, texts::kDashCaption, {}, {}, -1, nullptr},
    {MenuCommand::Exit, texts::kExitCaption, {}, {}, 3, &MenuHandlers::pmSyuryoClick},
}};

namespace {

std::u16string NamingTab(const MenuItemSpec& item, const std::u16string& tabText) {
  if (item.before.empty() && item.after.empty())
    return std::u16string(item.caption);
  return std::u16string(item.before) + tabText + std::u16string(item.after);
}

}  // namespace

const MenuItemSpec& MenuItem(MenuCommand command) {
  return kMenuItems[static_cast<std::size_t>(command) - 1];
}

MenuCaptions CaptionsFor(const SlotGrid& grid) {
  MenuCaptions captions;
  for (std::size_t i = 0; i < kMenuItems.size(); ++i)
    captions[i] = NamingTab(kMenuItems[i], grid.TabItems[grid.CurrentTab].Text);
  return captions;
}

void RunMenuCommand(MenuCommand command, MenuHandlers& handlers) {
  if (const auto handler = MenuItem(command).handler)
    (handlers.*handler)();
}

void AddChosenExecutable(SlotGrid& grid, CommandDialogPort& dialogs) {
  // Said before the dialog, rather than a choice the tab would then ignore.
  if (grid.ReportIfFull(grid.CurrentTab))
    return;
  const std::optional<std::u16string> path = dialogs.ChooseExecutable();
  if (!path || path->empty())
    return;
  grid.AddFileToTab(grid.CurrentTab, *path);
}

// The query asks as the hint item's caption names it.
void EditTabHint(SlotGrid& grid, CommandDialogPort& dialogs) {
  const int tab = grid.CurrentTab;
  const TabItem& t = grid.TabItems[tab];
  const std::optional<std::u16string> value = dialogs.InputQuery(
      texts::kQueryCaption, NamingTab(MenuItem(MenuCommand::Hint), t.Text), t.Hint);
  if (value)
    grid.TabItems[tab].Hint = *value;
}

}  // namespace quorvel
