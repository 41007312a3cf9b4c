// What the user is told about the settings file: at start when it cannot be read, and at a
// close that cannot write it. Lines joined with "\r\n", no line break at the end.
#pragma once

#include <string>

#include "core/Settings.h"

namespace quorvel {

// Why a file larger than kSettingsSizeLimit was not read.
std::u16string TooLargeReason();

// The start-up notice for a file that is there but was not read (load.MayWrite() is false).
std::u16string UnreadSettingsNotice(const std::u16string& iniPath, const SettingsLoad& load);

// A save that failed: the path, the system's reason when there is one, and the question whether
// to end without saving (Yes ends, No keeps the window and the next close tries again).
std::u16string SaveFailedQuestion(const std::u16string& iniPath, const std::u16string& reason);

// A close with changes while the file could not be read at start: saving them would replace the
// unread file, so the question is whether to end without saving.
std::u16string UnreadFileCloseQuestion(const std::u16string& iniPath);

}  // namespace quorvel
