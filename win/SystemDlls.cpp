#include "win/SystemDlls.h"

#include <shlobj.h>

#include "win/Handles.h"

namespace quorvel::win::sys {

namespace {

// Loaded once, from the system folder only, and kept until the program ends.
HMODULE Ole32() {
  static const UniqueModule dll(
      LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  return dll.get();
}

// The executable's manifest asks for version 6 of the common controls: the loader takes that
// one for this name.
HMODULE Comctl32() {
  static const UniqueModule dll(
      LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  return dll.get();
}

HMODULE Shell32() {
  static const UniqueModule dll(
      LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  return dll.get();
}

// What a function of a DLL that could not be had leaves for GetLastError.
void Unavailable() {
  SetLastError(ERROR_PROC_NOT_FOUND);
}

}  // namespace

// Each function is looked up once, at its first call.
HRESULT OleInitialize(void* reserved) {
  static auto* const function = FunctionOf<decltype(::OleInitialize)>(Ole32(), "OleInitialize");
  return function ? function(reserved) : E_FAIL;
}

void OleUninitialize() {
  static auto* const function = FunctionOf<decltype(::OleUninitialize)>(Ole32(), "OleUninitialize");
  if (function)
    function();
}

HRESULT CoInitializeEx(void* reserved, DWORD model) {
  static auto* const function = FunctionOf<decltype(::CoInitializeEx)>(Ole32(), "CoInitializeEx");
  return function ? function(reserved, model) : E_FAIL;
}

void CoUninitialize() {
  static auto* const function = FunctionOf<decltype(::CoUninitialize)>(Ole32(), "CoUninitialize");
  if (function)
    function();
}

HRESULT CoCreateInstance(REFCLSID cls, IUnknown* outer, DWORD context, REFIID iid, void** out) {
  static auto* const function =
      FunctionOf<decltype(::CoCreateInstance)>(Ole32(), "CoCreateInstance");
  if (!function) {
    *out = nullptr;
    return E_FAIL;
  }
  return function(cls, outer, context, iid, out);
}

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
  static auto* const function =
      FunctionOf<decltype(::RegisterDragDrop)>(Ole32(), "RegisterDragDrop");
  return function ? function(window, target) : E_FAIL;
}

HRESULT RevokeDragDrop(HWND window) {
  static auto* const function = FunctionOf<decltype(::RevokeDragDrop)>(Ole32(), "RevokeDragDrop");
  return function ? function(window) : E_FAIL;
}

void ReleaseStgMedium(STGMEDIUM* medium) {
  static auto* const function =
      FunctionOf<decltype(::ReleaseStgMedium)>(Ole32(), "ReleaseStgMedium");
  if (function)
    function(medium);
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
  static auto* const function =
      FunctionOf<decltype(::InitCommonControlsEx)>(Comctl32(), "InitCommonControlsEx");
  return function ? function(controls) : FALSE;
}

BOOL SetWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  static auto* const function =
      FunctionOf<decltype(::SetWindowSubclass)>(Comctl32(), "SetWindowSubclass");
  return function ? function(window, procedure, id, data) : FALSE;
}

BOOL RemoveWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  static auto* const function =
      FunctionOf<decltype(::RemoveWindowSubclass)>(Comctl32(), "RemoveWindowSubclass");
  return function ? function(window, procedure, id) : FALSE;
}

LRESULT DefSubclassProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  static auto* const function =
      FunctionOf<decltype(::DefSubclassProc)>(Comctl32(), "DefSubclassProc");
  return function ? function(window, msg, wp, lp) : DefWindowProcW(window, msg, wp, lp);
}

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
  static auto* const function =
      FunctionOf<decltype(::ShellExecuteExW)>(Shell32(), "ShellExecuteExW");
  if (function)
    return function(info);
  Unavailable();
  return FALSE;
}

HINSTANCE ShellExecuteW(HWND window, const wchar_t* verb, const wchar_t* file,
                        const wchar_t* parameters, const wchar_t* directory, int show) {
  static auto* const function = FunctionOf<decltype(::ShellExecuteW)>(Shell32(), "ShellExecuteW");
  // Its results up to 32 are errors; SE_ERR_DLLNOTFOUND says what went wrong.
  return function ? function(window, verb, file, parameters, directory, show)
                  : reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
}

BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data) {
  static auto* const function =
      FunctionOf<decltype(::Shell_NotifyIconW)>(Shell32(), "Shell_NotifyIconW");
  return function ? function(message, data) : FALSE;
}

UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* name, UINT size) {
  static auto* const function = FunctionOf<decltype(::DragQueryFileW)>(Shell32(), "DragQueryFileW");
  return function ? function(drop, index, name, size) : 0;
}

HICON ExtractIconW(HINSTANCE instance, const wchar_t* file, UINT index) {
  static auto* const function = FunctionOf<decltype(::ExtractIconW)>(Shell32(), "ExtractIconW");
  return function ? function(instance, file, index) : nullptr;
}

HRESULT SHDefExtractIconW(const wchar_t* file, int index, UINT flags, HICON* large, HICON* small,
                          UINT sizes) {
  static auto* const function =
      FunctionOf<decltype(::SHDefExtractIconW)>(Shell32(), "SHDefExtractIconW");
  return function ? function(file, index, flags, large, small, sizes) : E_FAIL;
}

}  // namespace quorvel::win::sys
