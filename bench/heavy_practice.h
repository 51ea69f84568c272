#pragma once

// A "heavy" practice for the benchmarks: per case 30 hearings, 5 reminders,
// 10 receipts, 5 expenses, 2 bills, 20 diary entries, 5 tasks, 5 documents
// with their values, 3 attachments and 20 history lines, about 16 KB of JSON
// per case. The same seed always gives the same records.

#include "store/records.h"

namespace casevane::bench {

store::RecordSet heavyPractice(int caseCount, quint32 seed = 7);

}  // namespace casevane::bench
