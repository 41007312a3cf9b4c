// The settings file as Windows itself reads it. Whether a file the program wrote is whole is
// decided by the system's profile functions, not by the program's own reader: a fault shared by
// the program's reader and writer would otherwise pass unseen.
#pragma once

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "win/Handles.h"

namespace quorvel::torture {

// A file's bytes, read as a scanner reads, sharing everything. Even so, under Wine any handle
// open on the file makes the program's replacement of it fail: while the program may save, the
// suite watches the file by its FileStamp and reads it only once it has changed.
inline std::vector<char> ReadWhole(const std::filesystem::path& path) {
  quorvel::win::UniqueHandle f(CreateFileW(path.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!f || !GetFileSizeEx(f.get(), &size))
    return {};
  std::vector<char> bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
    if (!ReadFile(f.get(), bytes.data() + done, chunk, &got, nullptr) || got == 0)
      break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

// A UTF-16LE file's text after its byte-order mark.
inline std::wstring ReadUtf16(const std::filesystem::path& path) {
  const std::vector<char> b = ReadWhole(path);
  if (b.size() < 2)
    return {};
  return std::wstring(reinterpret_cast<const wchar_t*>(b.data() + 2), (b.size() - 2) / 2);
}

inline constexpr int kStoredSlots = 55;  // [file] name0 … name54
inline constexpr int kStoredTabs = 5;    // [tab] name0 … name4

struct StoredSettings {
  int left = 0, top = 0;
  std::array<std::wstring, kStoredSlots> paths;
  std::array<std::wstring, kStoredTabs> hints;

  // The registered paths in file order.
  std::vector<std::wstring> Registered() const {
    std::vector<std::wstring> r;
    for (const auto& p : paths) {
      if (!p.empty())
        r.push_back(p);
    }
    return r;
  }
};

namespace detail {

// One value through GetPrivateProfileStringW; nullopt when the key is not there. The default
// holds a character no value of the program's can: a control character from outside the file.
inline std::optional<std::wstring> ProfileValue(const std::wstring& file, const wchar_t* section,
                                                const std::wstring& key) {
  constexpr wchar_t kAbsent[] = L"\x7F<absent>";
  std::wstring buffer(1 << 17, L'\0');
  const DWORD n = GetPrivateProfileStringW(section, key.c_str(), kAbsent, buffer.data(),
                                           static_cast<DWORD>(buffer.size()), file.c_str());
  buffer.resize(n);
  if (buffer == kAbsent)
    return std::nullopt;
  return buffer;
}

inline std::optional<int> Integer(const std::optional<std::wstring>& text) {
  if (!text || text->empty())
    return std::nullopt;
  wchar_t* end = nullptr;
  const long v = std::wcstol(text->c_str(), &end, 10);
  if (*end != L'\0')
    return std::nullopt;  // a number cut short or run together with another
  return static_cast<int>(v);
}

}  // namespace detail

// The settings as the program writes them: a UTF-16LE file with its byte-order mark whose every
// key of the three sections Windows finds. nullopt when the file is missing or not such a file.
inline std::optional<StoredSettings> WholeSettings(const std::filesystem::path& ini) {
  const std::vector<char> b = ReadWhole(ini);
  if (b.size() < 2 || b[0] != '\xFF' || b[1] != '\xFE' || b.size() % 2 != 0)
    return std::nullopt;
  const std::wstring file = ini.wstring();
  StoredSettings s;
  bool whole = true;
  const auto left = detail::Integer(detail::ProfileValue(file, L"form", L"left"));
  const auto top = detail::Integer(detail::ProfileValue(file, L"form", L"top"));
  whole = left && top;
  s.left = left.value_or(0);
  s.top = top.value_or(0);
  for (int k = 0; whole && k < kStoredSlots; ++k) {
    const auto v = detail::ProfileValue(file, L"file", L"name" + std::to_wstring(k));
    whole = v.has_value();
    s.paths[k] = v.value_or(L"");
  }
  for (int k = 0; whole && k < kStoredTabs; ++k) {
    const auto v = detail::ProfileValue(file, L"tab", L"name" + std::to_wstring(k));
    whole = v.has_value();
    s.hints[k] = v.value_or(L"");
  }
  // Wine keeps the files it has read in a cache and knows a changed one by its last-write time
  // alone: the documented flush forgets the one just read, so that a file replaced within the
  // same tick is still read anew.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);
  if (!whole)
    return std::nullopt;
  return s;
}

// The text of a settings file that holds `s`, as a person or an earlier run would write it.
inline std::wstring SettingsText(const StoredSettings& s) {
  std::wstring t = L"[form]\r\ntop=" + std::to_wstring(s.top) + L"\r\nleft=" +
                   std::to_wstring(s.left) + L"\r\n[file]\r\n";
  for (int k = 0; k < kStoredSlots; ++k) {
    if (!s.paths[k].empty())
      t += L"name" + std::to_wstring(k) + L"=" + s.paths[k] + L"\r\n";
  }
  t += L"[tab]\r\n";
  for (int k = 0; k < kStoredTabs; ++k)
    t += L"name" + std::to_wstring(k) + L"=" + s.hints[k] + L"\r\n";
  return t;
}

// Where `got` first differs from `want`, in words; empty when they agree.
inline std::wstring FirstDifference(const StoredSettings& got, const StoredSettings& want) {
  if (got.left != want.left || got.top != want.top) {
    return L"position " + std::to_wstring(got.left) + L"," + std::to_wstring(got.top) + L" where " +
           std::to_wstring(want.left) + L"," + std::to_wstring(want.top) + L" was due";
  }
  for (int k = 0; k < kStoredSlots; ++k) {
    if (got.paths[k] != want.paths[k]) {
      return L"slot " + std::to_wstring(k) + L" holds \"" + got.paths[k] + L"\" where \"" +
             want.paths[k] + L"\" was due";
    }
  }
  for (int k = 0; k < kStoredTabs; ++k) {
    if (got.hints[k] != want.hints[k]) {
      return L"hint " + std::to_wstring(k) + L" is \"" + got.hints[k] + L"\" where \"" +
             want.hints[k] + L"\" was due";
    }
  }
  return {};
}

// The paths of `wanted` that `file` lacks.
inline std::vector<std::wstring> Missing(const StoredSettings& file,
                                         const std::vector<std::wstring>& wanted) {
  const auto have = file.Registered();
  std::vector<std::wstring> missing;
  for (const auto& w : wanted) {
    bool found = false;
    for (const auto& h : have)
      found = found || _wcsicmp(h.c_str(), w.c_str()) == 0;
    if (!found)
      missing.push_back(w);
  }
  return missing;
}

}  // namespace quorvel::torture
