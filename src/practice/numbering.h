#pragma once

// Receipt and bill numbers: prefix, "/", the current year and "/" when the
// settings ask for it, then the counter padded to four digits (RCPT/2025/0007).
// The counters live in the record set, run on across years and never go back,
// so a number once given is never given again.

#include "store/records.h"
#include "store/store.h"

namespace casevane::practice {

enum class CounterKind { Receipt, Bill };

// The counters (a record set always has both; they start at 1).
const store::Counters& counters(const store::Store& store);

// Sets a counter to the value rounded down, at least 1; text that is not a
// number, NaN and infinities give 1. scheduleSave.
void setCounter(store::Store& store, CounterKind kind, double value);
void setCounter(store::Store& store, CounterKind kind, const QString& value);

// The number text for that number with the current settings and year.
QString formatNumber(CounterKind kind, qint64 number);

// Takes the counter's value, moves the counter on by one (scheduleSave) and
// returns the number text of the value taken.
QString nextNumber(store::Store& store, CounterKind kind);

}  // namespace casevane::practice
