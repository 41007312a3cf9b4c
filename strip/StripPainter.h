// Draws the strip: the tab control, its headers and the visible tab's slot pictures.
#pragma once

#include "core/SlotGrid.h"
#include "gfx/Look.h"
#include "strip/StripGeometry.h"
#include "win/LayeredCanvas.h"

namespace quorvel::win {

// What the strip shows besides the grid; the grid's current tab is the visible one.
struct StripMarks {
  int hotHeader = -1;  // the header under the mouse, -1 for none
  int dropSlot = -1;   // the slot outlined while a drag is over it
  Hit focus;           // the keyboard focus, marked once a key has been used
};

void PaintStrip(LayeredCanvas& canvas, const StripGeometry& geometry, const SlotGrid& grid,
                const StripMarks& marks, HFONT font, const Look& look = kDarkLook);

}  // namespace quorvel::win
