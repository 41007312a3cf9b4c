// The keyboard focus's mark on the strip: a dotted line in the drop outline's orange, just
// inside the focused slot, or inside the visible tab's header when its page has no program.
#pragma once

#include "strip/StripGeometry.h"
#include "win/LayeredCanvas.h"

namespace quorvel::win {

inline constexpr std::uint32_t kFocusMarkColour = 0xFFF69E2D;

// Nothing for a focus of Hit::Kind::Nothing.
void PaintFocusMark(LayeredCanvas& canvas, const StripGeometry& geometry, const Hit& focus);

}  // namespace quorvel::win
