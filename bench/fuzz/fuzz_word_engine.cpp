// libFuzzer entry for the Word engine and font forcing: any bytes must give a
// document or an error text, never a crash, a hang or unbounded memory.
//
// The first byte picks what the rest is fed to: a whole package (filled, then
// font-forced), one WordprocessingML part, or a styles part for the text edits.

#include "documents/font_forcing.h"
#include "documents/word_engine.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    using namespace casevane::documents;
    static const WordValues values = [] {
        WordValues v;
        v.fields.set(QStringLiteral("a"), QStringLiteral("x & <y>\nz"));
        v.fields.set(QStringLiteral("b"), QString());
        v.lists.insert(QStringLiteral("l"), {v.fields, v.fields});
        return v;
    }();
    switch (data[0] % 3) {
    case 0: {
        const auto filled = fillWordTemplate(bytes, values);
        if (filled.ok()) static_cast<void>(forceDocumentFont(filled.value(), QStringLiteral("Arial"), 10.5));
        break;
    }
    case 1:
        static_cast<void>(fillWordPart(bytes, values));
        break;
    default:
        static_cast<void>(forceStylesFont(bytes, QStringLiteral("Book Antiqua"), 12));
        static_cast<void>(removeSelfClosingRunFonts(bytes));
        break;
    }
    return 0;
}
