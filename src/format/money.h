#pragma once

// Money as shown on screens, in messages, in history lines and in the bill PDF.
// Amounts are plain doubles of rupees; anything that is not a finite number
// (NaN, infinity) counts as 0.

#include <QString>

namespace casevane::format {

// The amount as a finite number: NaN and infinities become 0.
double moneyValue(double amount);

// "₹ 12,34,567.89": rounded to two decimals first, then grouped the Indian way.
QString formatRupees(double amount);

// The same number form behind "Rs. ", for the bill PDF whose fonts are chosen
// for names rather than the rupee sign.
QString formatRs(double amount);

// The number alone with Indian grouping and two decimals ("12,34,567.89").
QString groupedAmount(double amount);

// History lines write amounts the way they were typed: 5000 stays 5000, 2500.5
// stays 2500.5 (no grouping, no fixed decimals).
QString plainNumber(double amount);

}  // namespace casevane::format
