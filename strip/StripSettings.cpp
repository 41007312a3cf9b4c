#include "strip/StripSettings.h"

#include "core/PathFolder.h"
#include "core/Texts.h"
#include "win/Displays.h"
#include "win/Utf16.h"

namespace quorvel::win {

namespace {

// The window owns its place; the file reads it from there.
FormBounds BoundsOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

StripSettings::StripSettings(std::u16string iniPath, FilePort& files, AnsiDecoder& ansi,
                             DialogPort& dialogs, SlotGrid& grid)
    : dialogs_(dialogs), grid_(grid), store_(std::move(iniPath), files, ansi) {}

void StripSettings::Load(HWND window, SIZE size, Modality& modal) {
  const Modality::Scope loading(modal);
  FormBounds bounds{0, 0, size.cx, size.cy};
  store_.Load(grid_, bounds, WorkAreas());
  // A first start stands where the window was made: nothing to move before the first frame.
  if (bounds != BoundsOf(window)) {
    SetWindowPos(window, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  window_ = window;
  modal_ = &modal;
  saves_.Attach(window);
  if (const auto notice = store_.UnreadNotice())
    dialogs_.Notify(*notice);
}

void StripSettings::WatchFile() {
  const std::optional<std::u16string> folder = FolderOfPath(store_.Path());
  if (window_ && !watch_ && folder && !folder->empty())
    watch_ = std::make_unique<FolderWatch>(ToWide(*folder));
}

void StripSettings::FolderChanged() {
  if (!watch_)
    return;
  watch_->Rearm();
  // Read once the file has been still for a moment.
  SetTimer(window_, kReloadTimer, kStillMs, nullptr);
}

void StripSettings::ReloadChanged() {
  KillTimer(window_, kReloadTimer);
  if (modal_->Busy()) {  // a question or the menu is open: the grid is not to change under it
    SetTimer(window_, kReloadTimer, kStillMs, nullptr);
    return;
  }
  const Modality::Scope reading(*modal_);  // as at start: a program gone is told
  FormBounds bounds = BoundsOf(window_);
  switch (store_.ReloadChanged(grid_, bounds, WorkAreas())) {
    case SettingsStore::Reload::Reloaded:
      SetWindowPos(window_, nullptr, bounds.Left, bounds.Top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (reloaded_)
        reloaded_();
      break;
    case SettingsStore::Reload::Later:
      SetTimer(window_, kReloadTimer, kStillMs, nullptr);
      break;
    case SettingsStore::Reload::Same:
    case SettingsStore::Reload::Waiting:
      break;
  }
}

QuietSaves::Write StripSettings::TakeChanges() {
  const auto changes = store_.ChangesToSave(grid_, BoundsOf(window_));
  if (!changes)
    return {};
  writing_ = *changes;
  // The store's path and ports only: nothing of the grid or the window is touched off this
  // thread.
  return [this, snapshot = *changes] { return store_.Write(snapshot, writtenBytes_); };
}

void StripSettings::Failing(std::optional<std::u16string> reason) {
  if (!failing_)
    return;
  if (!reason) {
    failing_(std::nullopt);
    return;
  }
  std::u16string text = store_.Path() + texts::kCannotWrite;
  if (!reason->empty())
    text += u"\r\n" + *reason;
  failing_(std::move(text));
}

void StripSettings::SaveChanges(HWND window) {
  saves_.Finish();
  const auto changes = store_.ChangesToSave(grid_, BoundsOf(window));
  if (!changes)
    return;
  Bytes bytes;
  const FileWrite written = store_.Write(*changes, bytes);
  if (written.done)
    store_.Written(*changes, std::move(bytes));
  saves_.Count(written);
}

bool StripSettings::SaveForClose(HWND window, Modality& modal) {
  saves_.Finish();  // the close's save comes after the quiet one, never beside it
  const auto question = store_.SaveForClose(grid_, BoundsOf(window));
  if (!question)
    return true;
  const Modality::Scope asking(modal);
  return dialogs_.AskYesNo(*question);
}

std::optional<LRESULT> StripSettings::HandleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (const auto ours = saves_.HandleMessage(msg, wp))
    return ours;
  switch (msg) {
    case WM_TIMER:
      if (wp != kReloadTimer)
        return std::nullopt;
      ReloadChanged();
      return 0;
    case WM_WINDOWPOSCHANGED:
      if (!(reinterpret_cast<const WINDOWPOS*>(lp)->flags & SWP_NOMOVE))
        saves_.Soon();  // a move is a change; the window still hears of it
      return std::nullopt;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
      // A tray program runs until the session ends: what changed is written now, quietly, with
      // nothing to hold up the end; a half-loaded arrangement is never written.
      if (msg == WM_QUERYENDSESSION || wp)
        SaveChanges(window);
      return msg == WM_QUERYENDSESSION ? TRUE : 0;
    default:
      return std::nullopt;
  }
}

}  // namespace quorvel::win
