#pragma once

#include <QString>

namespace casevane::server {

// Text that came from the network, made safe to write to a log or a terminal:
// every control character, format character (bidirectional overrides,
// zero-width characters) and line or paragraph separator is written as its
// escape, \u202e or \U000e0001, so a customer's text can neither start a new
// line nor move the cursor nor reorder what is shown. With escapeBackslash a
// backslash is doubled too, so an escape typed by the sender cannot pass for
// one written here. keepNewlines leaves "\n" alone for the caller to lay out.
QString safeText(const QString& text, bool escapeBackslash = true, bool keepNewlines = false);

}  // namespace casevane::server
