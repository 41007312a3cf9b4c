// The settings file's left-over temporary files, looked at once at start: a save cut short by a
// kill, a crash or a power cut leaves one; on a stick whose rename is not atomic it may be all
// that is left of the file.
#pragma once

#include <string>

#include "core/Ports.h"

namespace quorvel::win {

// Removes the temporary files of `iniPath` that no running copy of this program is writing.
// Where the settings file is missing and one of them holds a whole save, the newest such one
// becomes the settings file first.
void TidySettingsLeftovers(const std::u16string& iniPath, FilePort& files, AnsiDecoder& ansi);

}  // namespace quorvel::win
