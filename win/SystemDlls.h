// The functions of ole32, comctl32 and shell32 the program uses, taken from the system folder at
// their first call instead of imported: the strip's first frame needs none of them, and a DLL the
// executable imports is loaded, and set up, before the program's first line runs (shell32 brings
// shlwapi and shcore along). Each call answers as the system function does; where the DLL or the
// function cannot be had it fails as that function fails.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

namespace quorvel::win::sys {

// A function of a DLL the program loaded itself; null where the DLL or the function is missing.
template <typename F>
F* FunctionOf(HMODULE module, const char* name) {
  return module ? reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

HRESULT OleInitialize(void* reserved);
void OleUninitialize();
HRESULT CoInitializeEx(void* reserved, DWORD model);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID cls, IUnknown* outer, DWORD context, REFIID iid, void** out);
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
HRESULT RevokeDragDrop(HWND window);
void ReleaseStgMedium(STGMEDIUM* medium);

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
BOOL SetWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT DefSubclassProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
HINSTANCE ShellExecuteW(HWND window, const wchar_t* verb, const wchar_t* file,
                        const wchar_t* parameters, const wchar_t* directory, int show);
BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data);
UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* name, UINT size);
HICON ExtractIconW(HINSTANCE instance, const wchar_t* file, UINT index);
HRESULT SHDefExtractIconW(const wchar_t* file, int index, UINT flags, HICON* large, HICON* small,
                          UINT sizes);

}  // namespace quorvel::win::sys
