#include "core/KeptPictures.h"

#include <algorithm>

namespace quorvel {

namespace {

// "QVKP", the version, the count, the pictures, then a checksum of everything before it, all
// little-endian. A picture: its path's length in UTF-16 units and the units, the file's size and
// last write, the size it was taken at, the length of its ICO bytes and the bytes.
constexpr std::uint8_t kMagic[4] = {'Q', 'V', 'K', 'P'};
constexpr std::uint32_t kVersion = 1;
// Far beyond what fifty slots at any size need; a count or length past these is damage.
constexpr std::uint32_t kMostPictures = 4096;
constexpr std::uint32_t kLongestPath = 32767;
constexpr std::uint32_t kLargestIco = 1u << 20;
constexpr std::int32_t kLargestSize = 1024;

void Put(Bytes& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Get(std::uint64_t& v, int n) {
    if (bytes_.size() - at_ < static_cast<std::size_t>(n))
      return false;
    v = 0;
    for (int i = 0; i < n; ++i)
      v |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += n;
    return true;
  }
  bool Get32(std::uint32_t& v) {
    std::uint64_t w = 0;
    if (!Get(w, 4))
      return false;
    v = static_cast<std::uint32_t>(w);
    return true;
  }
  std::size_t Left() const { return bytes_.size() - at_; }
  std::span<const std::uint8_t> Take(std::size_t n) {
    const auto piece = bytes_.subspan(at_, n);
    at_ += n;
    return piece;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::uint64_t KeptPicturesChecksum(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const std::uint8_t b : bytes)
    h = (h ^ b) * 1099511628211ull;
  return h;
}

Bytes WriteKeptPictures(std::span<const KeptPicture> pictures) {
  Bytes out(std::begin(kMagic), std::end(kMagic));
  Put(out, kVersion, 4);
  Put(out, pictures.size(), 4);
  for (const KeptPicture& p : pictures) {
    Put(out, p.path.size(), 4);
    for (const char16_t c : p.path)
      Put(out, c, 2);
    Put(out, p.stamp.size, 8);
    Put(out, p.stamp.lastWrite, 8);
    Put(out, static_cast<std::uint32_t>(p.sizePx), 4);
    Put(out, p.ico.size(), 4);
    out.insert(out.end(), p.ico.begin(), p.ico.end());
  }
  Put(out, KeptPicturesChecksum(out), 8);
  return out;
}

std::optional<std::vector<KeptPicture>> ReadKeptPictures(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < sizeof kMagic + 16 ||
      !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
    return std::nullopt;
  }
  const auto body = bytes.first(bytes.size() - 8);
  std::uint64_t sum = 0;
  Reader tail(bytes.last(8));
  if (!tail.Get(sum, 8) || sum != KeptPicturesChecksum(body))
    return std::nullopt;
  Reader in(body.subspan(sizeof kMagic));
  std::uint32_t version = 0, count = 0;
  if (!in.Get32(version) || version != kVersion || !in.Get32(count) || count > kMostPictures)
    return std::nullopt;
  std::vector<KeptPicture> pictures;
  for (std::uint32_t i = 0; i < count; ++i) {
    KeptPicture p;
    std::uint32_t units = 0, sizePx = 0, icoBytes = 0;
    if (!in.Get32(units) || units == 0 || units > kLongestPath || in.Left() / 2 < units)
      return std::nullopt;
    const auto path = in.Take(std::size_t{units} * 2);
    for (std::size_t u = 0; u < units; ++u)
      p.path.push_back(static_cast<char16_t>(path[2 * u] | path[2 * u + 1] << 8));
    if (!in.Get(p.stamp.size, 8) || !in.Get(p.stamp.lastWrite, 8) || !in.Get32(sizePx) ||
        static_cast<std::int32_t>(sizePx) < 0 || static_cast<std::int32_t>(sizePx) > kLargestSize ||
        !in.Get32(icoBytes) || icoBytes == 0 || icoBytes > kLargestIco || in.Left() < icoBytes) {
      return std::nullopt;
    }
    p.sizePx = static_cast<std::int32_t>(sizePx);
    const auto ico = in.Take(icoBytes);
    p.ico.assign(ico.begin(), ico.end());
    pictures.push_back(std::move(p));
  }
  if (in.Left() != 0)
    return std::nullopt;
  return pictures;
}

std::u16string KeptPicturesPathFor(const std::u16string& exePath) {
  const std::size_t nameStart = exePath.find_last_of(u"\\/") + 1;  // npos + 1 == 0
  const std::size_t dot = exePath.rfind(u'.');
  const std::size_t stem = (dot == std::u16string::npos || dot < nameStart) ? exePath.size() : dot;
  return exePath.substr(0, stem) + u".pictures";
}

void KeptPictures::Load(const std::u16string& path) {
  const FileRead read = files_.Read(path, kKeptPicturesSizeLimit);
  if (read.outcome != ReadOutcome::Read)
    return;
  auto pictures = ReadKeptPictures(read.bytes);
  if (!pictures)
    return;
  for (KeptPicture& p : *pictures)
    entries_[{std::move(p.path), p.sizePx}] = {p.stamp, std::move(p.ico), nullptr};
}

PicturePtr KeptPictures::PictureOf(std::map<Key, Entry>::iterator at) {
  Entry& entry = at->second;
  if (!entry.decoded)
    entry.decoded = icons_.DecodeIco(entry.ico);
  if (entry.decoded)
    return entry.decoded;
  entries_.erase(at);  // bytes the port cannot read: the picture is taken from the file again
  return nullptr;
}

PicturePtr KeptPictures::Unchanged(const std::u16string& path, const FileStamp& now, int sizePx) {
  const auto at = entries_.find({path, sizePx});
  if (at == entries_.end() || at->second.stamp != now)
    return nullptr;
  return PictureOf(at);
}

PicturePtr KeptPictures::Any(const std::u16string& path, int sizePx) {
  const auto at = entries_.find({path, sizePx});
  return at == entries_.end() ? nullptr : PictureOf(at);
}

void KeptPictures::Keep(const std::u16string& path, const FileStamp& stamp, int sizePx, Bytes ico) {
  Entry& entry = entries_[{path, sizePx}];
  if (entry.stamp == stamp && entry.ico == ico)
    return;
  entry = {stamp, std::move(ico), nullptr};
  changed_ = true;
}

Bytes KeptPictures::Take(const std::vector<std::pair<std::u16string, int>>& inUse) {
  std::vector<KeptPicture> pictures;
  for (const auto& key : inUse) {
    const auto at = entries_.find(key);
    if (at == entries_.end() ||
        std::any_of(pictures.begin(), pictures.end(), [&](const KeptPicture& p) {
          return p.path == key.first && p.sizePx == key.second;
        })) {
      continue;
    }
    pictures.push_back({key.first, at->second.stamp, key.second, at->second.ico});
  }
  changed_ = false;
  return WriteKeptPictures(pictures);
}

}  // namespace quorvel
