// What the launcher core asks of the platform. Each port is a small interface so that the
// core builds and is tested without Windows; win/ implements them, tests supply fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvel {

using Bytes = std::vector<std::uint8_t>;

// A slot's picture. Pictures are immutable once decoded, so a copy may share one.
class Picture {
 public:
  virtual ~Picture() = default;
};
using PicturePtr = std::shared_ptr<const Picture>;

// An icon taken from a file; destroying it releases the platform's handle.
class Icon {
 public:
  virtual ~Icon() = default;
};

// Whether a file can be read at this moment.
enum class FileReach {
  Readable,  // its bytes can be read now
  Gone,      // surely not there: its folder is, the file is not
  NotNow,    // there, but not to be read now: held by another program, denied, not fetched
};

class IconPort {
 public:
  virtual ~IconPort() = default;
  // The file's first icon at the given square size in physical pixels (0: the system's large
  // icon size); null when the file holds no icon or is not an executable, library or icon file.
  virtual std::unique_ptr<Icon> ExtractFirstIcon(const std::u16string& path, int sizePx) = 0;
  // The icon as the bytes of a complete one-image ICO file; nullopt when the platform fails.
  virtual std::optional<Bytes> ToIcoBytes(const Icon& icon) = 0;
  // The picture held by a complete ICO file; null when it cannot be decoded.
  virtual PicturePtr DecodeIco(std::span<const std::uint8_t> ico) = 0;
  // Whether the drive or network share that `path` lies on is there at all: false for a drive
  // letter with nothing behind it, a stick that is out, a share that cannot be reached. A file
  // missing from a drive that is there is no concern of this. Never blocks for long.
  virtual bool VolumePresent(const std::u16string& path) = 0;
  // A neutral picture of a program at the given square size (0: the system's large icon size),
  // shown by a slot whose drive is away; null when the platform cannot make one.
  virtual PicturePtr PlaceholderPicture(int sizePx) = 0;
  // Asked only when a file's icon could not be taken: tells a file that is surely gone or can be
  // read (and so holds no icon) from one that cannot be read now.
  virtual FileReach Reach(const std::u16string& path) {
    (void)path;
    return FileReach::Readable;
  }
};

class DialogPort {
 public:
  virtual ~DialogPort() = default;
  // Modal message with the single button OK; true when it ended with OK.
  virtual bool Notify(const std::u16string& message) = 0;
  // Modal question with Yes and No, No the default; true only for Yes.
  virtual bool AskYesNo(const std::u16string& message) = 0;
  // A failure the user must read (what a toolkit's default error handler would show).
  virtual void ShowError(const std::u16string& message) = 0;
};

// How a start through the shell ended.
enum class LaunchOutcome {
  Started,
  Cancelled,  // the user said no to the system's own question (the elevation prompt)
  Failed,
};

struct LaunchResult {
  LaunchOutcome outcome = LaunchOutcome::Started;
  std::uint16_t code = 0;  // for a failure: the shell's error code, below 32
};

class ShellPort {
 public:
  virtual ~ShellPort() = default;
  // ShellExecuteW with no owner window and SW_SHOW. A null directory is passed as a null pointer,
  // an empty one as an empty string. Returns the shell's pointer-sized result.
  virtual std::uintptr_t Execute(const std::u16string& verb, const std::u16string& file,
                                 const std::u16string& parameters,
                                 const std::optional<std::u16string>& directory) = 0;
  // Starts a registered file as Explorer does: no owner window, no parameters, SW_SHOW, with
  // `directory` as its working folder (a shortcut's own start-in folder wins), and no message of
  // the shell's own, so that the user reads ours.
  virtual LaunchResult Launch(const std::u16string& verb, const std::u16string& file,
                              const std::u16string& directory) = 0;
  // The file a shortcut points to, read without searching, tracking or asking; nullopt when it
  // names none that can be read that way (an installer's shortcut) or cannot be read at all.
  virtual std::optional<std::u16string> ShortcutTarget(const std::u16string& shortcut) = 0;
  // Whether a file or folder is there now.
  virtual bool Exists(const std::u16string& path) = 0;
  // A name of the same file or folder that programs started through the shell can open: the
  // path itself, or a shorter form of a path too long for them.
  virtual std::u16string ReachableName(const std::u16string& path) { return path; }
};

// What a read of a whole file found.
enum class ReadOutcome {
  Read,        // the bytes are the whole file
  Absent,      // nothing is there
  Folder,      // a folder is there
  Unreadable,  // a file is there but could not be read: locked by another program, no right
  TooLarge,    // a file larger than the limit asked for, left unread
};

struct FileRead {
  ReadOutcome outcome = ReadOutcome::Absent;
  Bytes bytes;
  std::u16string reason;  // the system's words for an unreadable file, for the user
};

// A file's size and last write time (in the system's own units), as asked of the system.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t lastWrite = 0;
  bool operator==(const FileStamp&) const = default;
};

struct FileWrite {
  bool done = false;
  std::u16string reason;  // the system's words for a failure, for the user
};

class FilePort {
 public:
  virtual ~FilePort() = default;
  // The whole file when it holds at most `limit` bytes.
  virtual FileRead Read(const std::u16string& path, std::uint64_t limit) = 0;
  // Waits before a read is tried again (another program may be holding the file briefly).
  virtual void Pause(int milliseconds) = 0;
  // Writes a temporary file in the same folder, flushes it and replaces `path` with it in one
  // step. On failure `path` is untouched and no temporary file remains.
  [[nodiscard]] virtual FileWrite ReplaceAtomically(const std::u16string& path,
                                                    std::span<const std::uint8_t> bytes) = 0;
  // The file's size and last write, in one question that opens nothing; nullopt when there is
  // no file there or the system cannot tell.
  virtual std::optional<FileStamp> StampOf(const std::u16string&) { return std::nullopt; }
};

class AnsiDecoder {
 public:
  virtual ~AnsiDecoder() = default;
  // Text in the system's ANSI code page, as UTF-16.
  virtual std::u16string DecodeAnsi(std::span<const std::uint8_t> bytes) = 0;
};

// The popup menu's own dialogs.
class CommandDialogPort {
 public:
  virtual ~CommandDialogPort() = default;
  // The system's open-file dialog for "exe|*.exe" and shortcuts; the chosen full path (a
  // shortcut's own, not its target's), nullopt when cancelled.
  virtual std::optional<std::u16string> ChooseExecutable() = 0;
  // A modal query with one edit field starting at `value`; the field's text on OK, else nullopt.
  virtual std::optional<std::u16string> InputQuery(const std::u16string& caption,
                                                   const std::u16string& prompt,
                                                   const std::u16string& value) = 0;
};

}  // namespace quorvel
