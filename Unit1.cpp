#include "Unit1.h"

#include <windowsx.h>

#include "Unit3.h"
#include "core/HotKey.h"
#include "core/KeptPictures.h"
#include "core/Settings.h"
#include "win/Utf16.h"

namespace quorvel {

namespace {

constexpr wchar_t kClassName[] = L"TForm1";

}  // namespace

TForm1::TForm1(HINSTANCE instance, std::u16string exePath, AppPorts ports, std::wstring instanceKey)
    : ports_(ports),
      instance_(instance),
      instanceKey_(std::move(instanceKey)),
      grid_(ports.icons, ports.dialogs),
      actions_(grid_, ports.shell, ports.dialogs),
      settings_(SettingsPathFor(exePath), ports.files, ports.ansi, ports.dialogs, grid_),
      pictures_(view_, grid_,
                {[this] { Changed(); }, [this] { Repaint(); },
                 [this](std::function<void()> task) { Later(std::move(task)); }},
                KeptPicturesPathFor(exePath), ports.files, ports.icons),
      tips_(view_, grid_),
      access_(grid_, view_,
              {[this](int tab) { ShowTab(tab); }, [this](int slot) { LaunchSlot(slot); },
               [this](int slot) { AskRemoveSlot(slot); },
               [this](int from, int to) { MoveSlot(from, to); }, [this](POINT at) { Popup(at); },
               [this](MenuCommand command) { Run(command); }}) {
  // The strip shows no icon: the class takes it, and the arrow, once the strip is up.
  Register(instance, kClassName, CS_DBLCLKS, ClassImages::Later);
  // Created hidden and placed by the settings before it is first shown.
  Create(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"Form1", WS_POPUP,
         kDefaultFormPosition, kDefaultFormPosition, kStripWidth, kStripHeight, instance);
}

// The window goes while every member is still there to hear its last messages.
TForm1::~TForm1() {
  Destroy();
}

// The strip's first frame comes from the settings alone; everything it does not need in order
// to be seen follows once it shows.
void TForm1::FormCreate() {
  pictures_.ApplyDpi(static_cast<int>(GetDpiForWindow(Handle())));
  FollowLook();
  for (int& last : grid_.LastSlot)
    last = -1;
  pictures_.LoadKept();
  LoadSettings();
  Changed();
  HideTaskbarButton();
  WhenIdle([this] { FormShown(); });
}

// Commands come only from a whole arrangement: the icon and the drops arrive after the load.
void TForm1::FormShown() {
  GiveClassImages();
  ole_.emplace();
  settings_.OnReloaded([this] {
    Changed();
    FollowShowKey();
  });
  settings_.WatchFile();
  pictures_.KeepTrying(Handle());
  // A program that lives in the notification area says there that its settings are not kept.
  settings_.OnSavesFailing([this](std::optional<std::u16string> text) {
    if (trayIcon_)
      trayIcon_->ShowNotice(text ? win::ToWide(*text) : std::wstring());
  });
  FollowShowKey();
  drop_ = std::make_unique<win::DropRegistration>(
      Handle(),
      win::DropTarget::Handlers{
          [this](POINT p) { return SlotDragOver(Busy() ? -1 : view_.SlotAt(Handle(), p)); },
          [this] { SlotDragOver(-1); },
          [this](POINT, const std::vector<std::u16string>& files) { SlotDragDrop(files); }});
  modal_.OnBusyChanged([this](bool busy) { tips_.Activate(!busy); });
  // Last: the icon is how the user, and a second start, find the program; what it stands for (the
  // show key, drops) is in place when it comes.
  CreateTrayIcon();
}

// Nothing is written before the whole arrangement is in the grid.
void TForm1::LoadSettings() {
  settings_.Load(Handle(), {view_.Geometry().Width(), view_.Geometry().Height()}, modal_);
}

void TForm1::CreateTrayIcon() {
  const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(Handle(), GCLP_HICONSM));
  trayIcon_ = std::make_unique<win::TrayIcon>(
      instance_, instanceKey_, icon,
      win::TrayIcon::Handlers{[this](TrayDecision d) { TrayWndProc(d); }, [this] { ShowStrip(); },
                              [this] { pmSyuryoClick(); }});
  if (showKey_ && showKey_->Taken())
    trayIcon_->SetTip(showKey_->TakenTip().value_or(win::TrayIcon::kTip));
}

void TForm1::TrayWndProc(TrayDecision pressed) {
  if (Busy()) {
    win::Modality::BringToFront();  // one command at a time
    return;
  }
  switch (pressed.action) {
    case TrayAction::ToggleStrip:
      ToggleStrip();
      break;
    case TrayAction::OpenMenu: {
      POINT at{};
      GetCursorPos(&at);  // physical pixels, as the menu is placed
      Popup(at);
      break;
    }
    case TrayAction::ToggleForKeys:
      if (IsWindowVisible(Handle()))
        ShowWindow(Handle(), SW_HIDE);
      else
        ShowStripForKeys();
      break;
    case TrayAction::MenuAtAnchor:
      Popup({pressed.x, pressed.y});
      break;
    case TrayAction::None:
      break;
  }
}

void TForm1::DeleteTrayIcon() {
  trayIcon_.reset();
}

// The strip and the About window are tool windows from their creation, so no window of the
// program has a taskbar button; this keeps it so should a style ever have said otherwise.
void TForm1::HideTaskbarButton() {
  const LONG_PTR ex = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  const LONG_PTR tool = (ex | WS_EX_TOOLWINDOW) & ~LONG_PTR{WS_EX_APPWINDOW};
  if (tool != ex)  // a change of style costs the first frame a round trip to the display
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, tool);
}

void TForm1::ToggleStrip() {
  if (IsWindowVisible(Handle()))
    ShowWindow(Handle(), SW_HIDE);
  else
    ShowStrip();
}

void TForm1::ShowStrip() {
  if (!IsWindowVisible(Handle())) {
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    Repaint();
    Later([this] { pictures_.TakeArrived(); });  // a share may have come back without a word
  }
  SetForegroundWindow(Handle());
}

// The show key the settings name, registered again when a reload of the file named another; the
// icon's tip says when the system refused it.
void TForm1::FollowShowKey() {
  const std::optional<HotKey> key = ShowKeyFrom(settings_.ShowKeySetting());
  if (showKey_ && showKey_->Key() == key)
    return;
  const bool wasTaken = showKey_ && showKey_->Taken();
  showKey_.reset();  // the old one given back first: the new one may be the same key
  showKey_ = std::make_unique<win::StripHotKey>(Handle(), key);
  if (trayIcon_ && (wasTaken || showKey_->Taken()))
    trayIcon_->SetTip(showKey_->TakenTip().value_or(win::TrayIcon::kTip));
}

void TForm1::ShowStripForKeys() {
  ShowStrip();
  access_.TakeKeys();
}

// The show key: brings the strip up for the keys, or puts it away when it has them already.
void TForm1::ShowKeyPressed() {
  if (Busy())
    win::Modality::BringToFront();
  else if (IsWindowVisible(Handle()) && GetForegroundWindow() == Handle())
    Run(MenuCommand::Mini);
  else
    ShowStripForKeys();
}

// Every slot picture takes a drop, filled or empty, whatever the drag carries; the header band
// and the rest of the page do not, nor anything while a dialog is open, nor a full tab. The
// outline marks where the files will land: the next free slot, not the one under the pointer.
bool TForm1::SlotDragOver(int slot) {
  const int tab = grid_.CurrentTab;
  const int lands = slot >= 0 && grid_.HasRoom(tab) ? grid_.LastSlot[tab] + 1 : -1;
  if (view_.SetDropSlot(lands))
    Repaint();
  return lands >= 0;
}

// Every dropped file is registered, in order, while the current tab has room; once the drop has
// returned, so that its source is not held by our messages.
void TForm1::SlotDragDrop(const std::vector<std::u16string>& files) {
  if (files.empty() || Busy())
    return;
  Later([this, files] {
    if (!Busy()) {
      const win::Modality::Scope modal(modal_);  // files without room or icon are reported
      grid_.AddFilesToTab(grid_.CurrentTab, files);
    }
    Changed();
  });
}

// Every close writes the settings. When that fails, or the file could not be read at start and
// the changes would replace it, the user decides: end without saving, or keep the window.
bool TForm1::SaveSettings() {
  closing_ = true;
  const bool saved = settings_.SaveForClose(Handle(), modal_);
  closing_ = false;
  return saved;
}

void TForm1::FormCloseQuery() {
  // One question for all the close requests that come together (taskkill closes every window):
  // its answer is theirs.
  if (closing_)
    return;
  if (Busy()) {
    modal_.HoldClose(Handle());
    win::Modality::BringToFront();
  } else if (SaveSettings()) {
    DestroyWindow(Handle());
  }
}

void TForm1::FormDestroy() {
  pictures_.FlushKept();
  showKey_.reset();
  drop_.reset();
  DeleteTrayIcon();
  PostQuitMessage(0);
}

// The arrangement or the visible tab changed: the tips follow, and the strip shows it.
void TForm1::Changed() {
  access_.Changed();
  tips_.Renew();
  Repaint();
  settings_.Changed();
}

void TForm1::SetContrastSource(win::ContrastSource source) {
  contrast_ = std::move(source);
  FollowLook();
}

void TForm1::FollowLook() {
  const Look look = win::SystemLook(contrast_ && contrast_());
  popupMenu1_.SetLook(look);
  if (view_.SetLook(look))
    Repaint();
}

// Whatever changed the pictures repaints them; those taken are kept for the next start, but
// never while the start-up load may be half done.
void TForm1::Repaint() {
  view_.Show(Handle(), grid_);
  if (!Busy())
    pictures_.Keep(Handle());
}

void TForm1::MouseDown(LPARAM at, WPARAM buttons, bool secondOfDouble) {
  const Hit hit = view_.Geometry().HitTest(GET_X_LPARAM(at), GET_Y_LPARAM(at));
  // The system sends a double click's second press as a message of its own. On the slot the
  // first press acted on it does nothing more: a double click starts a program once.
  std::optional<std::pair<int, int>> pressed;
  if (hit.kind == Hit::Kind::Slot)
    pressed.emplace(grid_.CurrentTab, hit.index);
  const bool again = secondOfDouble && pressed && pressed == lastSlotPress_;
  lastSlotPress_ = pressed;
  if (again)
    return;
  if (hit.kind == Hit::Kind::Header)
    TabMouseDown(hit.index, buttons);
  if (hit.kind == Hit::Kind::Slot)
    SlotMouseDown(hit.index, buttons);
}

// A left press first makes the pressed tab the visible one; on the tab that was already
// visible it drags the window instead.
void TForm1::TabMouseDown(int tab, WPARAM buttons) {
  if (buttons & MK_LBUTTON) {
    if (tab != grid_.CurrentTab) {
      ShowTab(tab);
    } else {
      ReleaseCapture();
      SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }
  } else if ((buttons & MK_RBUTTON) && tab == grid_.CurrentTab) {
    POINT at{};
    GetCursorPos(&at);
    Popup(at);
  }
}

void TForm1::ShowTab(int tab) {
  grid_.CurrentTab = tab;
  Changed();
}

void TForm1::SlotMouseDown(int slot, WPARAM buttons) {
  if (buttons & MK_LBUTTON) {
    LaunchSlot(slot);
  } else if (buttons & MK_RBUTTON) {
    AskRemoveSlot(slot);
  } else if (buttons & MK_MBUTTON) {
    OpenSlotFolder(slot);
  }
}

void TForm1::LaunchSlot(int slot) {
  ActOnSlot(slot, [&](const std::u16string& path) { actions_.LaunchSlot(path, slot); });
}

void TForm1::AskRemoveSlot(int slot) {
  ActOnSlot(slot, [&](const std::u16string& path) { actions_.AskRemoveSlot(path, slot); });
}

void TForm1::OpenSlotFolder(int slot) {
  ActOnSlot(slot, [&](const std::u16string& path) { actions_.OpenSlotFolder(path); });
}

void TForm1::ActOnSlot(int slot, const std::function<void(const std::u16string& path)>& action) {
  const Slot& pressed = grid_.SlotImages[grid_.CurrentTab][slot];
  if (!pressed.Filled() || Busy())
    return;
  const std::u16string path = pressed.SlotPath;  // the slot may move while a dialog is open
  const win::Modality::Scope modal(modal_);
  action(path);
  Changed();
}

// Kept as every change is: the file follows within a second.
void TForm1::MoveSlot(int from, int to) {
  if (!Busy() && grid_.MoveSlot(grid_.CurrentTab, from, to))
    Changed();
}

void TForm1::PopupMenu1Popup() {
  popupMenu1_.SetCaptions(CaptionsFor(grid_));
}

void TForm1::Popup(POINT at) {
  if (Busy())
    return;
  const win::Modality::Scope modal(modal_);
  PopupMenu1Popup();
  if (const auto chosen = popupMenu1_.Track(Handle(), at))
    Run(*chosen);
}

// The item's handler, as the menu's table names it; the dashed item does nothing.
void TForm1::Run(MenuCommand command) {
  RunMenuCommand(command, *this);
}

void TForm1::pmOpenClick() {
  AddChosenExecutable(grid_, ports_.commands);
  Changed();
}

void TForm1::pmHintClick() {
  EditTabHint(grid_, ports_.commands);
  Changed();
}

void TForm1::pmMiniClick() {
  ShowWindow(Handle(), SW_HIDE);
}

void TForm1::pmAboutClick() {
  if (TForm3* about = form3_ ? form3_() : nullptr)
    about->Show(Handle());
}

void TForm1::pmSyuryoClick() {
  PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

LRESULT TForm1::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (win::MayChangeLook(msg))
    FollowLook();  // the message goes on to the others that follow the system
  if (const auto handled = access_.HandleMessage(Handle(), msg, wp, lp))
    return *handled;
  if (const auto drawn = popupMenu1_.HandleMessage(Handle(), msg, lp, view_.Font(), view_.Dpi()))
    return *drawn;
  if (const auto kept = settings_.HandleMessage(Handle(), msg, wp, lp))
    return *kept;
  if (const auto followed = pictures_.HandleMessage(Handle(), msg, wp, lp))
    return *followed;
  tips_.Watch(Handle(), msg, wp, lp);
  if (const auto hovered = view_.HandleHover(Handle(), msg, lp, grid_))
    return *hovered;
  switch (msg) {
    case WM_CREATE:
      FormCreate();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      MouseDown(lp, wp, false);
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      MouseDown(lp, wp, true);
      return 0;
    case WM_HOTKEY:
      if (wp == win::StripHotKey::kId)
        ShowKeyPressed();
      return 0;
    case WM_CLOSE:
      FormCloseQuery();
      return 0;
    case WM_DESTROY:
      FormDestroy();
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace quorvel
