// The store's own save path under scripts/crash-proof: loads the practice the
// way the desktop program does (mirror or store file), then saves a growing
// record set over and over until it is killed. After each save has reached the
// disk it prints one line, "saved <case count>", and flushes it: that line is the
// acknowledgement the proof holds the store to.
//
//   crash_save_loop [heavy cases to start an empty practice with]   (default 100)
//
// HOME and XDG_CONFIG_HOME choose the data and configuration folders; the proof
// points them at a throw-away folder.

#include "heavy_practice.h"

#include "host/host_executor.h"
#include "store/record_repair.h"
#include "store/store.h"

#include <QCoreApplication>

#include <cstdio>

using namespace casevane;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int startCases = argc > 1 ? QByteArray(argv[1]).toInt() : 100;

    store::Store store(host::HostExecutor::instance());
    store::RecordSet& records = store.recordSet();
    store.load();
    if (records.cases.isEmpty()) records = bench::heavyPractice(startCases);
    std::printf("loaded %lld\n", static_cast<long long>(records.cases.size()));
    std::fflush(stdout);

    // Each save adds one small case, so the record set grows without every save
    // getting slower than the one before by a heavy case's worth.
    for (;;) {
        store::Case added;
        added.id = QStringLiteral("proof-%1").arg(records.cases.size() + 1);
        added.caseNo = QString::number(records.cases.size() + 1);
        added.year = QStringLiteral("2026");
        added.notes = QStringLiteral("Saved by the crash-safety proof.");
        records.cases.append(added);
        store::normaliseRecordSet(records);
        store.save().waitForFinished();
        std::printf("saved %lld\n", static_cast<long long>(records.cases.size()));
        std::fflush(stdout);
    }
}
