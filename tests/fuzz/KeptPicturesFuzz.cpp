// Any bytes as the kept-pictures file: reading never crashes, hangs or grows without bound, and
// what it reads writes back to the same bytes, which read back as the same pictures. Each input
// is read as it is and again with the right checksum at its end, or few would get past it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "core/KeptPictures.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "kept_pictures_fuzz: %s\n", what);
  std::abort();
}

void Check(const quorvel::Bytes& bytes) {
  using namespace quorvel;
  const auto read = ReadKeptPictures(bytes);
  if (!read)
    return;
  const Bytes written = WriteKeptPictures(*read);
  if (written != bytes)
    Fail("a file read whole writes back to other bytes");
  if (ReadKeptPictures(written) != read)
    Fail("what is written does not read as the pictures it was written from");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvel::Bytes bytes(data, data + size);
  Check(bytes);
  if (size >= 8) {
    std::uint64_t sum = quorvel::KeptPicturesChecksum(std::span(data, size - 8));
    for (std::size_t i = size - 8; i < size; ++i, sum >>= 8)
      bytes[i] = static_cast<std::uint8_t>(sum);
    Check(bytes);
  }
  return 0;
}
