#pragma once

#include <QString>

namespace casevane::format {

// The whole rupees of an amount in English words, Indian system (crore, lakh,
// thousand), ending " Rupees Only": 125000 → "One Lakh Twenty Five Thousand
// Rupees Only". The amount is rounded to paise, then the paise are dropped;
// anything that is not a number counts as 0. A negative amount (a balance in
// the client's favour on a printed bill) reads "Minus " + the words of its
// absolute amount.
QString amountInWords(double amount);

}  // namespace casevane::format
