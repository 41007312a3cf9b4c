// TForm1: the strip. Wires the core's grid and actions, the strip's view, the popup menu, the
// notification-area icon and drag and drop to one layered, topmost window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <wrl/client.h>

#include "core/PopupCommands.h"
#include "core/SettingsStore.h"
#include "core/SlotActions.h"
#include "core/SlotGrid.h"
#include "strip/DropTarget.h"
#include "strip/PopupMenu.h"
#include "strip/StripAccess.h"
#include "strip/StripView.h"
#include "strip/Tooltips.h"
#include "tray/TrayIcon.h"
#include "win/Modality.h"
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

class TForm1 : public win::Window<TForm1> {
 public:
  // The settings file is worked out from `exePath` at every load and save. `instanceKey` names
  // the tray's hidden window, so that a second start can find this one.
  TForm1(HINSTANCE instance, std::u16string exePath, AppPorts ports,
         std::wstring instanceKey = L"");
  ~TForm1();

  void SetAbout(TForm3* about) { form3_ = about; }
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
  IDropTarget* DropTargetOfStrip() const { return dropTarget_.Get(); }
  int OutlinedSlot() const { return view_.DropSlot(); }
  const win::Tooltips* Tips() const { return tooltips_.get(); }
  HWND TrayWindow() const { return trayIcon_ ? trayIcon_->Window() : nullptr; }
  const NOTIFYICONDATAW& NotifyIconData() const { return trayIcon_->Data(); }
  // True while a dialog or the popup menu of the program is open.
  bool Busy() const { return modal_.Busy(); }

 private:
  void FormCreate();
  void LoadSettings();
  void CreateTrayIcon();
  void TrayWndProc(TrayAction action);
  void DeleteTrayIcon();
  void HideTaskbarButton();
  void ToggleStrip();
  void ShowStrip();
  FormBounds Bounds() const;
  void ScheduleSave();
  void SaveSettings();
  void FormCloseQuery();
  void FormDestroy();
  void TabMouseDown(int tab, WPARAM buttons);
  void SlotMouseDown(int slot, WPARAM buttons);
  void HoverAt(int x, int y);
  bool SlotDragOver(POINT screen);
  void SlotDragDrop(const std::vector<std::u16string>& files);
  void ApplyDpi(int dpi);
  void Changed();
  void Repaint();
  void PopupMenu1Popup();
  void pmOpenClick();
  void pmHintClick();
  void pmMiniClick();
  void pmAboutClick();
  void pmSyuryoClick();

  AppPorts ports_;
  HINSTANCE instance_;
  std::wstring instanceKey_;
  SlotGrid grid_;
  SlotActions actions_;
  SettingsStore store_;
  bool saveDue_ = false;                 // a save is on its way
  std::vector<std::u16string> dropped_;  // taken from a drop, registered once it has returned
  win::Modality modal_;
  win::StripView view_;
  win::StripAccess access_;  // the keyboard and screen readers
  win::PopupMenu popupMenu1_;
  TForm3* form3_ = nullptr;
  std::unique_ptr<win::TrayIcon> trayIcon_;
  Microsoft::WRL::ComPtr<win::DropTarget> dropTarget_;
  std::unique_ptr<win::Tooltips> tooltips_;
};

}  // namespace quorvel
