#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include "win/ShellLink.h"

#include "win/Handles.h"
#include "win/SystemDlls.h"

namespace quorvel::win {

namespace {

// Expands %VARIABLES% as the shell does for a shortcut's icon; the text itself where it cannot.
std::wstring Expanded(const std::wstring& text) {
  if (text.find(L'%') == std::wstring::npos)
    return text;
  std::wstring out(32768, L'\0');
  const DWORD n =
      ExpandEnvironmentStringsW(text.c_str(), out.data(), static_cast<DWORD>(out.size()));
  if (n == 0 || n > out.size())
    return text;
  out.resize(n - 1);
  return out;
}

}  // namespace

std::optional<ShellLink> ReadShellLink(const std::wstring& path, LinkReading reading) {
  using Microsoft::WRL::ComPtr;
  const ComApartment com;
  ComPtr<IShellLinkW> link;
  ComPtr<IPersistFile> file;
  if (FAILED(sys::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&link))) ||
      FAILED(link.As(&file)) || FAILED(file->Load(path.c_str(), STGM_READ))) {
    return std::nullopt;
  }
  if (reading == LinkReading::Resolved) {
    // No window, no search for a target that moved, no tracking, and the user's file unwritten;
    // a target that is gone is then simply reported as stored.
    (void)link->Resolve(nullptr, SLR_NO_UI | SLR_NOSEARCH | SLR_NOTRACK | SLR_NOUPDATE |
                                     (1u << 16));  // the high word: a wait of 1 ms at most
  }
  ShellLink read;
  std::wstring buffer(32768, L'\0');
  const int size = static_cast<int>(buffer.size());
  if (link->GetPath(buffer.data(), size, nullptr, 0) == S_OK)
    read.target = buffer.c_str();
  buffer.assign(buffer.size(), L'\0');
  int index = 0;
  if (SUCCEEDED(link->GetIconLocation(buffer.data(), size, &index)) && buffer[0] != L'\0') {
    read.iconFile = Expanded(buffer.c_str());
    read.iconIndex = index;
  }
  buffer.assign(buffer.size(), L'\0');
  if (SUCCEEDED(link->GetWorkingDirectory(buffer.data(), size)))
    read.startIn = Expanded(buffer.c_str());
  return read;
}

}  // namespace quorvel::win
