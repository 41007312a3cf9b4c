#include "Unit1.h"

#include <dbt.h>
#include <windowsx.h>

#include "Unit3.h"
#include "core/Settings.h"
#include "win/Displays.h"

namespace quorvel {

namespace {

constexpr wchar_t kClassName[] = L"TForm1";
constexpr UINT_PTR kSaveTimer = 1;
constexpr UINT kSaveDelayMs = 500, kSaveRetryMs = 2000;  // within a second; a failure waits
constexpr UINT kDropped = WM_APP + 1;
constexpr UINT kVolumesChanged = WM_APP + 2;  // a drive or share may have come // the files of a
                                              // drop, posted to ourselves

}  // namespace

TForm1::TForm1(HINSTANCE instance, std::u16string exePath, AppPorts ports, std::wstring instanceKey)
    : ports_(ports),
      instance_(instance),
      instanceKey_(std::move(instanceKey)),
      grid_(ports.icons, ports.dialogs),
      actions_(grid_, ports.shell, ports.dialogs),
      store_(SettingsPathFor(exePath), ports.files, ports.ansi),
      access_(grid_, view_,
              {[this](int tab) { TabMouseDown(tab, MK_LBUTTON); },
               [this](int slot, WPARAM buttons) { SlotMouseDown(slot, buttons); },
               [this](POINT at) { Popup(at); }, [this] { pmMiniClick(); }}) {
  Register(instance, kClassName, CS_DBLCLKS);
  // Created hidden and placed by the settings before it is first shown.
  Create(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"Form1", WS_POPUP, 0, 0,
         kStripWidth, kStripHeight, instance);
}

// The window goes while every member is still there to hear its last messages.
TForm1::~TForm1() {
  Destroy();
}

void TForm1::FormCreate() {
  ApplyDpi(static_cast<int>(GetDpiForWindow(Handle())));
  for (int& last : grid_.LastSlot)
    last = -1;
  LoadSettings();
  // Commands come only from a whole arrangement: the icon and the drops arrive after the load.
  CreateTrayIcon();
  dropTarget_.Attach(new win::DropTarget(
      {[this](POINT p) { return SlotDragOver(p); },
       [this] {
         SlotDragOver({-1, -1});
       },
       [this](POINT, const std::vector<std::u16string>& files) { SlotDragDrop(files); }}));
  tooltips_ = std::make_unique<win::Tooltips>(Handle());
  modal_.OnBusyChanged([this](bool busy) { tooltips_->Activate(!busy); });  // none over a question
  // Fails only without OLE on this thread; the strip then takes no drops but works otherwise.
  (void)RegisterDragDrop(Handle(), dropTarget_.Get());
  Changed();
  HideTaskbarButton();
}

void TForm1::LoadSettings() {
  // Counts as an open dialog: a close or a session's end that comes while a start-up message is
  // open waits for the whole arrangement, and nothing is written before it.
  const win::Modality::Scope loading(modal_);
  const StripGeometry& g = view_.Geometry();
  FormBounds bounds{0, 0, g.Width(), g.Height()};
  store_.Load(grid_, bounds, win::WorkAreas());
  SetWindowPos(Handle(), nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (const auto notice = store_.UnreadNotice())
    ports_.dialogs.Notify(*notice);
}

void TForm1::CreateTrayIcon() {
  const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(Handle(), GCLP_HICONSM));
  trayIcon_ = std::make_unique<win::TrayIcon>(
      instance_, instanceKey_, icon,
      win::TrayIcon::Handlers{[this](TrayAction a) { TrayWndProc(a); }, [this] { ShowStrip(); }});
}

void TForm1::TrayWndProc(TrayAction action) {
  if (Busy()) {
    win::Modality::BringToFront();  // one command at a time
  } else if (action == TrayAction::ToggleStrip) {
    ToggleStrip();
  } else if (action == TrayAction::OpenMenu) {
    POINT at{};
    GetCursorPos(&at);  // physical pixels, as the menu is placed
    Popup(at);
  }
}

void TForm1::DeleteTrayIcon() {
  trayIcon_.reset();
}

// The strip and the About window are tool windows from their creation, so no window of the
// program has a taskbar button; this keeps it so should a style ever have said otherwise.
void TForm1::HideTaskbarButton() {
  const LONG_PTR ex = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  SetWindowLongPtrW(Handle(), GWL_EXSTYLE, (ex | WS_EX_TOOLWINDOW) & ~LONG_PTR{WS_EX_APPWINDOW});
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
    // A share may have come back without a word to us: the user looks now.
    PostMessageW(Handle(), kVolumesChanged, 0, 0);
  }
  SetForegroundWindow(Handle());
}

// Every slot picture takes a drop, filled or empty, whatever the drag carries; the header band
// and the rest of the page do not.
bool TForm1::SlotDragOver(POINT screen) {
  if (Busy())
    screen = {-1, -1};  // nothing is taken while a dialog is open
  POINT client = screen;
  ScreenToClient(Handle(), &client);
  const Hit hit = view_.Geometry().HitTest(client.x, client.y);
  const int slot = hit.kind == Hit::Kind::Slot ? hit.index : -1;
  if (view_.SetDropSlot(slot))
    Repaint();
  return slot >= 0;
}

// Only the first file is registered, into the next free slot of the current tab; once the
// drop has returned, so that its source is not held by our messages.
void TForm1::SlotDragDrop(const std::vector<std::u16string>& files) {
  if (files.empty() || Busy())
    return;
  if (dropped_.empty())
    PostMessageW(Handle(), kDropped, 0, 0);
  dropped_ = {files.front()};
}

// Geometry, font and slot pictures follow the window's DPI, so the strip stays sharp on every
// display; pictures are taken again at the slot's new physical size.
void TForm1::ApplyDpi(int dpi) {
  view_.ApplyDpi(dpi);
  grid_.SetIconSize(view_.Geometry().SlotPixels());
}

FormBounds TForm1::Bounds() const {
  RECT r{};
  GetWindowRect(Handle(), &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// A change is on disk within a second, so a crash or a kill loses nothing older; a burst of
// changes makes one save.
void TForm1::ScheduleSave() {
  if (!saveDue_ && store_.Loaded())
    saveDue_ = SetTimer(Handle(), kSaveTimer, kSaveDelayMs, nullptr) != 0;
}

// Quiet: the user did not ask for this save. A failure is tried again a little later.
void TForm1::SaveSettings() {
  KillTimer(Handle(), kSaveTimer);
  saveDue_ = false;
  if (!store_.SaveChanges(grid_, Bounds()))
    saveDue_ = SetTimer(Handle(), kSaveTimer, kSaveRetryMs, nullptr) != 0;
}

// Every close writes the settings. When that fails, or the file could not be read at start and
// the changes would replace it, the user decides: end without saving, or keep the window and
// try again with the next close.
void TForm1::FormCloseQuery() {
  if (Busy()) {
    modal_.HoldClose(Handle());
    win::Modality::BringToFront();
    return;
  }
  if (const auto question = store_.SaveForClose(grid_, Bounds())) {
    const win::Modality::Scope modal(modal_);
    if (!ports_.dialogs.AskYesNo(*question))
      return;
  }
  DestroyWindow(Handle());
}

void TForm1::FormDestroy() {
  RevokeDragDrop(Handle());
  DeleteTrayIcon();
  PostQuitMessage(0);
}

// The arrangement or the visible tab changed: the tips follow, and the strip shows it.
void TForm1::Changed() {
  access_.Changed();
  if (tooltips_)
    tooltips_->Set(view_.Tips(grid_));
  Repaint();
  ScheduleSave();
}

void TForm1::Repaint() {
  view_.Show(Handle(), grid_);
}

// A left press first makes the pressed tab the visible one; on the tab that was already
// visible it drags the window instead.
void TForm1::TabMouseDown(int tab, WPARAM buttons) {
  if (buttons & MK_LBUTTON) {
    if (tab != grid_.CurrentTab) {
      grid_.CurrentTab = tab;
      Changed();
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

void TForm1::SlotMouseDown(int slot, WPARAM buttons) {
  const Slot& pressed = grid_.SlotImages[grid_.CurrentTab][slot];
  if (!pressed.Filled() || Busy())
    return;
  const std::u16string path = pressed.SlotPath;  // the slot may move while a dialog is open
  const win::Modality::Scope modal(modal_);
  if (buttons & MK_LBUTTON) {
    actions_.LaunchSlot(path, slot);
  } else if (buttons & MK_RBUTTON) {
    actions_.AskRemoveSlot(path, slot);
  } else if (buttons & MK_MBUTTON) {
    actions_.OpenSlotFolder(path);
  }
  Changed();
}

// Unselected headers light up under the mouse.
void TForm1::HoverAt(int x, int y) {
  const Hit hit = view_.Geometry().HitTest(x, y);
  const int hot = hit.kind == Hit::Kind::Header && hit.index != grid_.CurrentTab ? hit.index : -1;
  if (!view_.SetHotHeader(hot))
    return;
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
  TrackMouseEvent(&track);  // to hear when the pointer leaves the strip
  Repaint();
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

void TForm1::Run(MenuCommand command) {
  switch (command) {
    case MenuCommand::Open:
      return pmOpenClick();
    case MenuCommand::Hint:
      return pmHintClick();
    case MenuCommand::Mini:
      return pmMiniClick();
    case MenuCommand::About:
      return pmAboutClick();
    case MenuCommand::Exit:
      return pmSyuryoClick();
    case MenuCommand::Dash:
      return;
  }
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
  if (form3_)
    form3_->Show(Handle());
}

void TForm1::pmSyuryoClick() {
  PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

LRESULT TForm1::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (const auto handled = access_.HandleMessage(Handle(), msg, wp, lp))
    return *handled;
  switch (msg) {
    case WM_CREATE:
      FormCreate();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
      const Hit hit = view_.Geometry().HitTest(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      if (hit.kind == Hit::Kind::Header)
        TabMouseDown(hit.index, wp);
      if (hit.kind == Hit::Kind::Slot)
        SlotMouseDown(hit.index, wp);
      return 0;
    }
    case WM_MOUSEMOVE:
      HoverAt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_MOUSELEAVE:
      if (view_.SetHotHeader(-1))
        Repaint();
      return 0;
    case WM_MEASUREITEM:
      if (popupMenu1_.Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp), Handle(), view_.Font(),
                              view_.Dpi()))
        return TRUE;
      break;
    case WM_DRAWITEM:
      if (popupMenu1_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp), view_.Font(), view_.Dpi()))
        return TRUE;
      break;
    case WM_DPICHANGED: {
      ApplyDpi(ClampDpi(HIWORD(wp)));
      grid_.RetakePictures();
      const RECT& to = *reinterpret_cast<const RECT*>(lp);  // where the system suggests
      SetWindowPos(Handle(), nullptr, to.left, to.top, view_.Geometry().Width(),
                   view_.Geometry().Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      Changed();
      return 0;
    }
    case WM_DEVICECHANGE:
      // Answered at once, as the system waits; a share may take a moment to look at.
      if (wp == DBT_DEVICEARRIVAL || wp == DBT_DEVNODES_CHANGED)
        PostMessageW(Handle(), kVolumesChanged, 0, 0);
      return TRUE;
    case kVolumesChanged:
      if (grid_.RetakePlaceholders())
        Repaint();
      return 0;
    case kDropped:
      if (!dropped_.empty() && !Busy()) {
        const win::Modality::Scope modal(modal_);  // a file without an icon is reported
        grid_.AddFileToTab(grid_.CurrentTab, dropped_.front());
      }
      dropped_.clear();
      Changed();
      return 0;
    case WM_WINDOWPOSCHANGED:
      if (!(reinterpret_cast<const WINDOWPOS*>(lp)->flags & SWP_NOMOVE))
        ScheduleSave();
      break;
    case WM_TIMER:
      if (wp != kSaveTimer)
        break;
      SaveSettings();
      return 0;
    case WM_CLOSE:
      FormCloseQuery();
      return 0;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
      // A tray program runs until the session ends: what changed is written now, quietly, with
      // nothing to hold up the end; a half-loaded arrangement is never written.
      if (msg == WM_QUERYENDSESSION || wp)
        (void)store_.SaveChanges(grid_, Bounds());
      return msg == WM_QUERYENDSESSION ? TRUE : 0;
    case WM_DESTROY:
      FormDestroy();
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace quorvel
