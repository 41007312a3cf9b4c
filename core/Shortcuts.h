// Shortcuts (.lnk files) as registrations: the file the user registered is the shortcut itself,
// so that its arguments, start-in folder and window state apply when it is started.
#pragma once

#include <string>

namespace quorvel {

// Whether the path names a shortcut: it ends in ".lnk", in any case.
bool IsShortcut(const std::u16string& path);

// What a registration is called where its name is read out: the file's name, a shortcut's
// without ".lnk", as Explorer shows it.
std::u16string ProgramName(const std::u16string& path);

}  // namespace quorvel
