// The keyboard focus's mark on the strip: a dotted line in `colour` (the drop outline's orange,
// or the window text under high contrast), just inside the focused slot, or inside the visible
// tab's header when its page has no program.
#pragma once

#include <cstdint>

#include "gfx/Raster.h"
#include "strip/StripGeometry.h"

namespace quorvel::win {

// Nothing for a focus of Hit::Kind::Nothing.
void PaintFocusMark(Raster& raster, const StripGeometry& geometry, const Hit& focus,
                    std::uint32_t colour);

}  // namespace quorvel::win
