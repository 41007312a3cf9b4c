#include "core/Settings.h"

#include "core/Decimal.h"
#include "core/IniFile.h"
#include "core/SettingsMessages.h"
#include "core/TextEncoding.h"
#include "core/Texts.h"

namespace quorvel {

namespace {

std::u16string NameKey(int n) {
  return u"name" + Decimal(n);
}

// What is at the path now, as the settings read it: the file's text, or why there is none.
struct IniRead {
  SettingsSource source = SettingsSource::None;
  IniFile ini;
  std::u16string reason;
};

IniRead ReadIni(const std::u16string& iniPath, FilePort& files, AnsiDecoder& ansi, int retries,
                Bytes* bytes = nullptr) {
  FileRead read = files.Read(iniPath, kSettingsSizeLimit);
  for (int i = 0; i < retries && read.outcome == ReadOutcome::Unreadable; ++i) {
    files.Pause(kSettingsRetryPauseMs);
    read = files.Read(iniPath, kSettingsSizeLimit);
  }
  if (bytes)
    *bytes = read.outcome == ReadOutcome::Read ? read.bytes : Bytes();
  switch (read.outcome) {
    case ReadOutcome::Read:
      return {SettingsSource::File, IniFile(DecodeSettingsText(read.bytes, ansi)), {}};
    case ReadOutcome::Absent:
      return {SettingsSource::None, IniFile(), {}};
    case ReadOutcome::Folder:
      return {SettingsSource::Folder, IniFile(), {}};
    case ReadOutcome::TooLarge:
      return {SettingsSource::TooLarge, IniFile(), TooLargeReason()};
    case ReadOutcome::Unreadable:
      break;
  }
  return {SettingsSource::Unreadable, IniFile(), read.reason};
}

}  // namespace

std::u16string SettingsPathFor(const std::u16string& exePath) {
  const std::size_t nameStart = exePath.find_last_of(u"\\/") + 1;  // npos + 1 == 0
  const std::size_t dot = exePath.rfind(u'.');
  const std::size_t stem = (dot == std::u16string::npos || dot < nameStart) ? exePath.size() : dot;
  return exePath.substr(0, stem) + u".ini";
}

SettingsLoad LoadSettings(const std::u16string& iniPath, FilePort& files, AnsiDecoder& ansi,
                          SlotGrid& grid, FormBounds& form, std::span<const Rect> workAreas,
                          Bytes* bytes) {
  const IniRead read = ReadIni(iniPath, files, ansi, kSettingsReadRetries, bytes);
  const IniFile& ini = read.ini;
  form.Top = ini.ReadInteger(u"form", u"top", kDefaultFormPosition);
  form.Left = ini.ReadInteger(u"form", u"left", kDefaultFormPosition);
  int k = 0;
  for (int t = 0; t < kTabCount; ++t) {
    for (int s = 0; s < kSlotsPerTab; ++s, ++k) {
      const std::u16string path = ini.ReadString(u"file", NameKey(k)).value_or(u"");
      if (!path.empty())
        grid.AddFileToTab(t, path);
    }
  }
  for (int i = 0; i < kTabCount; ++i) {
    grid.TabItems[i].Hint =
        ini.ReadString(u"tab", NameKey(i)).value_or(texts::kTabHint + Decimal(i));
  }
  const Position p = KeepOnScreen(workAreas, form.Left, form.Top, form.Width, form.Height);
  form.Left = p.Left;
  form.Top = p.Top;
  return {read.source, read.reason, ini.ReadString(u"key", u"show")};
}

bool HoldsEveryKeyASaveWrites(const IniFile& ini) {
  if (!ini.ReadString(u"form", u"top") || !ini.ReadString(u"form", u"left"))
    return false;
  for (int k = 0; k < kTabCount * kSlotsPerTab; ++k) {
    if (!ini.ReadString(u"file", NameKey(k)))
      return false;
  }
  for (int i = 0; i < kTabCount; ++i) {
    if (!ini.ReadString(u"tab", NameKey(i)))
      return false;
  }
  return true;
}

Arrangement ArrangementOf(const SlotGrid& grid, const FormBounds& form) {
  Arrangement a;
  for (int t = 0; t < kTabCount; ++t) {
    for (int s = 0; s < kSlotsPerTab; ++s)
      a.paths[t * kSlotsPerTab + s] = grid.SlotImages[t][s].SlotPath;
    a.hints[t] = grid.TabItems[t].Hint;
  }
  a.left = form.Left;
  a.top = form.Top;
  return a;
}

FileWrite SaveArrangement(const std::u16string& iniPath, FilePort& files, AnsiDecoder& ansi,
                          const Arrangement& arrangement, Bytes* bytes) {
  // Start from what the file holds, so that lines of other sections and keys are kept. No
  // waiting here: a save runs while the user waits, and a failed one can be tried again.
  IniRead read = ReadIni(iniPath, files, ansi, 0);
  if (read.source == SettingsSource::Unreadable || read.source == SettingsSource::TooLarge)
    return {false, read.reason};
  IniFile& ini = read.ini;
  ini.WriteInteger(u"form", u"top", arrangement.top);
  ini.WriteInteger(u"form", u"left", arrangement.left);
  for (int k = 0; k < kTabCount * kSlotsPerTab; ++k)
    ini.WriteString(u"file", NameKey(k), arrangement.paths[k]);
  for (int i = 0; i < kTabCount; ++i)
    ini.WriteString(u"tab", NameKey(i), arrangement.hints[i]);
  Bytes text = EncodeUtf16LeWithBom(ini.Text());
  const FileWrite written = files.ReplaceAtomically(iniPath, text);
  if (bytes && written.done)
    *bytes = std::move(text);
  return written;
}

std::optional<std::u16string> SaveSettings(const std::u16string& iniPath, FilePort& files,
                                           AnsiDecoder& ansi, const SlotGrid& grid,
                                           const FormBounds& form) {
  const FileWrite written = SaveArrangement(iniPath, files, ansi, ArrangementOf(grid, form));
  if (written.done)
    return std::nullopt;
  return SaveFailedQuestion(iniPath, written.reason);
}

}  // namespace quorvel
