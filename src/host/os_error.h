#pragma once

#include <QString>

#include <system_error>

namespace casevane::host {

// The text of a failed file-system operation: the operating system's own
// description, then " (os error <code>)". The code is the platform's own (errno
// on Linux, the Win32 error code on Windows), so a missing folder reads code 2
// on Linux and 3 on Windows.
QString osErrorText(const std::error_code& error);

// The error code of the last failed system call on this thread (errno, or
// GetLastError() on Windows).
std::error_code lastOsError();

// A file that must be read as text held bytes that are not UTF-8.
inline constexpr const char* kInvalidUtf8Text = "stream did not contain valid UTF-8";

}  // namespace casevane::host
