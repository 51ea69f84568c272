/*
 * Splits a text at its line breaks and rebuilds it in one pass, choosing each separator from the
 * last character already written.
 */
#include "documents/one_line.h"

#include <QRegularExpression>

namespace casevane::documents {

QString oneLine(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    // Marks after which a comma would read as doubled punctuation.
    static const QString closing = QStringLiteral(",;:.-\u2013\u2014");
    QString out;
    for (const QString& raw : text.split(breaks)) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        // Checking out first keeps back() off an empty string; skipped blank lines add no
        // separator.
        if (!out.isEmpty()) out += closing.contains(out.back()) ? QStringLiteral(" ") : QStringLiteral(", ");
        out += line;
    }
    return out;
}

}  // namespace casevane::documents
