/*
 * Puts timestamped lines at the front of a case's history, so the latest addition comes first; the
 * two text functions only build the wording and leave the case alone.
 */
#include "practice/history.h"

#include "format/money.h"
#include "host/clock.h"

namespace casevane::practice {

void addHistory(store::Case& c, const QString& text) { c.history.prepend({nowIso(), text}); }

QString paymentHistoryText(const QString& receiptNo, double amount) {
    return QStringLiteral("Payment ") + receiptNo + QStringLiteral(" received: \u20B9") + format::plainNumber(amount);
}

QString billHistoryText(const QString& billNo, double total) {
    return QStringLiteral("Bill ") + billNo + QStringLiteral(" generated: \u20B9") + format::plainNumber(total);
}

}  // namespace casevane::practice
