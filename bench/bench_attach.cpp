// Measures attaching a large file through the case editor's Documents tab, in a
// private temporary profile: a 200 MB file is written to the temp folder, then
// "Attach file" copies it into the case's folder a few times over. Reports the
// time from the click until "Attached …"; the click's own frame (the status
// line shown and painted); after it how long the interface thread went without
// running while the copy ran: a 10 ms timer ticks on it, and the longest gap
// between two ticks, less the 10 ms, is the worst stall the user could have
// felt (interface_timing.h); and the stall of the end, when the new row and
// "Attached …" are shown. The same timer with nothing running gives the noise
// floor.
//   bench_attach [megabytes] [runs]      (default 200 MB, 3 runs)
// Runs offscreen; the file and its copies go with the temporary profile.

#include "heavy_practice.h"
#include "interface_timing.h"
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace casevane;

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
    std::vector<double> ends;
    for (int run = 0; run < runs; ++run) {
        auto* editor = new ui::CaseEditor(&window, store, caseId, ui::CaseTab::Documents);
        editor->open();
        QApplication::processEvents();
        // The noise floor: the same timer for half a second with nothing to do.
        QElapsedTimer quiet;
        quiet.start();
        idle.push_back(bench::stallsUntil([&] { return quiet.elapsed() >= 500; }).longest);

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
        const bench::Stalls copying = bench::stallsUntil([&] {
            if (editor->status()->text().startsWith(QStringLiteral("Attaching "))) return false;
            totals.push_back(static_cast<double>(total.nsecsElapsed()) / 1e6);
            return true;
        });
        stalls.push_back(copying.longest);
        ends.push_back(copying.closing);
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

    bench::printRangeHeader("attaching a file");
    char what[64];
    std::snprintf(what, sizeof what, "%d MB: until \"Attached …\"", megabytes);
    bench::printRange(what, totals, "(background)");
    bench::printRange("  the click, until \"Attaching …\" is painted", clicks, "16 ms");
    bench::printRange("  then the longest stall while copying", stalls, "16 ms");
    bench::printRange("  the end: the list and \"Attached …\" shown", ends, "16 ms");
    bench::printRange("  longest stall with nothing running", idle, "(noise)");
    return 0;
}
