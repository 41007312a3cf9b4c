#include <windows.h>

#include "win/WinFiles.h"

#include <algorithm>

#include "win/Handles.h"
#include "win/SystemError.h"
#include "win/Utf16.h"

namespace quorvel::win {
namespace {

constexpr DWORD kPiece = 1 << 20;
constexpr DWORD kSmallPiece = 1 << 12;

bool IsSlash(wchar_t c) {
  return c == L'\\' || c == L'/';
}

bool IsDrivePath(std::wstring_view p) {
  return p.size() >= 3 && p[1] == L':' && IsSlash(p[2]) &&
         ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z'));
}

bool IsUncPath(std::wstring_view p) {
  return p.size() >= 3 && IsSlash(p[0]) && IsSlash(p[1]) && p[2] != L'?' && p[2] != L'.';
}

// Prefixed paths skip the system's normalisation, so "." and ".." must be resolved first.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full(path.size() + 1, L'\0');
  for (;;) {
    const DWORD n =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0)
      return path;
    if (n < full.size()) {
      full.resize(n);
      return full;
    }
    full.resize(n);
  }
}

std::u16string Reason(DWORD error) {
  return ToU16(SystemErrorText(error));
}

bool OnWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// A file, not a folder, that nobody holds against its replacement.
bool Replaceable(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  const UniqueHandle file(CreateFileW(path.c_str(), DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return static_cast<bool>(file);
}

// The temporary file of a replacement; deleted with the guard unless it was moved into place.
class TempFile {
 public:
  TempFile(std::wstring path, UniqueHandle handle)
      : path_(std::move(path)), handle_(std::move(handle)) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    handle_.reset();
    if (!moved_)
      DeleteFileW(path_.c_str());
  }

  HANDLE handle() const noexcept { return handle_.get(); }
  bool Close() noexcept { return CloseHandle(handle_.release()) != FALSE; }
  // Over a file that is there, ReplaceFileW: the file keeps its security and its other streams,
  // which a rename would trade for the folder's. The rename where there is none yet, where the
  // system cannot replace (some file systems, some shares), where the file is held so that
  // neither could, and under Wine, whose ReplaceFileW moves the old file aside before the new
  // one takes its name (a kill between the two leaves no file) and leaves a file of its own when
  // it fails. The marks the user gave the file (hidden, system) go with the new one either way.
  [[nodiscard]] bool MoveTo(const std::wstring& target) noexcept {
    constexpr DWORD kMarks =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD before = GetFileAttributesW(target.c_str());
    if (before != INVALID_FILE_ATTRIBUTES && !(before & FILE_ATTRIBUTE_DIRECTORY) &&
        (before & kMarks)) {
      SetFileAttributesW(path_.c_str(), before & kMarks);
    }
    moved_ = !OnWine() && Replaceable(target) &&
             ReplaceFileW(target.c_str(), path_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                          nullptr, nullptr) != FALSE;
    if (!moved_) {
      moved_ = MoveFileExW(path_.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    return moved_;
  }

 private:
  std::wstring path_;
  UniqueHandle handle_;
  bool moved_ = false;
};

// A new file beside target, named "<name>.<pid>.<n>.tmp" with the first n not taken; on failure
// the error of the last attempt.
std::optional<TempFile> CreateTempBeside(const std::wstring& target, DWORD& error) {
  const std::wstring stem = target + L"." + std::to_wstring(GetCurrentProcessId()) + L".";
  for (unsigned n = 0; n < 1000; ++n) {
    std::wstring name = LongPathForm(stem + std::to_wstring(n) + L".tmp");
    UniqueHandle h(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (h)
      return std::optional<TempFile>(std::in_place, std::move(name), std::move(h));
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
      break;
  }
  return std::nullopt;
}

// The file a link at `path` leads to, so that a save writes through the link and the link stays
// one (a settings file linked into a synced folder keeps syncing); `path` itself otherwise.
std::wstring WriteTarget(const std::wstring& path) {
  const std::wstring name = LongPathForm(path);
  const UniqueHandle file(CreateFileW(name.c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file)
    return path;
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(file.get(), final.data(),
                                              static_cast<DWORD>(final.size()), VOLUME_NAME_DOS);
    if (n == 0)
      return path;
    if (n < final.size()) {
      final.resize(n);
      break;
    }
    final.resize(n);
  }
  // The plain form where it is short enough; the prefixed one works with every call used here.
  if (final.rfind(L"\\\\?\\UNC\\", 0) == 0 && final.size() - 6 < MAX_PATH)
    final = L"\\\\" + final.substr(8);
  else if (final.rfind(L"\\\\?\\", 0) == 0 && final.size() - 4 < MAX_PATH)
    final.erase(0, 4);
  return CompareStringOrdinal(final.c_str(), -1, FullPath(path).c_str(), -1, TRUE) == CSTR_EQUAL
             ? path
             : final;
}

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kPiece));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr) || written == 0)
      return false;
    bytes = bytes.subspan(written);
  }
  return true;
}

}  // namespace

std::wstring LongPathForm(std::wstring_view path) {
  std::wstring p(path);
  if (p.size() < MAX_PATH || !(IsDrivePath(p) || IsUncPath(p)))
    return p;
  p = FullPath(p);
  if (IsDrivePath(p))
    return L"\\\\?\\" + p;
  if (IsUncPath(p))
    return L"\\\\?\\UNC\\" + p.substr(2);
  return p;
}

std::wstring ShellReachablePath(const std::wstring& path) {
  if (path.size() < MAX_PATH)
    return path;
  const std::wstring full = LongPathForm(path);
  std::wstring shortName(full.size() + 1, L'\0');
  const DWORD n =
      GetShortPathNameW(full.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
  if (n == 0 || n >= shortName.size())
    return path;
  shortName.resize(n);
  if (shortName.rfind(L"\\\\?\\UNC\\", 0) == 0)
    shortName = L"\\\\" + shortName.substr(8);
  else if (shortName.rfind(L"\\\\?\\", 0) == 0)
    shortName.erase(0, 4);
  return shortName.size() < MAX_PATH ? shortName : path;
}

UniqueHandle OpenToRead(const std::u16string& path) {
  return UniqueHandle(CreateFileW(LongPathForm(ToWide(path)).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileRead Win32FilePort::Read(const std::u16string& path, std::uint64_t limit) {
  const UniqueHandle file = OpenToRead(path);
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return {ReadOutcome::Absent, {}, {}};
    // A folder cannot be opened as a file; it says so only through its attributes.
    const DWORD attributes = GetFileAttributesW(LongPathForm(ToWide(path)).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return {ReadOutcome::Folder, {}, {}};
    return {ReadOutcome::Unreadable, {}, Reason(error)};
  }
  // Devices and pipes could block forever; a settings file is always on disk.
  if (GetFileType(file.get()) != FILE_TYPE_DISK)
    return {ReadOutcome::Unreadable, {}, Reason(ERROR_NOT_SUPPORTED)};

  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size))
    return {ReadOutcome::Unreadable, {}, Reason(GetLastError())};
  if (static_cast<std::uint64_t>(size.QuadPart) > limit)
    return {ReadOutcome::TooLarge, {}, {}};
  FileRead read{ReadOutcome::Read, {}, {}};
  Bytes& bytes = read.bytes;
  const auto expected = static_cast<std::size_t>(size.QuadPart);
  bytes.reserve(expected + kSmallPiece);
  for (;;) {
    const std::size_t at = bytes.size();
    // Each read asks for what the size promised still to come (a small piece once that is in,
    // to find the end or what was added since), so that a small file costs no large buffer.
    const DWORD piece = static_cast<DWORD>(
        std::clamp<std::size_t>(expected > at ? expected - at : 0, kSmallPiece, kPiece));
    bytes.resize(at + piece);
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + at, piece, &got, nullptr))
      return {ReadOutcome::Unreadable, {}, Reason(GetLastError())};
    bytes.resize(at + got);
    if (bytes.size() > limit)  // it grew while being read
      return {ReadOutcome::TooLarge, {}, {}};
    if (got == 0)
      return read;
  }
}

std::optional<FileStamp> Win32FilePort::StampOf(const std::u16string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(LongPathForm(ToWide(path)).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return FileStamp{std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow,
                   std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 |
                       data.ftLastWriteTime.dwLowDateTime};
}

void Win32FilePort::Pause(int milliseconds) {
  Sleep(static_cast<DWORD>(std::max(milliseconds, 0)));
}

FileWrite Win32FilePort::ReplaceAtomically(const std::u16string& path,
                                           std::span<const std::uint8_t> bytes) {
  if (path.empty())
    return {false, Reason(ERROR_INVALID_NAME)};
  const std::wstring target = WriteTarget(ToWide(path));
  // A file marked read-only is not to be replaced. Windows refuses to rename over one by itself;
  // Wine does not, so the mark is looked at here.
  const DWORD attributes = GetFileAttributesW(LongPathForm(target).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
      !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return {false, Reason(ERROR_ACCESS_DENIED)};
  }
  DWORD error = ERROR_FILE_EXISTS;
  std::optional<TempFile> temp = CreateTempBeside(target, error);
  if (!temp)
    return {false, Reason(error)};
  // Each failure is taken before the temporary file's removal can change the last error.
  if (!WriteAll(temp->handle(), bytes) || !FlushFileBuffers(temp->handle()) || !temp->Close() ||
      !temp->MoveTo(LongPathForm(target))) {
    error = GetLastError();
    return {false, Reason(error)};
  }
  return {true, {}};
}

}  // namespace quorvel::win
