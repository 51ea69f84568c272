// Measures the directory pages on a generated heavy practice: drawing a page
// (the rows in one pass over the cases, then the cards) and a keystroke in its
// search (the filter, placing the cards, the layout and the paint that follow).
//   bench_directory [case counts...]        (default: 1000)
// Runs offscreen; prints the median and the slowest keystroke beside the budget.

#include "heavy_practice.h"

#include "host/host_executor.h"
#include "store/store.h"
#include "ui/directory/directory_page.h"
#include "ui/kit/theme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace casevane;

namespace {

// Just enough of a shell for one page.
class BenchContext : public ui::ShellContext {
public:
    BenchContext(store::Store& store, QWidget* host) : m_store(store), m_host(host) {}
    store::Store& store() override { return m_store; }
    QWidget* dialogHost() override { return m_host; }
    void navigate(const QString&) override {}
    void openCase(const QString&, ui::CaseTab) override {}

private:
    store::Store& m_store;
    QWidget* m_host;
};

// Lets the page do what follows a change before the user sees it: layout
// requests, then the paint of what is on screen.
void settle() {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

double elapsedMs(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

struct Figures {
    double draw = 0;     // median of the page draws
    double redraw = 0;   // median of refresh() (a save's redraw)
    double typical = 0;  // median keystroke
    double worst = 0;    // slowest keystroke
    int records = 0;
};

Figures measure(ui::DirectoryKind kind, store::Store& store, const QString& typed) {
    Figures figures;
    QWidget window;
    window.resize(1280, 800);
    window.show();
    BenchContext context(store, &window);
    std::vector<double> draws;
    ui::DirectoryPage* page = nullptr;
    for (int run = 0; run < 3; ++run) {
        delete page;
        QElapsedTimer timer;
        timer.start();
        page = new ui::DirectoryPage(kind, context, &window);
        page->resize(window.size());
        page->show();
        settle();
        draws.push_back(elapsedMs(timer));
    }
    std::vector<double> redraws;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        page->refresh();
        settle();
        redraws.push_back(elapsedMs(timer));
    }
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("directorySearch"));
    std::vector<double> keys;
    // Typing the text, then taking it back a letter at a time.
    for (int round = 0; round < 3; ++round) {
        QStringList steps;
        for (qsizetype n = 1; n <= typed.size(); ++n) steps.append(typed.left(n));
        for (qsizetype n = typed.size() - 1; n >= 0; --n) steps.append(typed.left(n));
        for (const QString& text : std::as_const(steps)) {
            QElapsedTimer timer;
            timer.start();
            search->setText(text);
            settle();
            keys.push_back(elapsedMs(timer));
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    figures.draw = median(draws);
    figures.redraw = median(redraws);
    figures.typical = median(keys);
    figures.worst = *std::max_element(keys.begin(), keys.end());
    figures.records = int(page->shownIds().size());
    delete page;
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::kit::applyStyle(app);
    QList<int> counts;
    for (int i = 1; i < argc; ++i) counts.append(QByteArray(argv[i]).toInt());
    if (counts.isEmpty()) counts = {1000};

    std::printf("%-52s%10s%10s%12s%12s   %s\n", "directory page (cards)", "draw", "redraw", "keystroke", "slowest",
                "budget per keystroke (1,000 / 10,000)");
    for (int cases : counts) {
        std::fprintf(stderr, "generating %d heavy cases...\n", cases);
        store::Store store(host::HostExecutor::instance());
        store.recordSet() = bench::heavyPractice(cases);
        const struct {
            ui::DirectoryKind kind;
            const char* name;
            QString typed;
        } pages[] = {
            {ui::DirectoryKind::Clients, "Clients", QStringLiteral("client 12")},
            {ui::DirectoryKind::Parties, "Parties", QStringLiteral("party 4")},
        };
        for (const auto& p : pages) {
            const Figures f = measure(p.kind, store, p.typed);
            const QByteArray label = QByteArray::number(cases) + " cases, " + p.name + " (" +
                                     QByteArray::number(f.records) + " cards), typing \"" + p.typed.toUtf8() + "\"";
            std::printf("%-52s%8.1f ms%8.1f ms%10.1f ms%10.1f ms   16 ms / 100 ms\n", label.constData(), f.draw,
                        f.redraw, f.typical, f.worst);
        }
    }
    return 0;
}
