#include "core/PopupCommands.h"
#include "core/Texts.h"

namespace quorvel {

namespace {

std::u16string HintPrompt(const std::u16string& tabText) {
  return texts::kHintCaptionBefore + tabText + texts::kHintCaptionAfter;
}

}  // namespace

PopupCaptions CaptionsFor(const SlotGrid& grid) {
  const std::u16string& s = grid.TabItems[grid.CurrentTab].Text;
  return {texts::kOpenCaptionBefore + s + texts::kOpenCaptionAfter, HintPrompt(s)};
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

void EditTabHint(SlotGrid& grid, CommandDialogPort& dialogs) {
  const int tab = grid.CurrentTab;
  const TabItem& t = grid.TabItems[tab];
  const std::optional<std::u16string> value =
      dialogs.InputQuery(texts::kQueryCaption, HintPrompt(t.Text), t.Hint);
  if (value)
    grid.TabItems[tab].Hint = *value;
}

}  // namespace quorvel
