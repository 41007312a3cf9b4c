#include "core/SlotActions.h"

#include "core/PathFolder.h"
#include "core/Shortcuts.h"
#include "core/Texts.h"

namespace quorvel {

namespace {

// The shell's codes for what it says when it is not asked.
constexpr std::uint16_t kFileNotFound = 2;
constexpr std::uint16_t kPathNotFound = 3;

}  // namespace

SlotActions::SlotActions(SlotGrid& grid, ShellPort& shell, DialogPort& dialogs)
    : grid_(grid), shell_(shell), dialogs_(dialogs) {}

void SlotActions::LaunchSlot(const std::u16string& path, int slot) {
  const int tab = grid_.CurrentTab;
  // Asked before the shell, which can wait tens of seconds for a share that does not answer. A
  // program whose drive or share is away (a stick that is out, a network drive not yet
  // connected) is still the user's: it is started again once the drive is back.
  if (!grid_.VolumePresent(path)) {
    KeptWhileAway(path);
    return;
  }
  const std::optional<std::u16string> program = ProgramOf(path);
  if (program && *program != path && !grid_.VolumePresent(*program)) {
    KeptWhileAway(path);
    return;
  }
  // A shortcut whose program is gone is a gone file; the shell would only search for it.
  const bool targetGone = program && *program != path && !shell_.Exists(*program);
  // The program's own folder, as Explorer starts it; a shortcut's start-in folder, where it has
  // one, is applied by the shell.
  const std::u16string directory = program ? FolderOfPath(*program).value_or(u"") : u"";
  const LaunchResult result = targetGone ? LaunchResult{LaunchOutcome::Failed, kFileNotFound}
                                         : shell_.Launch(u"OPEN", path, directory);
  if (result.outcome != LaunchOutcome::Failed)
    return;  // started, or the user said no to the system's question: nothing to tell
  const std::u16string lines = path + u"\r\n" + ShellErrorText(result.code);
  // Only what is gone is removed: a program that is there but would not start (blocked by a
  // policy, rewritten by its updater) keeps its slot.
  if (!targetGone && shell_.Exists(path)) {
    dialogs_.Notify(lines);
    return;
  }
  dialogs_.Notify(lines + u"\r\n" + texts::kRemovedFromTab);
  RemoveIfStill(tab, path, slot);
}

void SlotActions::AskRemoveSlot(const std::u16string& path, int slot) {
  const int tab = grid_.CurrentTab;
  if (dialogs_.AskYesNo(path + u"\r\n" + texts::kAskRemove))
    RemoveIfStill(tab, path, slot);
}

void SlotActions::OpenSlotFolder(const std::u16string& path) {
  // A shortcut's own folder is a Start-menu folder the user never meant: its program's, where
  // that can be read (and the shortcut's drive is there to read it from).
  const std::u16string program = grid_.VolumePresent(path) ? ProgramOf(path).value_or(path) : path;
  const std::optional<std::u16string> stored = FolderOfPath(program);
  if (!stored) {
    dialogs_.ShowError(path + u"\r\n" + texts::kBadFolderPath);
    return;
  }
  // Explorer opens nothing beyond MAX_PATH: such a folder goes by its short name.
  const std::u16string folder = shell_.ReachableName(*stored);
  // The folder is the whole parameter string, unquoted, as Explorer takes it; except that
  // Explorer splits its command line at commas into switches ("/select,", "/root,"), so a folder
  // holding one goes in quotes, the one form in which Explorer takes it as a single path.
  const bool comma = folder.find(u',') != std::u16string::npos;
  shell_.Execute(u"open", u"explorer.exe", comma ? u"\"" + folder + u"\"" : folder, std::nullopt);
}

std::optional<std::u16string> SlotActions::ProgramOf(const std::u16string& path) {
  if (!IsShortcut(path))
    return path;
  return shell_.ShortcutTarget(path);
}

void SlotActions::KeptWhileAway(const std::u16string& path) {
  dialogs_.Notify(path + u"\r\n" + ShellErrorText(kPathNotFound) + u"\r\n" + texts::kKeptWhileAway);
}

// The dialog before a removal runs a nested message loop: meanwhile the user may switch tabs,
// or the tray menu may register, remove or exit. Only the slot that the message named is removed:
// same tab, still filled, still holding the same path; otherwise the answer is void.
void SlotActions::RemoveIfStill(int tab, const std::u16string& path, int slot) {
  const int t = grid_.CurrentTab;
  if (t != tab || t < 0 || t >= kTabCount)
    return;
  if (slot < 0 || slot > grid_.LastSlot[t])
    return;
  if (grid_.SlotImages[t][slot].SlotPath != path)
    return;
  grid_.RemoveSlot(slot);
}

}  // namespace quorvel
