#pragma once

// Money as shown on screens, in messages, in history lines and in the bill PDF.
// Amounts are plain doubles of rupees; anything that is not a finite number
// (NaN, infinity) counts as 0.
//
// Money is exact to the paisa. A double cannot hold most paise exactly, so
// 750.20 + 100.20 adds up to 850.4000000000001; every sum, difference and
// comparison of money therefore runs in whole paise (toPaise), and whatever is
// stored or shown is an amount of whole paise again (fromPaise).

#include <QString>
#include <QtGlobal>

#include <optional>

namespace casevane::format {

// The amount as a finite number: NaN and infinities become 0.
double moneyValue(double amount);

// The amount in whole paise, rounded half away from zero; not a finite number
// counts as 0. Amounts beyond 10^15 rupees are held at that bound.
qint64 toPaise(double amount);

// Whole paise as rupees: the nearest double to the amount (85040 → 850.4).
double fromPaise(qint64 paise);

// The amount rounded to whole paise (850.4000000000001 → 850.4). A difference
// of two amounts goes through it as well: roundToPaise(billed - received).
double roundToPaise(double amount);

// The sum of `amountOf(item)` over `items`, added in whole paise.
template <typename Items, typename AmountOf>
double sumOfMoney(const Items& items, AmountOf amountOf) {
    qint64 paise = 0;
    for (const auto& item : items) paise += toPaise(amountOf(item));
    return fromPaise(paise);
}

// "₹ 12,34,567.89": rounded to two decimals first, then grouped the Indian way.
QString formatRupees(double amount);

// The same number form behind "Rs. ", for the bill PDF whose fonts are chosen
// for names rather than the rupee sign.
QString formatRs(double amount);

// The number alone with Indian grouping and two decimals ("12,34,567.89").
QString groupedAmount(double amount);

// The number alone without grouping, always two decimals, a minus sign in front
// when negative ("1234567.89", "-500.00"): how spreadsheets read an amount.
QString decimalAmount(double amount);

// History lines write amounts the way they were typed: 5000 stays 5000, 2500.5
// stays 2500.5 (no grouping, no fixed decimals).
QString plainNumber(double amount);

// An amount as the user types it: digits with at most one decimal point, Indian
// or Western comma grouping, and an optional "₹" or "Rs." in front, all with any
// spaces ("1,500.50", "1500.5" and "₹ 1500.50" read the same). The result is
// rounded to whole paise. A blank text reads as 0; anything else (letters, a
// minus sign, two points) reads as nothing.
std::optional<double> readAmount(const QString& text);

}  // namespace casevane::format
