// libFuzzer entry for the composer's HTML filter: any text must come out with
// no markup that runs or fetches anything, and filtering the result again must
// change nothing. A broken promise aborts the run with the input kept.
//
// Build with clang: -fsanitize=fuzzer,address,undefined, linked with
// casevane_documents.

#include "documents/composer_html.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString html =
        QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QString once = casevane::documents::sanitizeComposerHtml(html);
    if (casevane::documents::sanitizeComposerHtml(once) != once) std::abort();

    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression unsafe(
        QStringLiteral("^</?(script|style|iframe|object|embed|svg|math|link|meta|base|form|input|textarea)\\b|"
                       "\\son[a-z]*\\s*=|javascript:|vbscript:|url\\(|expression|src=\"(?!data:image/)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = tag.globalMatch(once); it.hasNext();) {
        if (unsafe.match(it.next().captured(0)).hasMatch()) std::abort();
    }
    return 0;
}
