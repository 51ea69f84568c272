// libFuzzer entry for the Word-to-HTML conversion: any bytes must give HTML or
// an error text, never a crash, a hang or unbounded memory.
//
// Build with clang: -fsanitize=fuzzer,address,undefined, linked with
// casevane_documents.

#include "documents/word_to_html.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static_cast<void>(casevane::documents::wordToHtml(bytes));
    return 0;
}
