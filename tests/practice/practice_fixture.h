#pragma once

// A store of its own for one test, with the profile and configuration folders
// pointed at a fresh temporary folder (settings and saves land there).

#include "host/clock.h"
#include "host/host_executor.h"
#include "store/store.h"

#include "test_home.h"

#include <QDateTime>

namespace casevane::test {

struct PracticeFixture {
    TestHome home;
    host::HostExecutor executor;
    store::Store store{executor};

    store::RecordSet& records() { return store.recordSet(); }
};

// Pins "now" at midday UTC of a day, which is that same calendar day in every
// time zone the tests run in (UTC-11 … UTC+11).
inline void pinDay(const QDate& day) { Clock::pin(QDateTime(day, QTime(12, 0), Qt::UTC)); }

// An amount as the double holds it, to the last digit: 850.40 reads
// "850.39999999999998", 750.20 + 100.20 reads "850.40000000000009". QCOMPARE of
// two doubles forgives that difference; a comparison of these texts does not.
inline QString exactly(double amount) { return QString::number(amount, 'g', 17); }

}  // namespace casevane::test
