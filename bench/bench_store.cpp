// Measures the record store's heavy operations on a generated heavy practice
// and prints them beside their budgets:
//   bench_store [case counts...]        (default: 1000 10000)

#include "heavy_practice.h"

#include "host/host_executor.h"
#include "store/mirror.h"
#include "store/record_json.h"
#include "store/store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace casevane;

namespace {

// Wall-clock and processor time of one operation, in milliseconds. The
// processor time shows the cost apart from other load on a shared machine
// (std::clock counts this process; on Windows it is wall time again).
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// The run with the median wall-clock time out of `runs`.
Timing timeMs(int runs, const std::function<void()>& work) {
    std::vector<Timing> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const std::clock_t cpuStart = std::clock();
        timer.start();
        work();
        const double wall = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        times.push_back(Timing{wall, cpu});
    }
    std::sort(times.begin(), times.end(), [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
    return times[times.size() / 2];
}

struct Row {
    const char* operation;
    const char* budget;
};

const Row kRows[] = {
    {"parse data.json into the record set", "150 ms / 1.5 s"},
    {"serialise the record set to compact JSON", "100 ms / 1 s"},
    {"mirror rewrite (one transaction)", "300 ms / 3 s"},
    {"mirror read-back into the record set", "250 ms / 2.5 s"},
    {"UI-thread part of a save (snapshot)", "10 ms / 100 ms"},
};

std::map<int, Timing> measure(int cases, QByteArray& sizeNote) {
    std::map<int, Timing> out;
    const int runs = cases <= 2000 ? 5 : 1;
    std::fprintf(stderr, "generating %d heavy cases...\n", cases);
    const store::RecordSet records = bench::heavyPractice(cases);

    QByteArray json;
    out[1] = timeMs(runs, [&] { json = store::recordSetToJson(records); });
    sizeNote += QByteArray::number(cases) + " cases: " + QByteArray::number(json.size() / 1e6, 'f', 1) +
                " MB, " + QByteArray::number(json.size() / cases / 1024.0, 'f', 1) + " KB per case; ";
    std::optional<store::RecordSet> parsed;
    out[0] = timeMs(runs, [&] { parsed = store::recordSetFromJson(json); });
    if (!parsed || !(*parsed == records)) std::fprintf(stderr, "warning: parsed records differ\n");
    parsed.reset();

    {
        store::Mirror mirror;
        if (!mirror.rewrite(records)) std::fprintf(stderr, "warning: first mirror rewrite failed\n");
        // Every save replaces rows that are already there: that is the case timed.
        out[2] = timeMs(std::min(runs, 3), [&] {
            if (!mirror.rewrite(records)) std::fprintf(stderr, "warning: mirror rewrite failed\n");
        });
        std::optional<store::RecordSet> back;
        out[3] = timeMs(runs, [&] {
            auto r = mirror.read();
            if (r) back = std::move(r).value();
        });
        if (!back || back->cases.size() != records.cases.size()) {
            std::fprintf(stderr, "warning: mirror read-back incomplete\n");
        }
    }

    {
        store::Store store(host::HostExecutor::instance());
        store.recordSet() = records;
        out[4] = timeMs(runs, [&] {
            // What the UI thread pays: the snapshot and the hand-over to the worker.
            store.recordSet().counters.receipt += 1;
            store.save();
        });
        store.flush();
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> counts;
    for (const QString& arg : app.arguments().mid(1)) counts << arg.toInt();
    if (counts.isEmpty()) counts = {1000, 10000};

    // Everything the store writes goes to a throwaway home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("USERPROFILE", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("APPDATA", (home.path() + QStringLiteral("/config")).toUtf8());

    std::map<int, std::map<int, Timing>> results;
    QByteArray sizes;
    for (int count : counts) results[count] = measure(count, sizes);

    std::printf("%-44s", "operation (ms: wall / processor)");
    for (int count : counts) std::printf("%22s", QByteArray(QByteArray::number(count) + " cases").constData());
    std::printf("   %s\n", "budget (1,000 / 10,000)");
    for (int row = 0; row < 5; ++row) {
        std::printf("%-44s", kRows[row].operation);
        for (int count : counts) std::printf("%12.1f / %7.1f", results[count][row].wall, results[count][row].cpu);
        std::printf("   %s\n", kRows[row].budget);
    }
    std::printf("\n%s\n", sizes.constData());
    return 0;
}
