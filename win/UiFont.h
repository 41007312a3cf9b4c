// The face the program writes its Japanese texts in.
#pragma once

#include "win/Handles.h"

namespace quorvel::win {

// A Japanese-capable UI face, the first installed of the preferred ones, `logicalHeight` pixels
// high at 96 DPI and scaled to `dpi`.
UniqueFont CreateUiFont(int dpi, int logicalHeight = 12);

}  // namespace quorvel::win
