#pragma once

// What the benchmarks of one screen's interface share: how long the interface
// thread goes without running while work goes on elsewhere, and a line of
// figures with their median and spread.

#include "page_bench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace casevane::bench {

inline constexpr int kStallTickMs = 10;

// How long the interface thread went without running, in ms: a 10 ms timer
// ticks on it, and a gap between two ticks, less the 10 ms, is a stall the
// user could have felt.
struct Stalls {
    double longest = 0;  // the longest before the work that ends the wait
    double closing = 0;  // the one holding that work
};

// Runs the event loop until `done` holds, then up to the next tick.
template <typename Done>
Stalls stallsUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    struct Gap {
        qint64 end;
        qint64 length;
    };
    std::vector<Gap> gaps;
    qint64 last = clock.nsecsElapsed();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        gaps.push_back({now, now - last});
        last = now;
    });
    tick.start(kStallTickMs);
    qint64 lastCall = 0;
    while (!done()) {
        lastCall = clock.nsecsElapsed();
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The work that made `done` hold ran in the last pass of the loop, after
    // the tick before it: the next tick closes its gap.
    for (const std::size_t seen = gaps.size(); gaps.size() == seen;)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    qint64 longest = 0;
    qint64 closing = 0;
    for (const Gap& g : gaps) {
        qint64& into = g.end > lastCall ? closing : longest;
        into = std::max(into, g.length);
    }
    const auto ms = [](qint64 ns) { return std::max(0.0, static_cast<double>(ns) / 1e6 - kStallTickMs); };
    return {ms(longest), ms(closing)};
}

inline void printRangeHeader(const char* title) {
    std::printf("%-48s%13s%13s%13s   %s\n", title, "median", "fastest", "slowest", "budget");
}

// One line: the median, the fastest and the slowest of the samples (ms), and the budget.
inline void printRange(const char* what, const std::vector<double>& v, const char* budget) {
    std::printf("%-48s%10.1f ms%10.1f ms%10.1f ms   %s\n", what, median(v),
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()), budget);
}

}  // namespace casevane::bench
