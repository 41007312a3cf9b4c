// Scripted stand-ins for the platform's icons, dialogs and shell, recording what the core asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/Ports.h"

namespace quorvel::test {

// How the fake platform treats a path offered for its icon.
enum class IconOutcome { Good, NoIcon, ToBytesFails, DecodeFails };

// Icons and pictures carry the path they came from, so a test can tell whose picture a slot
// shows. Every icon handed out must be destroyed by the time the port is.
class FakeIconPort : public IconPort {
 public:
  std::map<std::u16string, IconOutcome> outcomes;  // unlisted paths have a good icon
  std::vector<int> sizesAsked;                     // one entry per extraction

  ~FakeIconPort() override { EXPECT_EQ(LiveIcons(), 0) << "an icon was never destroyed"; }

  int LiveIcons() const { return *live_; }

  // The file a picture was decoded from; "" for no picture.
  static std::u16string PathOf(const PicturePtr& picture) {
    const auto* p = dynamic_cast<const FakePicture*>(picture.get());
    return p ? p->path : u"";
  }

  // Files that cannot be read (Reach gives the listed answer, and no icon comes); unlisted files
  // are Readable.
  std::map<std::u16string, FileReach> reach;
  std::vector<std::u16string> reachAsked;

  FileReach Reach(const std::u16string& path) override {
    reachAsked.push_back(path);
    const auto it = reach.find(path);
    return it == reach.end() ? FileReach::Readable : it->second;
  }

  std::unique_ptr<Icon> ExtractFirstIcon(const std::u16string& path, int sizePx) override {
    sizesAsked.push_back(sizePx);
    if (Outcome(path) == IconOutcome::NoIcon || reach.count(path))
      return nullptr;
    return std::make_unique<FakeIcon>(path, live_);
  }

  std::optional<Bytes> ToIcoBytes(const Icon& icon) override {
    const auto* fake = dynamic_cast<const FakeIcon*>(&icon);
    if (!fake) {
      ADD_FAILURE() << "ToIcoBytes was given an icon this port did not hand out";
      return std::nullopt;
    }
    if (Outcome(fake->path) == IconOutcome::ToBytesFails)
      return std::nullopt;
    Bytes bytes(kIcoHeader.begin(), kIcoHeader.end());
    for (char16_t c : fake->path) {
      bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
  }

  // Paths under any of these (a drive's root, a share) lie on a drive or share that is away.
  std::set<std::u16string> absentVolumes;
  std::vector<std::u16string> volumesAsked;
  static constexpr char16_t kPlaceholder[] = u"(placeholder)";

  std::function<void()> askingVolume;  // runs inside every question, on the thread that asks

  bool VolumePresent(const std::u16string& path) override {
    if (askingVolume)
      askingVolume();
    volumesAsked.push_back(path);
    for (const auto& root : absentVolumes) {
      if (path.rfind(root, 0) == 0)
        return false;
    }
    return true;
  }
  // Placeholders carry kPlaceholder as their path, and the size they were drawn at.
  PicturePtr PlaceholderPicture(int sizePx) override {
    return std::make_shared<FakePicture>(kPlaceholder, sizePx);
  }
  static int SizeOf(const PicturePtr& picture) {
    const auto* p = dynamic_cast<const FakePicture*>(picture.get());
    return p ? p->size : -1;
  }

  PicturePtr DecodeIco(std::span<const std::uint8_t> ico) override {
    if (ico.size() < kIcoHeader.size() || (ico.size() - kIcoHeader.size()) % 2 != 0 ||
        !std::equal(kIcoHeader.begin(), kIcoHeader.end(), ico.begin())) {
      ADD_FAILURE() << "DecodeIco was not given the whole buffer of ToIcoBytes";
      return nullptr;
    }
    std::u16string path;
    for (std::size_t i = kIcoHeader.size(); i < ico.size(); i += 2)
      path.push_back(static_cast<char16_t>(ico[i] | ico[i + 1] << 8));
    if (Outcome(path) == IconOutcome::DecodeFails)
      return nullptr;
    return std::make_shared<FakePicture>(path);
  }

 private:
  class FakeIcon : public Icon {
   public:
    FakeIcon(std::u16string p, std::shared_ptr<int> live)
        : path(std::move(p)), live_(std::move(live)) {
      ++*live_;
    }
    ~FakeIcon() override { --*live_; }
    const std::u16string path;

   private:
    std::shared_ptr<int> live_;  // shared, so an icon outliving the port is still counted safely
  };

  class FakePicture : public Picture {
   public:
    explicit FakePicture(std::u16string p, int s = 0) : path(std::move(p)), size(s) {}
    const std::u16string path;
    const int size;
  };

  // An ICO file's first four bytes (reserved 0, type 1), then the icon's path.
  static constexpr std::array<std::uint8_t, 4> kIcoHeader{0, 0, 1, 0};

  IconOutcome Outcome(const std::u16string& path) const {
    const auto it = outcomes.find(path);
    return it == outcomes.end() ? IconOutcome::Good : it->second;
  }

  std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

// Modal dialogs: each records its message and runs `duringDialog` before it returns, as the
// nested message loop of a real dialog would run other handlers.
class FakeDialogs : public DialogPort {
 public:
  std::vector<std::u16string> notified, asked, errors;
  bool answerYes = false;    // what AskYesNo answers
  bool notifyResult = true;  // what Notify returns: false as when the dialog is dismissed
  std::function<void()> duringDialog;

  bool Notify(const std::u16string& message) override {
    notified.push_back(message);
    if (duringDialog)
      duringDialog();
    return notifyResult;
  }
  bool AskYesNo(const std::u16string& message) override {
    asked.push_back(message);
    if (duringDialog)
      duringDialog();
    return answerYes;
  }
  void ShowError(const std::u16string& message) override { errors.push_back(message); }
};

// Records every start; Execute and Launch both answer from `result`, as ShellExecuteW's value.
class FakeShell : public ShellPort {
 public:
  struct Call {
    std::u16string verb, file, parameters;
    std::optional<std::u16string> directory;  // nullopt: a null pointer
  };
  std::vector<Call> calls;
  std::uintptr_t result = 42;  // what every call returns: above 31 is success
  bool cancelled = false;      // Launch: the user says no to the elevation prompt
  std::map<std::u16string, std::u16string> shortNames;  // what ReachableName gives; else the path
  std::map<std::u16string, std::u16string> targets;     // shortcut -> target; else unreadable
  std::set<std::u16string> gone;                        // files that are not there
  std::vector<std::u16string> existsAsked;

  std::uintptr_t Execute(const std::u16string& verb, const std::u16string& file,
                         const std::u16string& parameters,
                         const std::optional<std::u16string>& directory) override {
    calls.push_back({verb, file, parameters, directory});
    return result;
  }
  LaunchResult Launch(const std::u16string& verb, const std::u16string& file,
                      const std::u16string& directory) override {
    calls.push_back({verb, file, u"", directory});
    if (cancelled)
      return {LaunchOutcome::Cancelled, 5};
    const auto r = static_cast<std::uint16_t>(result & 0xFFFF);
    if (r >= 32)
      return {LaunchOutcome::Started, 0};
    return {LaunchOutcome::Failed, r};
  }
  std::optional<std::u16string> ShortcutTarget(const std::u16string& shortcut) override {
    const auto it = targets.find(shortcut);
    return it == targets.end() ? std::nullopt : std::optional(it->second);
  }
  bool Exists(const std::u16string& path) override {
    existsAsked.push_back(path);
    return !gone.count(path);
  }
  std::u16string ReachableName(const std::u16string& path) override {
    const auto it = shortNames.find(path);
    return it == shortNames.end() ? path : it->second;
  }
};

class FakeFiles : public FilePort {
 public:
  std::map<std::u16string, Bytes> files;
  std::set<std::u16string> unreadable;  // there, but every read fails
  std::set<std::u16string> folders;     // a folder stands there
  int heldReads = 0;  // this many of the next reads find an existing file held by another program
  std::vector<int> pauses;
  bool failWrites = false;
  int writes = 0;                     // replacements that went through
  std::function<void()> duringWrite;  // runs inside every replacement, on the thread that writes
  static constexpr char16_t kDenied[] = u"(access denied)";
  static constexpr char16_t kHeld[] = u"(held by another program)";
  static constexpr char16_t kNoRoom[] = u"(no room on the disk)";

  FileRead Read(const std::u16string& path, std::uint64_t limit) override {
    if (folders.count(path))
      return {ReadOutcome::Folder, {}, {}};
    const auto it = files.find(path);
    if (heldReads > 0 && (it != files.end() || unreadable.count(path))) {
      --heldReads;
      return {ReadOutcome::Unreadable, {}, kHeld};
    }
    if (unreadable.count(path))
      return {ReadOutcome::Unreadable, {}, kDenied};
    if (it == files.end())
      return {ReadOutcome::Absent, {}, {}};
    if (it->second.size() > limit)
      return {ReadOutcome::TooLarge, {}, {}};
    return {ReadOutcome::Read, it->second, {}};
  }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
  // Files the system can say something about; any other path is not there.
  std::map<std::u16string, FileStamp> stamps;
  std::vector<std::u16string> stampsAsked;
  std::optional<FileStamp> StampOf(const std::u16string& path) override {
    stampsAsked.push_back(path);
    const auto it = stamps.find(path);
    return it == stamps.end() ? std::nullopt : std::optional<FileStamp>(it->second);
  }
  FileWrite ReplaceAtomically(const std::u16string& path,
                              std::span<const std::uint8_t> b) override {
    if (duringWrite)
      duringWrite();
    if (failWrites || folders.count(path))
      return {false, kNoRoom};
    files[path] = Bytes(b.begin(), b.end());
    ++writes;
    return {true, {}};
  }
};

// Stands for a Latin-1 code page: one byte, one character.
class FakeAnsi : public AnsiDecoder {
 public:
  int calls = 0;
  std::u16string DecodeAnsi(std::span<const std::uint8_t> b) override {
    ++calls;
    return std::u16string(b.begin(), b.end());
  }
};

// Scripted open-file dialog and input query.
class FakeCommandDialogs : public CommandDialogPort {
 public:
  std::optional<std::u16string> chosen, typed;
  std::u16string caption, prompt, startValue;
  std::function<void()> whileOpen;
  std::optional<std::u16string> ChooseExecutable() override {
    if (whileOpen)
      whileOpen();
    return chosen;
  }
  std::optional<std::u16string> InputQuery(const std::u16string& c, const std::u16string& p,
                                           const std::u16string& v) override {
    caption = c;
    prompt = p;
    startValue = v;
    return typed;
  }
};

}  // namespace quorvel::test
