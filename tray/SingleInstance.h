// One running program per executable: two would overwrite each other's settings file.
#pragma once

#include <windows.h>

#include <string>

#include "win/Handles.h"

namespace quorvel::win {

// The name shared by everything that identifies the program kept in `settingsPath`: made from
// the identity of its folder (the volume's serial number and the folder's file index) and the
// file's name, so that every spelling of the folder gives the same name (letter case, an 8.3
// name, a subst or mapped drive and its UNC path, a junction or link). From the path's text,
// regardless of case, where the folder cannot be asked.
std::wstring InstanceKeyFor(const std::wstring& settingsPath);

class SingleInstance {
 public:
  explicit SingleInstance(const std::wstring& key);
  // False when a program of the same key was already running when this one was made.
  bool IsFirst() const { return first_; }

 private:
  UniqueHandle mutex_;
  bool first_ = true;
};

// The message a second start sends to the running program's hidden window: show the strip.
UINT ShowStripMessage();
// Finds the running program's hidden window (named by its key) and asks it to show its strip;
// false when there is none.
bool ShowRunningInstance(const std::wstring& key);

}  // namespace quorvel::win
