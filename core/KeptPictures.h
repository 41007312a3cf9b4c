// The slot pictures taken in earlier runs, kept in a small file of their own beside the settings
// file, so that a start shows an unchanged program's picture without taking its icon again, and
// a program whose drive is away its own picture rather than a placeholder. Derived data: nothing
// the user stored depends on it, and a file that is missing, damaged, of another version or too
// large is ignored and made again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/Ports.h"

namespace quorvel {

// A file larger than this is not one of ours, and is not read.
inline constexpr std::uint64_t kKeptPicturesSizeLimit = std::uint64_t{16} << 20;

// One kept picture: the file it was taken from, as the file was then, and the picture's size.
struct KeptPicture {
  std::u16string path;
  FileStamp stamp;
  std::int32_t sizePx = 0;  // the size it was asked at (0: the system's large icon size)
  Bytes ico;                // the picture as the icon port wrote it
  bool operator==(const KeptPicture&) const = default;
};

// The file's bytes for these pictures.
Bytes WriteKeptPictures(std::span<const KeptPicture> pictures);
// The pictures a file holds; nullopt for anything this version did not write whole.
std::optional<std::vector<KeptPicture>> ReadKeptPictures(std::span<const std::uint8_t> bytes);

// The checksum that ends the file, of every byte before it.
std::uint64_t KeptPicturesChecksum(std::span<const std::uint8_t> bytes);

// The file beside the settings file: the executable's path with ".pictures" for its extension,
// so that neither it nor its temporary files can be taken for the settings file's.
std::u16string KeptPicturesPathFor(const std::u16string& exePath);

// The pictures of one run: those read at start, and those taken since.
class KeptPictures {
 public:
  KeptPictures(FilePort& files, IconPort& icons) : files_(files), icons_(icons) {}

  // Takes what the file holds; a file that cannot be read or is not whole is left aside quietly.
  void Load(const std::u16string& path);

  // The file's size and last write as the system tells them now; nullopt when it cannot say
  // (the file is gone, or cannot be asked about).
  std::optional<FileStamp> StampOf(const std::u16string& path) { return files_.StampOf(path); }
  // The picture kept for the file as it is now, at this size; null when none is.
  PicturePtr Unchanged(const std::u16string& path, const FileStamp& now, int sizePx);
  // Any picture kept for the file at this size, however it has changed: for a file that cannot
  // be looked at now.
  PicturePtr Any(const std::u16string& path, int sizePx);
  // A picture just taken from the file as it was at `stamp`.
  void Keep(const std::u16string& path, const FileStamp& stamp, int sizePx, Bytes ico);

  // Whether a picture was taken since the file was read or last written.
  bool Changed() const { return changed_; }
  // The file's bytes for the pictures of these (path, size) pairs, those in use; marks the
  // pictures as written.
  Bytes Take(const std::vector<std::pair<std::u16string, int>>& inUse);

 private:
  struct Entry {
    FileStamp stamp;
    Bytes ico;
    PicturePtr decoded;  // made at the first use; shared by every slot of the same file
  };
  using Key = std::pair<std::u16string, int>;
  PicturePtr PictureOf(std::map<Key, Entry>::iterator at);

  FilePort& files_;
  IconPort& icons_;
  std::map<Key, Entry> entries_;
  bool changed_ = false;
};

}  // namespace quorvel
