#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

namespace casevane {

// The one source of "now" and "today". Tests pin it; the program uses the system clock.
class Clock {
public:
    static QDateTime nowUtc();
    static QDate today();  // the local calendar date
    // Replaces the clock for tests; an empty function restores the system clock.
    static void setSource(std::function<QDateTime()> source);
    // Pins the clock at one instant (UTC) until reset() is called.
    static void pin(const QDateTime& instant);
    static void reset();
};

// ISO-8601 UTC text with milliseconds, YYYY-MM-DDTHH:MM:SS.sssZ.
QString isoTimestamp(const QDateTime& instant);
QString nowIso();

}  // namespace casevane
