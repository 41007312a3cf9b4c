// What the strip shows and where: its geometry at the window's DPI, the canvas it is painted
// into, its font, and the passing marks (the header under the mouse, the drop outline).
#pragma once

#include <windows.h>

#include <memory>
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

  // Each returns true when the mark moved, so the caller knows to show the strip again.
  bool SetHotHeader(int tab);
  bool SetDropSlot(int slot);
  int DropSlot() const { return marks_.dropSlot; }
  bool SetFocusMark(const Hit& focus);

  // Paints the grid's visible tab and shows it on `window`, which stays where it is.
  void Show(HWND window, const SlotGrid& grid);
  // Each header's hint and each filled slot's path of the visible tab, over its place.
  std::vector<Tip> Tips(const SlotGrid& grid) const;

 private:
  StripGeometry geometry_;
  std::unique_ptr<LayeredCanvas> canvas_;
  UniqueFont font_;
  StripMarks marks_;
};

}  // namespace quorvel::win
