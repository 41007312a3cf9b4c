// What the strip shows and where: its geometry at the window's DPI, the canvas it is painted
// into, its font, and the passing marks (the header under the mouse, the drop outline).
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/SlotGrid.h"
#include "strip/StripGeometry.h"
#include "strip/StripPainter.h"
#include "strip/Tooltips.h"
#include "win/Handles.h"
#include "win/LayeredCanvas.h"

namespace quorvel::win {

class StripView {
 public:
  // Geometry, canvas and font for `dpi`; the window takes the new size at its next showing.
  void ApplyDpi(int dpi);

  const StripGeometry& Geometry() const { return geometry_; }
  HFONT Font() const { return font_.get(); }
  const LayeredCanvas& Canvas() const { return *canvas_; }
  int Dpi() const { return geometry_.Dpi(); }

  // The slot of the visible tab under a point of the screen; -1 for none.
  int SlotAt(HWND window, POINT screen) const;

  // Each returns true when the mark moved, so the caller knows to show the strip again.
  bool SetHotHeader(int tab);
  // WM_MOUSEMOVE and WM_MOUSELEAVE of `window`: the header under the pointer lights up when it
  // is not the visible tab's, until the pointer leaves; the strip is shown again when it changed.
  std::optional<LRESULT> HandleHover(HWND window, UINT msg, LPARAM lp, const SlotGrid& grid);
  bool SetDropSlot(int slot);
  int DropSlot() const { return marks_.dropSlot; }
  bool SetFocusMark(const Hit& focus);
  // The colours it is painted in; true when they changed.
  bool SetLook(const Look& look);
  const Look& CurrentLook() const { return look_; }

  // Paints the grid's visible tab and shows it on `window`, which stays where it is.
  void Show(HWND window, const SlotGrid& grid);
  // Each header's hint and each filled slot's path of the visible tab, over its place.
  std::vector<Tip> Tips(const SlotGrid& grid) const;

 private:
  StripGeometry geometry_;
  std::unique_ptr<LayeredCanvas> canvas_;
  UniqueFont font_;
  StripMarks marks_;
  Look look_ = kDarkLook;
};

}  // namespace quorvel::win
