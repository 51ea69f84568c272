// Start-up and memory of a large practice, each figure from a fresh process:
//   bench_startup [case counts...]        (default: 1000 10000)
// For every size it writes a heavy practice (store file and mirror) into a
// throwaway home, then starts itself again on it, several times over:
//   - the desktop program's start-up, offscreen: the time to the first frame
//     of the dashboard, the time until every start-up step is done (automatic
//     backup and launch reminders included), the resident memory after and
//     the peak;
//   - a store load alone (what casevane-cli load_store does before printing),
//     with the mirror present and with the store file only;
//   - the store file read and parsed into a record set, nothing else.
// An empty home gives the baseline every resident figure is measured above.
// Memory comes from /proc/self/status (Linux).

#include "heavy_practice.h"

#include "host/host_executor.h"
#include "recording_desktop.h"
#include "store/mirror.h"
#include "store/record_json.h"
#include "store/store.h"
#include "ui/kit/theme.h"
#include "ui/platform/main_window.h"
#include "ui/shell/shell.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

using namespace casevane;

namespace {

QElapsedTimer g_sinceStart;

// "VmRSS" and "VmHWM" of this process, in MB; 0 where /proc is not there.
double statusMb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray wanted = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(wanted)) return line.mid(wanted.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void pointHomeAt(const QString& home) {
    qputenv("HOME", home.toUtf8());
    qputenv("USERPROFILE", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    qputenv("APPDATA", (home + QStringLiteral("/config")).toUtf8());
}

// One line for the parent: the figures of one run. The processor time of all
// threads together shows the work apart from other load on a shared machine.
void report(double firstFrameMs, double doneMs) {
    const double cpuMs = 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    std::printf("%.1f %.1f %.1f %.1f %.1f\n", firstFrameMs, doneMs, statusMb("VmRSS"), statusMb("VmHWM"), cpuMs);
    std::fflush(stdout);
}

int prepare(int cases, const QString& home) {
    QCoreApplication::setApplicationName(QStringLiteral("bench"));
    pointHomeAt(home);
    store::Store store(host::HostExecutor::instance());
    store.load();
    store.recordSet() = bench::heavyPractice(cases);
    store.save().waitForFinished();
    return 0;
}

// The desktop program's start-up as main() runs it, with a desktop that
// allows notifications and records them.
int desktopRun() {
    ui::kit::applyStyle(*qApp);
    test::RecordingDesktop desktop;
    host::ScopedDesktop scoped(desktop);
    store::Store store(host::HostExecutor::instance());
    ui::MainWindow window;
    ui::Shell shell(window, store);

    double firstFrame = -1;
    struct FirstPaint : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("page_dashboard")) seen();
            return false;
        }
    } filter;
    filter.seen = [&] {
        if (firstFrame < 0) firstFrame = static_cast<double>(g_sinceStart.nsecsElapsed()) / 1e6;
    };
    qApp->installEventFilter(&filter);

    window.resize(1040, 760);
    window.show();
    shell.start();
    // Done once the dashboard has drawn, the notification is out and the host
    // worker has finished what start-up gave it (the automatic backup). A
    // practice with nothing due (the empty baseline) raises no notification.
    QElapsedTimer sinceFrame;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        bool notified = false;
        for (const auto& call : desktop.calls()) notified = notified || call.service == QLatin1String("notify");
        if (firstFrame >= 0 && !sinceFrame.isValid()) sinceFrame.start();
        if (firstFrame >= 0 && (notified || sinceFrame.elapsed() > 3000)) break;
    }
    host::HostExecutor::instance().drain();
    const double done = static_cast<double>(g_sinceStart.nsecsElapsed()) / 1e6;
    qApp->removeEventFilter(&filter);
    report(firstFrame, done);
    return 0;
}

int loadRun(bool print) {
    store::Store store(host::HostExecutor::instance());
    store.load();
    if (print) {
        const QByteArray json = store::recordSetToJson(store.recordSet());
        if (json.isEmpty()) return 1;
    }
    const double done = static_cast<double>(g_sinceStart.nsecsElapsed()) / 1e6;
    report(0, done);
    return 0;
}

int parseRun(const QString& home) {
    QFile file(home + QStringLiteral("/Documents/Casevane/data.json"));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.readAll();
    std::optional<store::RecordSet> records = store::recordSetFromJson(bytes);
    const double done = static_cast<double>(g_sinceStart.nsecsElapsed()) / 1e6;
    if (!records) return 1;
    report(0, done);
    return 0;
}

struct Figures {
    double firstFrame = 0, done = 0, rss = 0, peak = 0, cpu = 0;
};

// Runs `bench_startup --run <mode> <home>` once.
Figures runChild(const QString& mode, const QString& home) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run"), mode, home});
    child.waitForFinished(-1);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || parts.size() != 5) {
        std::fprintf(stderr, "warning: %s run failed\n", qPrintable(mode));
        return {};
    }
    return Figures{parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble(), parts[3].toDouble(),
                   parts[4].toDouble()};
}

struct Range {
    double low = 0, high = 0;
    QByteArray text(int decimals = 0) const {
        if (QByteArray::number(low, 'f', decimals) == QByteArray::number(high, 'f', decimals))
            return QByteArray::number(low, 'f', decimals);
        return QByteArray::number(low, 'f', decimals) + "–" + QByteArray::number(high, 'f', decimals);
    }
};

template <typename Pick>
Range rangeOf(const std::vector<Figures>& runs, Pick pick) {
    Range r{pick(runs.front()), pick(runs.front())};
    for (const Figures& f : runs) {
        r.low = std::min(r.low, pick(f));
        r.high = std::max(r.high, pick(f));
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    g_sinceStart.start();
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);

    if (args.size() == 3 && args[0] == QLatin1String("--prepare")) {
        QCoreApplication app(argc, argv);
        return prepare(args[1].toInt(), args[2]);
    }
    if (args.size() == 3 && args[0] == QLatin1String("--run")) {
        pointHomeAt(args[2]);
        if (args[1] == QLatin1String("desktop")) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            QApplication app(argc, argv);
            return desktopRun();
        }
        QCoreApplication app(argc, argv);
        if (args[1] == QLatin1String("parse")) return parseRun(args[2]);
        // Without a mirror every load rebuilds it: the first start after an
        // upgrade, or after the database was lost.
        if (args[1] == QLatin1String("fileonly")) QFile::remove(store::Mirror::defaultPath());
        return loadRun(args[1] == QLatin1String("print"));
    }

    QCoreApplication app(argc, argv);
    QList<int> counts;
    for (const QString& arg : args) counts << arg.toInt();
    if (counts.isEmpty()) counts = {1000, 10000};
    const int runs = 4;

    QTemporaryDir empty;
    const double baseline = rangeOf(std::vector<Figures>{runChild(QStringLiteral("desktop"), empty.path()),
                                                         runChild(QStringLiteral("desktop"), empty.path())},
                                    [](const Figures& f) { return f.rss; })
                                .low;
    const double loadBaseline = runChild(QStringLiteral("load"), empty.path()).rss;

    struct Size {
        int cases;
        double fileMb;
        std::map<QString, std::vector<Figures>> runs;
    };
    std::vector<Size> sizes;
    const QStringList modes = {QStringLiteral("desktop"), QStringLiteral("load"), QStringLiteral("print"),
                               QStringLiteral("fileonly"), QStringLiteral("parse")};
    for (int cases : counts) {
        QTemporaryDir home;
        std::fprintf(stderr, "preparing %d heavy cases...\n", cases);
        QProcess prep;
        prep.setProcessChannelMode(QProcess::ForwardedChannels);
        prep.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--prepare"), QString::number(cases), home.path()});
        prep.waitForFinished(-1);
        const QString dataJson = home.path() + QStringLiteral("/Documents/Casevane/data.json");
        Size size{cases, static_cast<double>(QFileInfo(dataJson).size()) / 1e6, {}};
        for (const QString& mode : modes) {
            // A warm disk: the first start reads the files into the cache.
            runChild(mode, home.path());
            for (int i = 0; i < runs; ++i) size.runs[mode].push_back(runChild(mode, home.path()));
        }
        sizes.push_back(size);
    }

    std::printf("start-up, offscreen (ms, range of %d runs)", runs);
    for (const Size& s : sizes) std::printf("%24s", QByteArray(QByteArray::number(s.cases) + " cases").constData());
    std::printf("   budget (1,000 / 10,000)\n");
    auto timeRow = [&](const char* label, const char* budget, auto pick) {
        std::printf("%-42s", label);
        for (const Size& s : sizes) std::printf("%24s", rangeOf(s.runs.at(QStringLiteral("desktop")), pick).text().constData());
        std::printf("   %s\n", budget);
    };
    timeRow("to the first frame of the dashboard", "500 ms / 3 s", [](const Figures& f) { return f.firstFrame; });
    timeRow("to the end of every start-up step", "500 ms / 3 s", [](const Figures& f) { return f.done; });
    timeRow("  processor time by then, all threads", "", [](const Figures& f) { return f.cpu; });
    std::printf("\nstore alone (ms, range of %d runs: wall | processor)\n", runs);
    const std::pair<const char*, const char*> loads[] = {
        {"store load, mirror present", "load"},
        {"store load and print (casevane-cli)", "print"},
        {"store load, store file only", "fileonly"},
        {"store file read and parsed", "parse"},
    };
    for (const auto& [label, mode] : loads) {
        std::printf("%-42s", label);
        for (const Size& s : sizes) {
            const auto& runsOf = s.runs.at(QString::fromLatin1(mode));
            // A blank ahead of each column: a wide range never runs into the one before.
            std::printf("  %30s", QByteArray(rangeOf(runsOf, [](const Figures& f) { return f.done; }).text() + " | " +
                                           rangeOf(runsOf, [](const Figures& f) { return f.cpu; }).text())
                                    .constData());
        }
        std::printf("\n");
    }

    std::printf("\nmemory (MB, range of %d runs; empty store: desktop %.0f, load alone %.0f)\n", runs, baseline,
                loadBaseline);
    std::printf("%-42s", "");
    for (const Size& s : sizes) {
        std::printf("  %40s", QByteArray(QByteArray::number(s.cases) + " cases, file " +
                                       QByteArray::number(s.fileMb, 'f', 1) + " MB")
                                .constData());
    }
    std::printf("\n%-42s", "");
    for (std::size_t i = 0; i < sizes.size(); ++i) std::printf("  %40s", "resident after | peak | bytes/case");
    std::printf("\n");
    const std::pair<const char*, const char*> rows[] = {
        {"desktop start-up, mirror present", "desktop"},
        {"store load, mirror present", "load"},
        {"store load and print (casevane-cli)", "print"},
        {"store load, store file only", "fileonly"},
        {"store file parse alone", "parse"},
    };
    for (const auto& [label, mode] : rows) {
        const double base = QLatin1String(mode) == QLatin1String("desktop") ? baseline : loadBaseline;
        std::printf("%-42s", label);
        for (const Size& s : sizes) {
            const auto& runsOf = s.runs.at(QString::fromLatin1(mode));
            const Range rss = rangeOf(runsOf, [](const Figures& f) { return f.rss; });
            const Range peak = rangeOf(runsOf, [](const Figures& f) { return f.peak; });
            const Range perCase{(rss.low - base) * 1048576.0 / s.cases, (rss.high - base) * 1048576.0 / s.cases};
            std::printf("  %40s", QByteArray(rss.text() + " | " + peak.text() + " | " + perCase.text()).constData());
        }
        std::printf("\n");
    }
    std::printf("targets: resident after start-up <= baseline + 4 x file; peak <= 1.5 x that\n");
    for (const Size& s : sizes) {
        const double target = baseline + 4 * s.fileMb;
        std::printf("  %d cases: resident <= %.0f MB, peak <= %.0f MB\n", s.cases, target, 1.5 * target);
    }
    return 0;
}
