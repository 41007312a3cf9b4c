#include "win/Failure.h"

#include <new>

#include "core/Texts.h"
#include "win/Utf16.h"

namespace quorvel::win {

namespace {

std::wstring Widen(const char* text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (n <= 1)
    return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  out.resize(static_cast<std::size_t>(n - 1));
  return out;
}

}  // namespace

std::wstring FailureText(const std::exception_ptr& failure) noexcept {
  try {
    try {
      std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
      return ToWide(texts::kNoMemory);
    } catch (const std::exception& e) {
      const std::wstring what = Widen(e.what());
      return what.empty() ? ToWide(texts::kInternalError)
                          : ToWide(texts::kInternalErrorWith) + what;
    } catch (...) {
      return ToWide(texts::kInternalError);
    }
  } catch (...) {
    return {};  // not even the text could be made
  }
}

void ReportFailure(HWND owner, const std::wstring& text) noexcept {
  const std::wstring shown = text.empty() ? ToWide(texts::kInternalError) : text;
  MessageBoxW(owner, shown.c_str(), L"Quorvel",
              MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace quorvel::win
