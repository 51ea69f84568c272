// Measures the record store's heavy operations on a generated heavy practice
// and prints them beside their budgets:
//   bench_store [case counts...]        (default: 1000 10000)

#include "heavy_practice.h"

#include "host/clock.h"
#include "host/host_executor.h"
#include "practice/calendar_export.h"
#include "practice/calendar_index.h"
#include "practice/case_list_figures.h"
#include "practice/cases.h"
#include "practice/dashboard_figures.h"
#include "practice/due_items.h"
#include "practice/task_rows.h"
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

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace casevane;

namespace {

// Wall-clock and processor time of one operation, in milliseconds. The
// processor time shows the cost apart from other load on a shared machine
// (std::clock counts this process; on Windows it is wall time again). Pages
// are the fresh memory pages the operation touched first (minor page faults;
// 0 where the system does not count them): on some machines these cost more
// than the work itself.
struct Timing {
    double wall = 0;
    double cpu = 0;
    long pages = 0;
};

// The median run, and the first one: the first run of an operation in the
// process meets fresh memory where later runs reuse what the run before them
// freed. A store is read once per start, so for reading the first run is what
// the user waits for.
struct Measured {
    Timing median;
    Timing first;
};

long minorFaults() {
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
#else
    return 0;
#endif
}

// The run with the median wall-clock time out of `runs`, and the first run.
// `before` runs untimed ahead of each run: it drops what the previous run
// made, so that no run pays for freeing the last one's result.
Measured timeMs(int runs, const std::function<void()>& work, const std::function<void()>& before = {}) {
    std::vector<Timing> times;
    for (int i = 0; i < runs; ++i) {
        if (before) before();
        QElapsedTimer timer;
        const long faultsStart = minorFaults();
        const std::clock_t cpuStart = std::clock();
        timer.start();
        work();
        const double wall = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        times.push_back(Timing{wall, cpu, minorFaults() - faultsStart});
    }
    const Timing first = times.front();
    std::sort(times.begin(), times.end(), [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
    return Measured{times[times.size() / 2], first};
}

struct Row {
    const char* operation;
    const char* budget;
    bool showFirst = false;  // also print the first run
};

const Row kRows[] = {
    {"parse data.json into the record set", "150 ms / 1.5 s", true},
    {"serialise the record set to compact JSON", "100 ms / 1 s"},
    {"mirror rewrite (one transaction)", "300 ms / 3 s"},
    {"mirror read-back into the record set", "250 ms / 2.5 s", true},
    {"UI-thread part of a save (snapshot)", "10 ms / 100 ms"},
};

std::map<int, Measured> measure(int cases, QByteArray& sizeNote) {
    std::map<int, Measured> out;
    // Every size gets several runs, so that 1,000 and 10,000 cases are measured
    // alike; the first runs are printed apart (see Measured).
    const int runs = cases <= 2000 ? 5 : 3;
    std::fprintf(stderr, "generating %d heavy cases...\n", cases);
    const store::RecordSet records = bench::heavyPractice(cases);

    QByteArray json;
    out[1] = timeMs(runs, [&] { json = store::recordSetToJson(records); }, [&] { json.clear(); });
    sizeNote += QByteArray::number(cases) + " cases: " + QByteArray::number(json.size() / 1e6, 'f', 1) +
                " MB, " + QByteArray::number(json.size() / cases / 1024.0, 'f', 1) + " KB per case; ";
    std::optional<store::RecordSet> parsed;
    out[0] = timeMs(runs, [&] { parsed = store::recordSetFromJson(json); }, [&] { parsed.reset(); });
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
        out[3] = timeMs(
            runs,
            [&] {
                auto r = mirror.read();
                if (r) back = std::move(r).value();
            },
            [&] { back.reset(); });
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

const Row kQueryRows[] = {
    {"searchCases, a party name fragment", "5 ms / 50 ms"},
    {"searchCases, empty query", "5 ms / 50 ms"},
    {"dueItems, 60-day window, every item", ""},
    {"due items as the dashboard uses them", "5 ms / 50 ms"},
    {"  the same after a change to the cases", "5 ms / 50 ms"},
    {"itemsOn, one day", "- / 1 ms"},
    {"dashboard figures", "5 ms / 50 ms"},
    {"case list figures", "5 ms / 50 ms"},
};

// The heavy practice as the program holds it: read from its store file (the
// reader shares the texts that many records repeat, as dates).
store::RecordSet heavyPracticeAsRead(int cases) {
    auto records = store::recordSetFromJson(store::recordSetToJson(bench::heavyPractice(cases)));
    if (!records) std::fprintf(stderr, "warning: the heavy practice did not read back\n");
    return records.value_or(store::RecordSet{});
}

// What the UI asks of the practice as the user types or opens the diary.
std::map<int, Measured> measureQueries(int cases) {
    std::map<int, Measured> out;
    store::Store store(host::HostExecutor::instance());
    store.recordSet() = heavyPracticeAsRead(cases);
    qsizetype found = 0;
    // "Client 12 Kulkarni, s/o Shankar" and the like are petitioners' names.
    out[0] = timeMs(5, [&] { found = practice::searchCases(store, QStringLiteral("client 12")).size(); });
    std::fprintf(stderr, "%d cases: the fragment finds %lld\n", cases, static_cast<long long>(found));
    out[1] = timeMs(5, [&] { found = practice::searchCases(store, QString()).size(); });
    practice::DueLists due;
    out[2] = timeMs(5, [&] { due = practice::dueItems(store); }, [&] { due = {}; });
    std::fprintf(stderr, "%d cases: %lld overdue, %lld upcoming\n", cases, static_cast<long long>(due.overdue.size()),
                 static_cast<long long>(due.upcoming.size()));
    due = {};
    // The dashboard: the overdue count, the first four overdue items and the
    // upcoming ones. Once as it redraws with nothing changed, once after a
    // change to the cases (a copy of the list no longer shares its data).
    practice::DueOverview overview;
    out[3] = timeMs(5, [&] { overview = practice::dueOverview(store); }, [&] { overview = {}; });
    out[4] = timeMs(
        5, [&] { overview = practice::dueOverview(store); },
        [&] {
            overview = {};
            store.recordSet().cases.detach();
        });
    std::fprintf(stderr, "%d cases: dashboard shows %lld overdue, %lld upcoming\n", cases,
                 static_cast<long long>(overview.overdueCount), static_cast<long long>(overview.upcoming.size()));
    QList<practice::DueItem> day;
    const QDate today = Clock::today();
    out[5] = timeMs(5, [&] { day = practice::itemsOn(store, today.year(), today.month(), today.day()); },
                    [&] { day = {}; });
    const QStringList catalogue = {QStringLiteral("bail"), QStringLiteral("declaration"), QStringLiteral("partition"),
                                   QStringLiteral("divorce"), QStringLiteral("complaint")};
    practice::DashboardFigures dashboard;
    out[6] = timeMs(5, [&] { dashboard = practice::dashboardFigures(store, catalogue); }, [&] { dashboard = {}; });
    practice::CaseListFigures list;
    out[7] = timeMs(5, [&] { list = practice::caseListFigures(store); }, [&] { list = {}; });
    return out;
}

const Row kPageRows[] = {
    {"calendar: switch months (index + grid + panels)", "100 ms / 100 ms"},
    {"calendar: select a day (grid + day panel)", "100 ms / 100 ms"},
    {"Tasks page rows (5 tasks per case)", "100 ms / 1 s"},
    {"Tasks page: a keystroke in the search", "16 ms / 100 ms"},
    {"export_ics: the whole calendar as .ics", "—"},
};

// What the calendar and the Tasks page work out as the user moves about them.
std::map<int, Measured> measurePages(int cases) {
    std::map<int, Measured> out;
    store::Store store(host::HostExecutor::instance());
    store.recordSet() = heavyPracticeAsRead(cases);
    // A month in the middle of the generated dates: every day has entries.
    const practice::YearMonth month{2023, 6};
    const QDate today(2023, 6, 14);
    const QDate selected(2023, 6, 20);
    practice::CalendarIndex index;
    qsizetype shown = 0;
    out[0] = timeMs(5, [&] {
        index = practice::CalendarIndex(store, month, {today, selected});
        shown = practice::calendarMonthView(index, month, today, selected).cells.size() +
                practice::calendarEntries(index, selected).size() + practice::calendarEntries(index, today).size();
    });
    out[1] = timeMs(5, [&] {
        shown = practice::calendarMonthView(index, month, today, selected).cells.size() +
                practice::calendarEntries(index, selected).size();
    });
    std::fprintf(stderr, "%d cases: %lld entries on the selected day\n", cases,
                 static_cast<long long>(index.entriesOn(selected).size()));
    QList<practice::TaskRow> rows;
    out[2] = timeMs(5, [&] { rows = practice::taskRows(store, false); }, [&] { rows.clear(); });
    out[3] = timeMs(5, [&] {
        shown = 0;
        for (const practice::TaskRow& row : rows) shown += practice::taskRowMatches(row, QStringLiteral("hearing")) ? 1 : 0;
    });
    std::fprintf(stderr, "%d cases: %lld open tasks\n", cases, static_cast<long long>(rows.size()));
    practice::CalendarFile ics;
    out[4] = timeMs(3, [&] { ics = practice::calendarIcs(store.recordSet(), QDateTime::currentDateTimeUtc()); },
                    [&] { ics = {}; });
    std::fprintf(stderr, "%d cases: %lld events, %.1f MB of .ics\n", cases, static_cast<long long>(ics.events),
                 ics.bytes.size() / 1e6);
    return out;
}

template <std::size_t N>
void printTable(const char* title, const Row (&rows)[N], const QList<int>& counts,
                std::map<int, std::map<int, Measured>>& results) {
    auto printRow = [&](const char* label, const char* budget, auto pick) {
        std::printf("%-44s", label);
        for (int count : counts) {
            const Timing& t = pick(count);
            std::printf("%12.1f / %7.1f", t.wall, t.cpu);
        }
        std::printf("   %s\n", budget);
    };
    std::printf("%-44s", title);
    for (int count : counts) std::printf("%22s", QByteArray(QByteArray::number(count) + " cases").constData());
    std::printf("   %s\n", "budget (1,000 / 10,000)");
    for (std::size_t row = 0; row < N; ++row) {
        const int r = static_cast<int>(row);
        printRow(rows[row].operation, rows[row].budget, [&](int count) -> const Timing& {
            return results[count][r].median;
        });
        if (rows[row].showFirst) {
            printRow("  first run in the process (fresh memory)", "", [&](int count) -> const Timing& {
                return results[count][r].first;
            });
        }
    }
    std::printf("fresh memory pages touched per operation, thousands (median run | first run):\n");
    for (int count : counts) {
        std::printf("  %6d cases:", count);
        for (std::size_t row = 0; row < N; ++row) {
            const Measured& m = results[count][static_cast<int>(row)];
            std::printf("  %.1f | %.1f", m.median.pages / 1000.0, m.first.pages / 1000.0);
        }
        std::printf("\n");
    }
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

    std::map<int, std::map<int, Measured>> results;
    QByteArray sizes;
    for (int count : counts) results[count] = measure(count, sizes);

    std::map<int, std::map<int, Measured>> queries;
    for (int count : counts) queries[count] = measureQueries(count);

    printTable("operation (ms: wall / processor)", kRows, counts, results);
    std::printf("\n");
    printTable("query (ms: wall / processor)", kQueryRows, counts, queries);
    std::printf("\n");
    std::map<int, std::map<int, Measured>> pages;
    for (int count : counts) pages[count] = measurePages(count);
    printTable("page (ms: wall / processor)", kPageRows, counts, pages);
    std::printf("\n%s\n", sizes.constData());
    return 0;
}
