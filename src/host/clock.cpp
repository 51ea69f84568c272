/*
 * Hands out the current time from a replaceable function, or from the system clock when none is
 * set, with one mutex guarding that function across threads.
 */
#include "host/clock.h"

#include <mutex>

namespace casevane {

namespace {
std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> s;
    return s;
}
}  // namespace

QDateTime Clock::nowUtc() {
    // The source runs while the mutex is held, so it must not call back into Clock.
    std::lock_guard lock(sourceMutex());
    return source() ? source()().toUTC() : QDateTime::currentDateTimeUtc();
}

QDate Clock::today() { return nowUtc().toLocalTime().date(); }

void Clock::setSource(std::function<QDateTime()> s) {
    std::lock_guard lock(sourceMutex());
    source() = std::move(s);
}

void Clock::pin(const QDateTime& instant) {
    setSource([instant] { return instant; });
}

void Clock::reset() { setSource({}); }

QString isoTimestamp(const QDateTime& instant) {
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString nowIso() { return isoTimestamp(Clock::nowUtc()); }

}  // namespace casevane
