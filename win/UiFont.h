// The face the program writes its Japanese texts in.
#pragma once

#include <string>

#include "win/Handles.h"

namespace quorvel::win {

// A Japanese-capable UI face, the first installed of the preferred ones, `logicalHeight` pixels
// high at 96 DPI and scaled to `dpi`.
UniqueFont CreateUiFont(int dpi, int logicalHeight = 12);
// That face's name, for what takes a face by name (a dialog template).
std::wstring UiFaceName();
// The point size of CreateUiFont's default height.
inline constexpr int kUiFontPoints = 9;

}  // namespace quorvel::win
