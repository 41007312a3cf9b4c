// TForm1: the strip. Wires the core's grid and actions, the strip's view, the popup menu, the
// notification-area icon and drag and drop to one layered, topmost window.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/PopupCommands.h"
#include "core/SlotActions.h"
#include "core/SlotGrid.h"
#include "strip/DropTarget.h"
#include "strip/PopupMenu.h"
#include "strip/StripAccess.h"
#include "strip/StripHotKey.h"
#include "strip/StripPictures.h"
#include "strip/StripSettings.h"
#include "strip/StripTips.h"
#include "strip/StripView.h"
#include "tray/TrayIcon.h"
#include "win/Handles.h"
#include "win/Modality.h"
#include "win/SystemLook.h"
#include "win/Window.h"

namespace quorvel {

// What the strip asks of the platform; tests script it.
struct AppPorts {
  IconPort& icons;
  DialogPort& dialogs;
  ShellPort& shell;
  FilePort& files;
  AnsiDecoder& ansi;
  CommandDialogPort& commands;
};

class TForm3;

class TForm1 final : public win::Window<TForm1>, private MenuHandlers {
 public:
  // The settings file is worked out from `exePath` at every load and save. `instanceKey` names
  // the tray's hidden window, so that a second start can find this one.
  TForm1(HINSTANCE instance, std::u16string exePath, AppPorts ports,
         std::wstring instanceKey = L"");
  ~TForm1();

  // The About window, made by `about` when it is first opened; null when it cannot be.
  void SetAbout(std::function<TForm3*()> about) { form3_ = std::move(about); }
  // Asks the program to end, as the exit command does (the close's save and question included).
  void RequestClose() { pmSyuryoClick(); }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  // Opens the popup menu at a point in physical screen pixels; returns when it has closed.
  void Popup(POINT at);
  void Run(MenuCommand command);

  // What tests look at.
  SlotGrid& Grid() { return grid_; }
  int ActiveTab() const { return grid_.CurrentTab; }
  const win::LayeredCanvas& Canvas() const { return view_.Canvas(); }
  const std::u16string& Caption(MenuCommand item) const { return popupMenu1_.Caption(item); }
  ULONG_PTR MenuItemData(MenuCommand item) const { return popupMenu1_.ItemData(item); }
  IDropTarget* DropTargetOfStrip() const { return drop_ ? drop_->Target() : nullptr; }
  int OutlinedSlot() const { return view_.DropSlot(); }
  const win::Tooltips* Tips() const { return tips_.Control(); }
  HWND TrayWindow() const { return trayIcon_ ? trayIcon_->Window() : nullptr; }
  const NOTIFYICONDATAW& NotifyIconData() const { return trayIcon_->Data(); }
  bool TrayVersion4() const { return trayIcon_ && trayIcon_->Version4(); }
  const win::StripHotKey* ShowKey() const { return showKey_.get(); }
  // Where the strip asks whether high contrast is on (the system, unless a test says).
  void SetContrastSource(win::ContrastSource source);
  // A handle the program's message loop waits on beside its messages (null: none now), and what
  // it calls once that is signalled: the settings file's folder changed.
  HANDLE Waitable() const { return settings_.WatchSignal(); }
  void Signalled() { settings_.FolderChanged(); }
  // True while a dialog or the popup menu of the program is open.
  bool Busy() const { return modal_.Busy(); }

 private:
  void FormCreate();
  void FormShown();
  void LoadSettings();
  void CreateTrayIcon();
  void TrayWndProc(TrayDecision pressed);
  void DeleteTrayIcon();
  void HideTaskbarButton();
  void ToggleStrip();
  void ShowStrip();
  // Shown and active, the focus mark on the focused program: the keys go on from there.
  void FollowShowKey();
  void ShowStripForKeys();
  void ShowKeyPressed();
  bool SaveSettings();
  void FormCloseQuery();
  void FormDestroy();
  // secondOfDouble: the press is the second of a double click, as the system reports it.
  void MouseDown(LPARAM at, WPARAM buttons, bool secondOfDouble);
  void TabMouseDown(int tab, WPARAM buttons);
  void ShowTab(int tab);
  void SlotMouseDown(int slot, WPARAM buttons);
  // What a press on a filled slot of the visible tab does, by name: the keys and a reader ask
  // for them too.
  void LaunchSlot(int slot);
  void AskRemoveSlot(int slot);
  void OpenSlotFolder(int slot);
  void ActOnSlot(int slot, const std::function<void(const std::u16string& path)>& action);
  void MoveSlot(int from, int to);
  bool SlotDragOver(int slot);
  void SlotDragDrop(const std::vector<std::u16string>& files);
  void Changed();
  void Repaint();
  // The dark look, or the system's colours under high contrast, as the setting is now.
  void FollowLook();
  void PopupMenu1Popup();
  void pmOpenClick() override;
  void pmHintClick() override;
  void pmMiniClick() override;
  void pmAboutClick() override;
  void pmSyuryoClick() override;

  AppPorts ports_;
  HINSTANCE instance_;
  std::wstring instanceKey_;
  SlotGrid grid_;
  SlotActions actions_;
  win::StripSettings settings_;
  win::Modality modal_;
  win::ContrastSource contrast_ = &win::HighContrastOn;
  win::StripView view_;
  win::StripPictures pictures_;
  win::StripTips tips_;
  win::StripAccess access_;  // the keyboard and screen readers
  win::PopupMenu popupMenu1_;
  std::function<TForm3*()> form3_;
  std::optional<std::pair<int, int>> lastSlotPress_;  // tab and slot of the last press on a slot
  std::optional<win::OleSession> ole_;                // drops need it; it outlives them
  std::unique_ptr<win::TrayIcon> trayIcon_;
  std::unique_ptr<win::StripHotKey> showKey_;
  std::unique_ptr<win::DropRegistration> drop_;
  bool closing_ = false;  // the close's save, or its question, is under way
};

}  // namespace quorvel
