#pragma once

// The case history: short lines put at the front of a case's history with the
// current timestamp. Amounts in them are plain numbers (5000, 2500.5).

#include "store/records.h"

namespace casevane::practice {

void addHistory(store::Case& c, const QString& text);

// "Payment RCPT/2025/0007 received: ₹5000"
QString paymentHistoryText(const QString& receiptNo, double amount);
// "Bill BILL/2025/0003 generated: ₹12500.5"
QString billHistoryText(const QString& billNo, double total);

}  // namespace casevane::practice
