// TForm3: the About window. Created hidden after the strip; closing it only hides it.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "about/AboutAccessible.h"
#include "about/ClientScroll.h"
#include "about/ReadOnlyMemo.h"
#include "win/Handles.h"
#include "win/LayeredCanvas.h"
#include "win/ResourcePictures.h"
#include "win/SystemLook.h"
#include "win/Window.h"
#include "win/WinIcons.h"

namespace quorvel {

// Where the window takes its pictures from, by resource id: the executable, or a test.
using PictureSource = std::function<std::shared_ptr<const win::SlotPicture>(int id)>;

class TForm3 : public win::Window<TForm3> {
 public:
  explicit TForm3(HINSTANCE instance, PictureSource pictures = &win::LoadPictureResource);
  ~TForm3();

  // Shows and activates the window, at its first showing centred on the work area of the
  // display that `beside` is on (this window's own when null); later showings keep the place the
  // user left it at. On a window that shows already it comes to the front.
  void Show(HWND beside = nullptr);
  // Within `work`, centred or moved in no further than needed; where the work area is too small
  // for it, the window is cut to it and its content scrolls.
  void PlaceOn(const RECT& work, bool centre);

  const std::u16string& VersionText() const { return lblExeVasion_; }
  double EmblemScale() const { return emblemScale_; }
  win::ReadOnlyMemo& Memo1() { return *memo1_; }
  const win::LayeredCanvas& Canvas() const { return *canvas_; }
  POINT ScrollOffset() const { return scroll_.Offset(); }

  // Where the window asks whether high contrast is on (the system, unless a test says).
  void SetContrastSource(win::ContrastSource source);
  const Look& CurrentLook() const { return look_; }

  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  // What a WM_CLOSE from outside the window asks: the program to end.
  void OnCloseRequest(std::function<void()> request) { closeRequest_ = std::move(request); }

 private:
  // The window's description: its controls and their pictures.
  void CreateControls();
  void FormCreate();
  void ApplyDpi(int dpi);
  void Repaint();
  // The dark look, or the system's colours under high contrast, as the setting is now.
  void FollowLook();
  void PaintCanvas();
  void FitClientArea();
  Rect MemoBounds() const;
  void Scrolled();
  void BlitCanvas(HDC dc) const;
  void Print(HDC dc, LPARAM flags);
  LRESULT Wheel(UINT msg, WPARAM wp, LPARAM lp);

  PictureSource pictures_;
  win::ContrastSource contrast_ = &win::HighContrastOn;
  Look look_ = kDarkLook;
  int dpi_ = 96;
  bool shownBefore_ = false;
  // Pictures, canvas and painting wait for the first showing (or print): none of it is needed
  // to start the program.
  bool picturesTaken_ = false;
  bool painted_ = false;
  std::shared_ptr<const win::SlotPicture> emblem_, screenshot_;
  double emblemScale_;
  std::u16string lblExeVasion_;  // set by FormCreate
  std::u16string label2_;
  win::UniqueFont versionFont_, rightsFont_;
  std::unique_ptr<win::LayeredCanvas> canvas_;
  std::unique_ptr<win::ReadOnlyMemo> memo1_;
  win::ClientScroll scroll_;  // only where the display is too small for the window
  win::AboutAccessible accessible_{dpi_, scroll_, lblExeVasion_, label2_};
  win::AccessibleHost host_{accessible_};
  std::function<void()> closeRequest_;
};

}  // namespace quorvel
