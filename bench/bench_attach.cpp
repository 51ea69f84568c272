// Measures attaching a large file through the case editor's Documents tab, in a
// private temporary profile: a 200 MB file is written to the temp folder, then
// "Attach file" copies it into the case's folder a few times over. Reports the
// time from the click until "Attached …"; the click's own frame (the status
// line shown and painted); and after it how long the interface thread went
// without running while the copy ran: a 10 ms timer ticks on it, and the
// longest gap between two ticks, less the 10 ms, is the worst stall the user
// could have felt. The same timer with nothing running gives the noise floor.
//   bench_attach [megabytes] [runs]      (default 200 MB, 3 runs)
// Runs offscreen; the file and its copies go with the temporary profile.

#include "heavy_practice.h"
#include "private_home.h"
#include "recording_desktop.h"

#include "host/host_executor.h"
#include "store/store.h"
#include "ui/case_editor/case_editor.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace casevane;

namespace {

constexpr int kTickMs = 10;

// Runs the event loop until `done` holds, ticking a 10 ms timer on the way;
// returns the longest gap between two ticks, less the tick itself.
template <typename Done>
double longestStall(Done done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(kTickMs);
    while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return std::max(0.0, static_cast<double>(longest) / 1e6 - kTickMs);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char* what, const std::vector<double>& v, const char* budget) {
    std::printf("%-44s%10.1f ms%10.1f ms%10.1f ms   %s\n", what, median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()), budget);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir home;
    bench::usePrivateHome(home);
    QApplication app(argc, argv);
    ui::kit::applyStyle(app);

    // Not a sparse file: every block is read from the source.
    const QString source = home.path() + QStringLiteral("/Scanned brief.pdf");
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        QByteArray block(1024 * 1024, '\0');
        for (int i = 0; i < megabytes; ++i) {
            block.fill(static_cast<char>('a' + i % 26));
            if (file.write(block) != block.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
                return 1;
            }
        }
    }
    test::RecordingDesktop desktop;
    desktop.setPickedFile(source);
    host::Desktop::setCurrent(&desktop);

    store::Store store(host::HostExecutor::instance());
    store.recordSet() = bench::heavyPractice(1);
    const QString caseId = store.recordSet().cases.first().id;

    QWidget window;
    window.resize(1040, 760);
    window.show();

    std::vector<double> idle;
    std::vector<double> totals;
    std::vector<double> stalls;
    std::vector<double> clicks;
    for (int run = 0; run < runs; ++run) {
        auto* editor = new ui::CaseEditor(&window, store, caseId, ui::CaseTab::Documents);
        editor->open();
        QApplication::processEvents();
        // The noise floor: the same timer for half a second with nothing to do.
        QElapsedTimer quiet;
        quiet.start();
        idle.push_back(longestStall([&] { return quiet.elapsed() >= 500; }));

        const QString attached = QStringLiteral("Attached Scanned brief.pdf");
        QElapsedTimer total;
        total.start();
        editor->findChild<QPushButton*>(QStringLiteral("attachFile"))->click();
        if (!editor->status()->text().startsWith(QStringLiteral("Attaching "))) {
            std::fprintf(stderr, "no \"Attaching …\" line: %s\n", qPrintable(editor->status()->text()));
            return 1;
        }
        // The click's own frame: the button disabled and the status line shown,
        // laid out and painted, while the copy has already started.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        editor->repaint();
        clicks.push_back(static_cast<double>(total.nsecsElapsed()) / 1e6);
        stalls.push_back(
            longestStall([&] { return !editor->status()->text().startsWith(QStringLiteral("Attaching ")); }));
        totals.push_back(static_cast<double>(total.nsecsElapsed()) / 1e6);
        if (editor->status()->text() != attached) {
            std::fprintf(stderr, "%s\n", qPrintable(editor->status()->text()));
            return 1;
        }
        // The copy goes at once; the next run copies under the same name again.
        QFile::remove(editor->working().attachments.first().path);
        editor->finish(false);
        QApplication::processEvents();
    }
    host::Desktop::setCurrent(nullptr);

    std::printf("%-44s%13s%13s%13s   %s\n", "attaching a file", "median", "fastest", "slowest", "budget");
    char what[64];
    std::snprintf(what, sizeof what, "%d MB: until \"Attached …\"", megabytes);
    report(what, totals, "(background)");
    report("  the click, until \"Attaching …\" is painted", clicks, "16 ms");
    report("  then the longest stall of the window", stalls, "16 ms");
    report("  longest stall with nothing running", idle, "(noise)");
    return 0;
}
