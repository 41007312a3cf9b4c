// A failure inside a window procedure, where no exception may pass: its text for the user, and
// the report that the toolkit's default handler would show.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace quorvel::win {

// What went wrong, in words for the user; never throws.
std::wstring FailureText(const std::exception_ptr& failure) noexcept;

// Shows the failure in a message box owned by `owner`; the program keeps running.
void ReportFailure(HWND owner, const std::wstring& text) noexcept;

}  // namespace quorvel::win
