// What a save cut short leaves beside the settings file: "<file>.<pid>.<n>.tmp", written whole
// and then moved into place. Which of them are the settings file's own, and which hold a whole
// save that may stand in for a settings file that is missing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/Ports.h"

namespace quorvel {

// The temporary file's name for the settings file named `iniName` (a file name, no folder).
std::u16string LeftoverName(const std::u16string& iniName, std::uint32_t pid, unsigned n);

// The process id in `name` when it is one of `iniName`'s temporary files; nullopt for any other
// file. Names are compared regardless of ASCII case, as the file system compares them.
std::optional<std::uint32_t> LeftoverProcess(const std::u16string& iniName,
                                             const std::u16string& name);

// Whether the bytes are a whole save: every key a save writes is there and the text ends with a
// line break, so nothing was cut off.
bool IsWholeSave(std::span<const std::uint8_t> bytes, AnsiDecoder& ansi);

}  // namespace quorvel
